/*
 * Defines the messages that dispatchers hand to listeners: a base with a type string, a bubbling
 * flag and routing state, plus subclasses that add pointer, touch or key data. The creator fixes
 * type and bubbling, while the routing fields are private and left to EventDispatcher, a friend.
 * Listeners are registered by type string, so a subclass's constants should go with events of that
 * subclass if listeners cast to it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class EventDispatcher;

// An event travels from its target up through the target's ancestors (if it bubbles).
class Event {
public:
    // These names are compared as text once they are in a std::string, so an equal string from
    // elsewhere matches too. DisplayObject::addEventListener compares with this one to enter
    // listeners in the frame broadcast.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    // Being virtual, it lets events be deleted through the base type and lets a listener use
    // dynamic_cast to reach the subclass data.
    virtual ~Event() = default;
    // A copy takes over the target and the stopped flag as well. Copying a subclass into a plain
    // Event drops its extra fields.
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // Just sets a flag for the dispatcher to read. No public member clears it, so a stopped event
    // stays stopped for code outside the dispatcher.
    void stopPropagation() { propagationStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_ = false;
    bool propagationStopped_ = false;
    // Plain pointers that own nothing, null until they are assigned; an event kept after dispatch
    // does not keep its target alive.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    MouseEvent(std::string type, bool bubbles, double x, double y, bool down)
        : Event(std::move(type), bubbles), stageX(x), stageY(y), buttonDown(down) {}

    // Stage coordinates, whichever object listens; globalToLocal on a display object converts them
    // to its own space.
    double stageX;
    double stageY;
    bool buttonDown;
};

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";

    TouchEvent(std::string type, bool bubbles, int id, bool primary, double x, double y)
        : Event(std::move(type), bubbles), touchPointID(id), isPrimaryTouchPoint(primary), stageX(x), stageY(y) {}

    int touchPointID;
    bool isPrimaryTouchPoint;
    double stageX;
    double stageY;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // Key events are built as bubbling, so listeners on ancestors of the target can receive them;
    // timer events are built as not bubbling.
    KeyboardEvent(std::string type, int code) : Event(std::move(type), true), keyCode(code) {}
    int keyCode;
};

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    explicit TimerEvent(std::string type) : Event(std::move(type), false) {}
};

}  // namespace platform
