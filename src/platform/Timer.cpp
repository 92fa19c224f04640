/*
 * Fires timers against the runtime's clock. start() sets a due time and puts the timer on the
 * scheduler's list, runDue() picks those that are due, and fire() counts, dispatches and sets the
 * next due time. Scheduling or stopping bumps seq_, which tells fire() whether a listener changed
 * the timer meanwhile.
 */
#include "platform/Timer.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : delay_(std::max(0.0, delayMs)), repeatCount_(std::max(0, repeatCount)) {}

Timer::~Timer() {
    if (auto* rt = Runtime::currentOrNull()) rt->timers().remove(this);
}

void Timer::schedule(std::int64_t from) {
    dueAt_ = from + static_cast<std::int64_t>(delay_ + 0.5);
    ++seq_;
}

void Timer::setDelay(double ms) {
    delay_ = std::max(0.0, ms);
    if (running_) schedule(Runtime::current().now());
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    schedule(Runtime::current().now());
    TimerPtr self = weak_from_this().lock();
    // A timer not owned by a shared_ptr is referenced without ownership; its destructor
    // takes it off the list.
    if (!self) self = TimerPtr(std::shared_ptr<void>(), this);
    Runtime::current().timers().add(self);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    ++seq_;
    if (auto* rt = Runtime::currentOrNull()) rt->timers().remove(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::fire(std::int64_t now) {
    if (!running_) return;
    std::uint64_t seq = seq_;
    std::int64_t due = dueAt_;
    ++currentCount_;
    bool last = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    // Stopped before its events go out, so a listener may start() it again without the code below
    // undoing that.
    if (last) {
        running_ = false;
        ++seq_;
        Runtime::current().timers().remove(this);
    }
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (last) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
        return;
    }
    // A listener may have stopped, reset or restarted the timer; then its schedule stands.
    if (running_ && seq == seq_) {
        // Counted from the old due time, so lateness does not add up: delay 100, due 1000, fired
        // at 1007 gives 1100. Fired at 1250, it is due again at 1250, which the following runDue()
        // call picks up.
        dueAt_ = std::max(due + static_cast<std::int64_t>(delay_ + 0.5), now);
        if (delay_ <= 0) dueAt_ = now;
    }
}

void TimerScheduler::add(const TimerPtr& t) {
    if (std::find(running_.begin(), running_.end(), t) == running_.end()) running_.push_back(t);
}

void TimerScheduler::remove(const Timer* t) {
    std::erase_if(running_, [t](const TimerPtr& p) { return p.get() == t; });
}

void TimerScheduler::runDue(std::int64_t now) {
    // A copy, because handlers may add or remove timers in running_ while the loop below runs.
    std::vector<TimerPtr> due;
    for (auto& t : running_)
        if (t->dueAt() <= now) due.push_back(t);
    std::stable_sort(due.begin(), due.end(), [](const TimerPtr& a, const TimerPtr& b) { return a->dueAt() < b->dueAt(); });
    for (auto& t : due) {
        // An earlier timer's handler may have stopped or rescheduled this one.
        if (!t->running() || t->dueAt() > now) continue;
        t->fire(now);
    }
}

}  // namespace platform
