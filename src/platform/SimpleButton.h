#pragma once

#include "platform/DisplayObjectContainer.h"

namespace platform {

// A button of four states: up, over (pointer above), down (pressed) and an invisible hit
// area. It shows one state at a time and switches by itself as the pointer moves.
class SimpleButton : public DisplayObjectContainer {
public:
    enum class State { Up, Over, Down };

    SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit);

    State state() const { return state_; }
    void setState(State s);
    const DisplayObjectPtr& upState() const { return up_; }
    const DisplayObjectPtr& overState() const { return over_; }
    const DisplayObjectPtr& downState() const { return down_; }
    const DisplayObjectPtr& hitTestState() const { return hit_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }

    // The hit area decides pointer hits, not the shown state.
    bool hitTestButton(double stageX, double stageY) const;

private:
    DisplayObjectPtr up_, over_, down_, hit_;
    State state_ = State::Up;
    bool enabled_ = true;
};

using SimpleButtonPtr = std::shared_ptr<SimpleButton>;

}  // namespace platform
