/*
 * Checks to the millisecond how a pausable timer keeps its remaining time through pause, resume,
 * start and reset. A virtual clock replaces real time: runTo() advances it in small steps and runs
 * a frame after each, and the listener added by make() records how often and when the timer
 * completed. A typical test stops 1 ms short of the expected moment, sees no completion, then
 * takes the last millisecond.
 */
#include <gtest/gtest.h>

#include "game/util/PauseTimer.h"
#include "platform/Runtime.h"

using namespace vlork;
using platform::TimerEvent;

namespace {

class PauseTimerTest : public ::testing::Test {
protected:
    // Declared before the runtime, which is constructed from it.
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    int completions = 0;
    std::int64_t completedAt = -1;

    PauseTimerPtr make(double delay, int repeats = 1) {
        auto t = std::make_shared<PauseTimer>(delay, repeats);
        t->addEventListener(TimerEvent::TIMER_COMPLETE, [this](platform::Event&) {
            ++completions;
            completedAt = clock.nowMs();
        });
        return t;
    }
    // Runs frames 25 ms apart up to and including the given time.
    void runTo(std::int64_t ms) {
        while (clock.nowMs() < ms) {
            // The last step is shortened to land exactly on the target: from 9000 to 12499 it
            // takes 139 steps of 25 ms and one of 24.
            clock.advance(std::min<std::int64_t>(25, ms - clock.nowMs()));
            runtime.runFrame();
        }
    }
};

}  // namespace

TEST_F(PauseTimerTest, PauseAndResumeKeepTheElapsedPart) {
    auto t = make(5000);
    t->start();
    runTo(1500);
    t->pause();
    runTo(9000);
    EXPECT_EQ(completions, 0);
    t->resume();
    // After a resume delay() reports what is left, 5000 - 1500 = 3500, so completion is due at
    // 9000 + 3500 = 12500.
    EXPECT_DOUBLE_EQ(t->delay(), 3500);
    runTo(12499);
    EXPECT_EQ(completions, 0);
    runTo(12500);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, 12500);
}

TEST_F(PauseTimerTest, ASecondPauseDoesNotCountThePausedTimeAsRun) {
    auto t = make(5000);
    t->start();
    runTo(1000);
    t->pause();  // the shop
    runTo(20000);
    t->pause();  // then the focus is lost
    runTo(30000);
    // Only the first 1000 ms count, which leaves 4000 and completion at 34000. Had the second
    // pause measured from the start again, 20000 ms would seem to have run and nothing would be
    // left.
    t->resume();
    runTo(33999);
    EXPECT_EQ(completions, 0);
    runTo(34000);
    EXPECT_EQ(completions, 1);
}

TEST_F(PauseTimerTest, ResumeOfARunningTimerChangesNothing) {
    auto t = make(1000);
    t->start();
    runTo(400);
    t->resume();
    EXPECT_DOUBLE_EQ(t->delay(), 1000);
    runTo(999);
    EXPECT_EQ(completions, 0);
    runTo(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(PauseTimerTest, StartOnAPausedTimerRunsOnlyTheRemainder) {
    auto t = make(2000);
    t->start();
    runTo(500);
    t->pause();
    runTo(3000);
    // 500 of 2000 ms have run, so start() has 1500 left and completes at 4500, not at 5000.
    t->start();
    runTo(4499);
    EXPECT_EQ(completions, 0);
    runTo(4500);
    EXPECT_EQ(completions, 1);
}

TEST_F(PauseTimerTest, PenguinSlideDelayRewrite) {
    auto t = std::make_shared<PauseTimer>(40, 1);
    std::vector<std::int64_t> ticks;
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](platform::Event&) {
        ticks.push_back(clock.nowMs());
        // Setting the delay here also undoes the shortening left by a resume: the 3000 ms
        // remainder that ends at 12000 is followed by a full 4000.
        t->setDelay(4000);
        t->reset();
        t->start();
    });
    t->start();
    runTo(50);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0], 50);  // 40 ms, seen at the next frame
    runTo(4050);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1], 4050);
    runTo(5050);  // 1000 ms into the interval
    t->pause();
    runTo(9000);
    t->resume();  // 3000 ms left
    runTo(12000);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[2], 12000);
    runTo(16000);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[3], 16000);  // a full interval again
}

TEST_F(PauseTimerTest, AFinishedTimerPausedAndResumedDoesNotCompleteAgain) {
    auto t = make(100);
    t->start();
    runTo(200);
    ASSERT_EQ(completions, 1);
    t->pause();
    runTo(300);
    t->resume();
    runTo(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->running());
}

TEST_F(PauseTimerTest, ResetClearsAPauseAndTheShortenedDelay) {
    auto t = make(1000);
    t->start();
    runTo(600);
    t->pause();
    t->resume();
    EXPECT_DOUBLE_EQ(t->delay(), 400);
    t->reset();
    EXPECT_FALSE(t->paused());
    EXPECT_DOUBLE_EQ(t->delay(), 1000);
    // The timer starts over at 600 with its full 1000 ms, hence 1600 rather than the 1000 that the
    // 400 ms remainder would give.
    t->start();
    runTo(1599);
    EXPECT_EQ(completions, 0);
    runTo(1600);
    EXPECT_EQ(completions, 1);
}

TEST_F(PauseTimerTest, ATimerDroppedByItsOwnCompletionIsSafe) {
    auto t = std::make_shared<PauseTimer>(50, 1);
    bool fired = false;
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](platform::Event&) {
        fired = true;
        // This is the shared_ptr's reset, not the timer's: it gives up the test's only pointer
        // while the timer is still dispatching its event.
        t.reset();
    });
    t->start();
    runTo(100);
    EXPECT_TRUE(fired);
}
