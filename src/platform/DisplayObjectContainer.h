#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

// Ordered children, bottom first. Adding a child that is already here moves it to the top;
// adding one that is in another container takes it out of there first.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    bool isInteractive() const override { return true; }

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    bool contains(const DisplayObject* child) const;  // this object or any descendant
    bool hasChild(const DisplayObject* child) const;  // a direct child
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // Searches the whole subtree, breadth first.
    DisplayObjectPtr findDescendant(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> childAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

protected:
    virtual void childrenChanged() {}

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace platform
