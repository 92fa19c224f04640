/*
 * Finds the display object under a point and turns input notices into events on the display tree.
 * handleInput() passes pointer notices to pointerDown, pointerMove and pointerUp, which share the
 * slot table, the hovered object and the pressed object. The pointer that goes down while no other
 * is held is the primary one and drives hover, button states and mouse events; further ones held
 * with it send touch events only. Hovered and pressed objects are held weakly, so the stage does
 * not keep removed objects alive.
 */
#include "platform/Stage.h"

#include <algorithm>

#include "platform/SimpleButton.h"

namespace platform {

namespace {

struct Hit {
    bool hit = false;
    DisplayObjectPtr target;  // null: hit something that cannot be a target itself
};

// Returns the frontmost hit, or a hit without a target when something is there that cannot receive
// events. The caller one level up then decides whether the parent takes it.
Hit hitTest(const DisplayObjectPtr& o, double sx, double sy) {
    if (!o->visible()) return {};
    if (auto& clip = o->screenClip(); clip && !clip->contains(sx, sy)) return {};
    if (auto& sr = o->scrollRect()) {
        // Maps the point into coordinates counted from the scroll rectangle's corner. With no
        // other transform, x = 50 and width 100, a point at 120 becomes 70 and is inside, while
        // 160 becomes 110 and is cut off.
        Matrix frame = o->concatenatedMatrix() * Matrix::translation(sr->x, sr->y);
        Point p = frame.inverted().apply({sx, sy});
        if (!Rectangle{0, 0, sr->width, sr->height}.contains(p.x, p.y)) return {};
    }
    // Tested before the container case because a button is a container too; its hit area alone
    // decides and its children are not searched.
    if (auto* button = dynamic_cast<SimpleButton*>(o.get())) {
        if (!button->hitTestButton(sx, sy)) return {};
        return {true, button->mouseEnabled() ? o : nullptr};
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get())) {
        auto kids = c->children();
        // Last child first, since later children lie in front; the container's own drawing comes
        // after them because it lies underneath.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            Hit h = hitTest(*it, sx, sy);
            if (!h.hit) continue;
            // A child keeps the hit only if the container lets its children have it; otherwise the
            // container takes it. If the container is not mouse-enabled either, the search goes on
            // with the children behind.
            if (h.target && c->mouseChildren()) return h;
            if (c->mouseEnabled()) return {true, o};
        }
        if (c->hasContent()) {
            Point local = o->globalToLocal({sx, sy});
            if (o->hitTestContent(local.x, local.y) && c->mouseEnabled()) return {true, o};
        }
        // Unlike a leaf, a container never reports a hit without a target, so what lies behind it
        // can still be found.
        return {};
    }
    if (!o->hasContent()) return {};
    Point local = o->globalToLocal({sx, sy});
    if (!o->hitTestContent(local.x, local.y)) return {};
    if (o->isInteractive()) return {true, o->mouseEnabled() ? o : nullptr};
    return {true, nullptr};
}

// The object and its ancestors, innermost first.
std::vector<DisplayObjectPtr> lineage(const DisplayObjectPtr& o) {
    std::vector<DisplayObjectPtr> chain;
    for (DisplayObject* p = o.get(); p; p = p->parent()) {
        // An object not owned by a shared_ptr gives an empty pointer here and is left out of the
        // chain.
        auto sp = p->weak_from_this().lock();
        if (sp) chain.push_back(sp);
    }
    return chain;
}

}  // namespace

Stage::Stage() { setName(""); }

// Falls back to the stage itself, so the result is never null. The stage must be owned by a
// shared_ptr, or shared_from_this() throws.
DisplayObjectPtr Stage::hitTarget(double sx, double sy) const {
    auto self = std::const_pointer_cast<DisplayObject>(shared_from_this());
    Hit h = hitTest(self, sx, sy);
    if (h.target) return h.target;
    return self;
}

// The hovered object or an ancestor may ask for the hand, so a label inside a button-mode sprite
// shows it too. Both conditions must hold on the same object.
bool Stage::wantsHandCursor() const {
    auto h = hover_.lock();
    for (DisplayObject* p = h.get(); p; p = p->parent())
        if (p->useHandCursor() && p->mouseEnabled()) return true;
    return false;
}

