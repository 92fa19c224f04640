#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/DisplayObjectContainer.h"
#include "platform/Input.h"

namespace platform {

// The display surface and the root of the display tree. It turns input notices into
// events: for each physical event, first the pointer's over/out changes, then the mouse
// event at its target (bubbling to the stage), then the touch event at its target
// (bubbling to the stage). Touch points are numbered 0 for the first finger down and 1
// for a second one held at the same time; a number is free again when its finger lifts.
class Stage : public DisplayObjectContainer {
public:
    Stage();

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool v) { fullScreen_ = v; }
    double fullScreenWidth() const { return width_; }
    double fullScreenHeight() const { return height_; }

    // The pointer's last known position (mouse or primary finger), stage pixels.
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool isActive() const { return active_; }
    // Whether the pointer is over something that wants the hand pointer.
    bool wantsHandCursor() const;
    // The object under the pointer that would receive a click there, or null.
    DisplayObjectPtr hitTarget(double stageX, double stageY) const;
    const std::map<std::int64_t, int>& touchSlots() const { return slots_; }

    void handleInput(const InputEvent& e);
    // Once a frame: a resting pointer leaves what hid, moved or was covered under it since
    // the last input, with the same out and over events as a move would send.
    void refreshHover();

private:
    int allocateSlot();
    void pointerDown(std::int64_t rawId, double x, double y, bool isMouse);
    void pointerMove(std::int64_t rawId, double x, double y, bool isMouse);
    void pointerUp(std::int64_t rawId, double x, double y, bool isMouse);
    void setHover(const DisplayObjectPtr& target, double x, double y, bool buttonDown);
    void dispatchMouse(const DisplayObjectPtr& target, const char* type, double x, double y, bool buttonDown);
    void dispatchTouch(const DisplayObjectPtr& target, const char* type, int slot, bool primary, double x,
                       double y);
    void resize(int w, int h);

    double width_ = 0, height_ = 0;
    bool fullScreen_ = false;
    double mouseX_ = 0, mouseY_ = 0;
    bool active_ = true;
    std::map<std::int64_t, int> slots_;  // device id -> touch point number
    std::int64_t primaryRawId_ = -1;
    bool mouseButtonDown_ = false;
    std::weak_ptr<DisplayObject> hover_;
    std::weak_ptr<DisplayObject> pressTarget_;
};

constexpr std::int64_t MOUSE_RAW_ID = -1000;

}  // namespace platform
