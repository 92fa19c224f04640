#pragma once

#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/Timer.h"

namespace vlork {

// A timer that can be paused and resumed without losing the part of its interval that has
// already run. It sends the platform timer's TIMER and TIMER_COMPLETE events (attach to
// them here). Create with std::make_shared.
//
// Unlike a bare reading of its design, pausing a paused timer and resuming a running (or
// idle, or finished) one do nothing: a second pause would otherwise count the paused time
// as run, and a finished timer would be started again.
class PauseTimer : public platform::EventDispatcher, public std::enable_shared_from_this<PauseTimer> {
public:
    explicit PauseTimer(double delayMs, int repeatCount = 0);
    ~PauseTimer() override;

    // Starts the timer, or resumes it when it is paused; nothing while it runs.
    void start();
    void pause();
    void resume();
    void stop();
    void reset();  // stop and count back to 0; a paused timer is no longer paused

    // The delay of the running interval (a shortened remainder after a resume).
    double delay() const { return timer_->delay(); }
    // A new normal delay, from now.
    void setDelay(double ms);
    double normalDelay() const { return normalDelay_; }

    bool paused() const { return paused_; }
    bool running() const { return timer_->running(); }
    int currentCount() const { return timer_->currentCount(); }
    int repeatCount() const { return timer_->repeatCount(); }

private:
    void onTick();
    static double now();

    platform::TimerPtr timer_;
    double normalDelay_;
    double lastTime_ = 0;
    double elapsed_ = 0;
    bool restore_ = false;
    bool paused_ = false;
};

using PauseTimerPtr = std::shared_ptr<PauseTimer>;

}  // namespace vlork