// Takes the lowest free number: with 0 and 1 in use, lifting the first finger makes the next one 0
// again.
int Stage::allocateSlot() {
    for (int slot = 0;; ++slot) {
        bool used = std::any_of(slots_.begin(), slots_.end(), [&](auto& kv) { return kv.second == slot; });
        if (!used) return slot;
    }
}

void Stage::dispatchMouse(const DisplayObjectPtr& target, const char* type, double x, double y, bool buttonDown) {
    if (!target) return;
    MouseEvent e(type, true, x, y, buttonDown);
    target->dispatchEvent(e);
}

void Stage::dispatchTouch(const DisplayObjectPtr& target, const char* type, int slot, bool primary, double x,
                          double y) {
    if (!target) return;
    TouchEvent e(type, true, slot, primary, x, y);
    target->dispatchEvent(e);
}

void Stage::setHover(const DisplayObjectPtr& target, double x, double y, bool buttonDown) {
    auto old = hover_.lock();
    if (old == target) return;
    // Both chains are taken before an event is sent, so handlers that rearrange the tree do not
    // change who is told.
    auto oldChain = old ? lineage(old) : std::vector<DisplayObjectPtr>{};
    auto newChain = target ? lineage(target) : std::vector<DisplayObjectPtr>{};
    auto inChain = [](const std::vector<DisplayObjectPtr>& chain, const DisplayObjectPtr& o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    hover_ = target;
    auto press = pressTarget_.lock();
    if (old) {
        if (auto* b = dynamic_cast<SimpleButton*>(old.get())) b->setState(SimpleButton::State::Up);
        dispatchMouse(old, MouseEvent::MOUSE_OUT, x, y, buttonDown);
        for (auto& o : oldChain) {
            // The first shared ancestor ends the walk, as all objects further out are shared as
            // well. Moving between two children of one panel sends roll events to the children but
            // not to the panel or the stage.
            if (inChain(newChain, o)) break;
            MouseEvent e(MouseEvent::ROLL_OUT, false, x, y, buttonDown);
            o->dispatchEvent(e);
        }
    }
    if (target) {
        // A button shows Down again only when the pointer comes back to the object it was pressed
        // on with the button still held; otherwise it shows Over.
        if (auto* b = dynamic_cast<SimpleButton*>(target.get()); b && b->enabled())
            b->setState(buttonDown && press == target ? SimpleButton::State::Down : SimpleButton::State::Over);
        dispatchMouse(target, MouseEvent::MOUSE_OVER, x, y, buttonDown);
        std::vector<DisplayObjectPtr> entered;
        for (auto& o : newChain) {
            if (inChain(oldChain, o)) break;
            entered.push_back(o);
        }
        // Entered objects were gathered innermost first and are told outermost first.
        for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
            MouseEvent e(MouseEvent::ROLL_OVER, false, x, y, buttonDown);
            (*it)->dispatchEvent(e);
        }
    }
}

void Stage::refreshHover() {
    // A lifted finger hovers nothing, and neither does a mouse before its first event.
    auto old = hover_.lock();
    if (!old) return;
    auto target = hitTarget(mouseX_, mouseY_);
    if (target != old) setHover(target, mouseX_, mouseY_, mouseButtonDown_);
}

void Stage::pointerDown(std::int64_t rawId, double x, double y, bool isMouse) {
    if (slots_.contains(rawId)) return;  // a second down without an up
    // Being primary depends on no other pointer being held, not on the number: a finger that gets
    // slot 0 while another is down is still not primary.
    bool primary = slots_.empty();
    int slot = allocateSlot();
    slots_[rawId] = slot;
    auto target = hitTarget(x, y);
    if (primary) {
        primaryRawId_ = rawId;
        mouseX_ = x, mouseY_ = y;
        mouseButtonDown_ = true;
        // Hover is settled as if the button were still up, so a finger landing on a button takes
        // it through Over before Down.
        setHover(target, x, y, false);
        pressTarget_ = target;
        if (auto* b = dynamic_cast<SimpleButton*>(target.get()); b && b->enabled())
            b->setState(SimpleButton::State::Down);
        dispatchMouse(target, MouseEvent::MOUSE_DOWN, x, y, true);
    }
    (void)isMouse;
    dispatchTouch(target, TouchEvent::TOUCH_BEGIN, slot, primary, x, y);
}

