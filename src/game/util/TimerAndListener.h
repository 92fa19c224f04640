#pragma once

#include "game/util/PauseTimer.h"

namespace vlork {

// A timer registered with the game object, with the handle of the completion listener that
// its owner attached (0: none), so that clearing a level can detach it.
class TimerAndListener {
public:
    TimerAndListener() = default;
    TimerAndListener(PauseTimerPtr timer, platform::ListenerId func) : timer_(std::move(timer)), func_(func) {}

    const PauseTimerPtr& timer() const { return timer_; }
    void setTimer(PauseTimerPtr t) { timer_ = std::move(t); }
    platform::ListenerId func() const { return func_; }
    void setFunc(platform::ListenerId f) { func_ = f; }

private:
    PauseTimerPtr timer_;
    platform::ListenerId func_ = 0;
};

}  // namespace vlork
