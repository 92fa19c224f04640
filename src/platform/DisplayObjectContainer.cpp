/*
 * Keeps an ordered list of owned children in step with each child's plain back pointer to its
 * parent. Insertion and removal change both before raising the render versions and calling
 * childrenChanged, so an override of that hook sees a consistent tree. An object has one parent at
 * a time, and addChildAt refuses to create cycles, which the upward walks elsewhere depend on to
 * end. Failed calls return null or leave the list as it was.
 */
#include "platform/DisplayObjectContainer.h"

#include <algorithm>
#include <deque>

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child can outlive its container through other shared pointers, and its back pointer must
    // not dangle then.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    if (!child) return nullptr;
    if (child->parent_ == this) {
        // The last valid index is numChildren() - 1 because the child is already counted; a new
        // child below goes in at numChildren().
        setChildIndex(child, numChildren() - 1);
        return child;
    }
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    // A container cannot hold one of its own ancestors.
    for (DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get()) return nullptr;
    if (child->parent_ == this) {
        setChildIndex(child, index);
        return child;
    }
    // Happens after the refusals above, so a rejected child stays with its old parent.
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markDirty();
    childrenChanged();
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayObjectPtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Holds a reference before the erase, which could otherwise destroy the child while its
    // parent_ still has to be cleared and the result returned.
    DisplayObjectPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    markDirty();
    childrenChanged();
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayObjectContainer::removeChildren() {
    // Moving the list out keeps the children alive until the function ends, while the container is
    // already empty when childrenChanged runs. The hook runs even if there were no children.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
    markDirty();
    childrenChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    for (const DisplayObject* o = child; o; o = o->parent())
        if (o == this) return true;
    return false;
}

bool DisplayObjectContainer::hasChild(const DisplayObject* child) const { return child && child->parent_ == this; }

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

// The queue visits shallower levels first, so the match nearest to this container wins, and
// siblings are tried bottom first. The container's own name is not tested.
DisplayObjectPtr DisplayObjectContainer::findDescendant(std::string_view name) const {
    std::deque<const DisplayObjectContainer*> queue{this};
    while (!queue.empty()) {
        const DisplayObjectContainer* c = queue.front();
        queue.pop_front();
        for (auto& child : c->children_) {
            if (child->name() == name) return child;
            if (auto* cc = dynamic_cast<const DisplayObjectContainer*>(child.get())) queue.push_back(cc);
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int from = getChildIndex(child.get());
    if (from < 0) return;
    // The index means the final position, after the child has been taken out: moving A to 2 in [A,
    // B, C] leaves [B, C] and then gives [B, C, A]. Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    DisplayObjectPtr keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    markDirty();
    childrenChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    // A null argument is not found in the list and gives -1, so it ends in the same early return
    // as an object from another container.
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0) return;
    std::swap(children_[ia], children_[ib]);
    markDirty();
    childrenChanged();
}

}  // namespace platform