void Stage::pointerMove(std::int64_t rawId, double x, double y, bool isMouse) {
    auto it = slots_.find(rawId);
    if (it == slots_.end()) {
        // The mouse moving with no button held only hovers.
        if (isMouse) {
            mouseX_ = x, mouseY_ = y;
            auto target = hitTarget(x, y);
            setHover(target, x, y, false);
            dispatchMouse(target, MouseEvent::MOUSE_MOVE, x, y, false);
        }
        return;
    }
    int slot = it->second;
    bool primary = rawId == primaryRawId_;
    auto target = hitTarget(x, y);
    if (primary) {
        mouseX_ = x, mouseY_ = y;
        // Read before setHover() replaces it, to tell below whether the touch has rolled onto
        // another object.
        auto before = hover_.lock();
        setHover(target, x, y, true);
        dispatchMouse(target, MouseEvent::MOUSE_MOVE, x, y, true);
        dispatchTouch(target, TouchEvent::TOUCH_MOVE, slot, true, x, y);
        if (before != target) {
            TouchEvent e(TouchEvent::TOUCH_ROLL_OVER, false, slot, true, x, y);
            target->dispatchEvent(e);
        }
        return;
    }
    dispatchTouch(target, TouchEvent::TOUCH_MOVE, slot, false, x, y);
}

void Stage::pointerUp(std::int64_t rawId, double x, double y, bool isMouse) {
    auto it = slots_.find(rawId);
    if (it == slots_.end()) return;
    int slot = it->second;
    // The number is freed before the events go out, so handlers already see this pointer as
    // lifted.
    slots_.erase(it);
    bool primary = rawId == primaryRawId_;
    auto target = hitTarget(x, y);
    if (primary) {
        primaryRawId_ = -1;
        mouseX_ = x, mouseY_ = y;
        mouseButtonDown_ = false;
        setHover(target, x, y, false);
        auto press = pressTarget_.lock();
        pressTarget_.reset();
        // setHover() does nothing when the target has not changed, so a button released under the
        // pointer has to be brought from Down to Over here.
        if (auto* b = dynamic_cast<SimpleButton*>(target.get()); b && b->enabled())
            b->setState(SimpleButton::State::Over);
        dispatchMouse(target, MouseEvent::MOUSE_UP, x, y, false);
        // A click needs press and release on the same object; dragging off and releasing elsewhere
        // sends only the MOUSE_UP.
        if (press && press == target) dispatchMouse(target, MouseEvent::CLICK, x, y, false);
    }
    dispatchTouch(target, TouchEvent::TOUCH_END, slot, primary, x, y);
    // A finger leaves the screen when it lifts; the mouse stays where it is.
    if (primary && !isMouse) setHover(nullptr, x, y, false);
}

void Stage::resize(int w, int h) {
    // Negative sizes become 0, and both are stored before RESIZE, so handlers read the new values.
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::handleInput(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: {
            KeyboardEvent ke(KeyboardEvent::KEY_DOWN, e.keyCode);
            dispatchEvent(ke);
            break;
        }
        case K::KeyUp: {
            KeyboardEvent ke(KeyboardEvent::KEY_UP, e.keyCode);
            dispatchEvent(ke);
            break;
        }
        case K::TouchBegin: pointerDown(e.id, e.x, e.y, false); break;
        case K::TouchMove: pointerMove(e.id, e.x, e.y, false); break;
        case K::TouchEnd: pointerUp(e.id, e.x, e.y, false); break;
        // The mouse enters the same slot table as the fingers under one fixed id, so a mouse press
        // also sends touch events and counts as a secondary pointer while a finger is held.
        case K::MouseDown: pointerDown(MOUSE_RAW_ID, e.x, e.y, true); break;
        case K::MouseMove: pointerMove(MOUSE_RAW_ID, e.x, e.y, true); break;
        case K::MouseUp: pointerUp(MOUSE_RAW_ID, e.x, e.y, true); break;
        case K::FocusLost:
            if (!active_) break;  // edge-triggered: a second loss is not news
            active_ = false;
            {
                Event ev(Event::DEACTIVATE);
                dispatchEvent(ev);
            }
            break;
        case K::FocusGained:
            if (active_) break;
            active_ = true;
            {
                Event ev(Event::ACTIVATE);
                dispatchEvent(ev);
            }
            break;
        case K::Resize: resize(e.width, e.height); break;
    }
}

}  // namespace platform
