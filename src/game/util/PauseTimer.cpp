/*
 * Adds pausing to a platform timer by measuring how much of the current interval has run.
 * `lastTime_` marks where the interval began, `pause` stores the time since then, and `resume`
 * restarts the timer with only the remainder as its delay. `restore_` records that the delay is
 * shortened, and the next tick or `reset` puts `normalDelay_` back.
 */
#include "game/util/PauseTimer.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace vlork {

using platform::TimerEvent;

PauseTimer::PauseTimer(double delayMs, int repeatCount)
    : timer_(std::make_shared<platform::Timer>(delayMs, repeatCount)), normalDelay_(timer_->delay()) {
    // The platform timer is ours alone, and our destructor takes these listeners off it.
    // A listener may drop the last reference to this timer; the dispatch keeps it alive.
    timer_->addEventListener(TimerEvent::TIMER, [this](platform::Event&) {
        auto self = weak_from_this().lock();
        // Runs before the event goes out, so listeners already see the normal delay again.
        onTick();
        TimerEvent e(TimerEvent::TIMER);
        dispatchEvent(e);
    });
    timer_->addEventListener(TimerEvent::TIMER_COMPLETE, [this](platform::Event&) {
        auto self = weak_from_this().lock();
        TimerEvent e(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(e);
    });
}

PauseTimer::~PauseTimer() {
    timer_->stop();
    timer_->removeEventListenersOfType(TimerEvent::TIMER);
    timer_->removeEventListenersOfType(TimerEvent::TIMER_COMPLETE);
}

double PauseTimer::now() { return double(platform::Runtime::current().now()); }

void PauseTimer::start() {
    if (paused_) return resume();
    if (timer_->running()) return;
    lastTime_ = now();
    timer_->start();
}

void PauseTimer::pause() {
    if (paused_ || !timer_->running()) return;
    paused_ = true;
    timer_->stop();
    // Must be taken while `lastTime_` still marks this interval; `resume` overwrites it.
    elapsed_ = now() - lastTime_;
}

void PauseTimer::resume() {
    if (!paused_) return;
    paused_ = false;
    const double current = timer_->delay();
    // A pause that comes later than the interval was due would otherwise give a negative
    // remainder.
    elapsed_ = std::min(elapsed_, current);
    // With a delay of 1000 paused after 300, 700 remain. A second pause 200 into that leaves 500,
    // because the subtraction starts from the shortened delay and not from `normalDelay_`.
    timer_->setDelay(current - elapsed_);
    lastTime_ = now();
    restore_ = true;
    timer_->start();
    elapsed_ = 0;
}

void PauseTimer::stop() {
    // Clearing the pause makes a following `start` begin an interval instead of resuming one.
    paused_ = false;
    elapsed_ = 0;
    timer_->stop();
}

void PauseTimer::reset() {
    stop();
    timer_->reset();
    if (restore_) {
        timer_->setDelay(normalDelay_);
        restore_ = false;
    }
}

void PauseTimer::setDelay(double ms) {
    lastTime_ = now();
    timer_->setDelay(ms);
    // Read back from the platform timer, so that the value restored later is the one it really
    // took.
    normalDelay_ = timer_->delay();
    restore_ = false;
}

void PauseTimer::onTick() {
    // Only the interval that a pause fell into is shortened.
    if (restore_) {
        timer_->setDelay(normalDelay_);
        restore_ = false;
    }
    lastTime_ = now();
}

}  // namespace vlork
