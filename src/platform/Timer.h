#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EventDispatcher.h"

namespace platform {

// A timer on the runtime's clock: after each `delay` ms it sends TIMER; after the last of
// `repeatCount` repeats (0: forever) it also sends TIMER_COMPLETE and stops. Timers fire
// between frames' input and frame events, on the one thread, never inside a physics step.
// Create with std::make_shared; a running timer is kept alive by the scheduler.
class Timer : public EventDispatcher, public std::enable_shared_from_this<Timer> {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    // A new delay takes effect from now for a running timer.
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }
    int currentCount() const { return currentCount_; }
    bool running() const { return running_; }

    void start();
    void stop();
    void reset();  // stop and count back to 0

    // Called by the scheduler when the timer came due.
    void fire(std::int64_t now);
    std::int64_t dueAt() const { return dueAt_; }
    std::uint64_t scheduleSeq() const { return seq_; }

private:
    void schedule(std::int64_t from);

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    std::int64_t dueAt_ = 0;
    std::uint64_t seq_ = 0;
};

using TimerPtr = std::shared_ptr<Timer>;

// The runtime's list of running timers.
class TimerScheduler {
public:
    void add(const TimerPtr& t);
    void remove(const Timer* t);
    // Fires every timer due at `now`, earliest first; each at most once per call.
    void runDue(std::int64_t now);
    std::size_t runningCount() const { return running_.size(); }

private:
    std::vector<TimerPtr> running_;
};

}  // namespace platform
