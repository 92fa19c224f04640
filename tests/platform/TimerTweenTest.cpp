/*
 * Runs timers and tweens on the fixture's clock, which moves only when the test asks for frames of
 * 25 ms, so counts and times can be compared exactly. Each test makes a PlatformFixture, starts
 * its timers or tweens, steps some frames and checks what the handlers recorded. Many frame counts
 * go past the expected end on purpose, so that an extra tick or a second completion would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Sprite.h"
#include "PlatformFixture.h"

using namespace platform;

TEST(Timer, RepeatsThenCompletesOnce) {
    PlatformFixture f;
    auto t = std::make_shared<Timer>(100, 3);
    int ticks = 0, completes = 0;
    std::vector<std::int64_t> at;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) {
        ++ticks;
        at.push_back(f.clock.nowMs());
    });
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    t->start();
    // 500 ms, well past the third tick at 300, so a fourth tick would be counted.
    f.frames(20);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(at, (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 3);
}

TEST(Timer, StopNeverCompletesAndResetStartsAFreshCount) {
    PlatformFixture f;
    auto t = std::make_shared<Timer>(100, 2);
    int ticks = 0, completes = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    t->start();
    f.frames(5);  // 125 ms: one tick
    t->stop();
    // Another second, in which the stopped timer would have had its second tick and completed.
    f.frames(40);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 0);

    // Reused with reset and start: a fresh count, a fresh interval, one handler each.
    t->reset();
    t->start();
    t->start();  // starting a running timer changes nothing
    // The timer was stopped 25 ms into its second interval. Had that time been carried over, a
    // tick would come at 75 ms, which is just where these three frames end.
    f.frames(3);
    EXPECT_EQ(ticks, 1);
    // 325 ms after the restart, so the ticks at 100 and 200 have come and the total is 1 + 2.
    f.frames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
}

TEST(Timer, AHandlerMayRestartItsOwnTimer) {
    PlatformFixture f;
    auto t = std::make_shared<Timer>(50, 1);
    int completes = 0;
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) {
        // Restarts twice and then stops, so the count of 3 shows both that a restart from inside
        // the handler works and that no further run follows.
        if (++completes < 3) {
            t->reset();
            t->start();
        }
    });
    t->start();
    f.frames(20);
    EXPECT_EQ(completes, 3);
}

TEST(Timer, DueTimersFireEarliestFirst) {
    PlatformFixture f;
    std::vector<int> order;
    auto late = std::make_shared<Timer>(20, 1), early = std::make_shared<Timer>(10, 1);
    late->addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back(20); });
    early->addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back(10); });
    // Started in the opposite order to their due times. Both fall due within the same 25 ms frame,
    // so only sorting by due time gives 10 before 20.
    late->start();
    early->start();
    f.frame();
    EXPECT_EQ(order, (std::vector<int>{10, 20}));
}

TEST(Tween, ReachesItsEndAndCompletesOnce) {
    PlatformFixture f;
    auto s = std::make_shared<Sprite>();
    int completes = 0, updates = 0;
    Tweener::to(s, 0.5, {.props = {{"x", 100}, {"alpha", 0}},
                         .onUpdate = [&] { ++updates; },
                         .onComplete = [&] { ++completes; }});
    EXPECT_TRUE(Tweener::isTweening(s.get()));
    // 250 ms, half of the tween's time. A linear tween would stand at exactly 50 here, so more
    // than 50 shows the easing.
    f.frames(10);
    EXPECT_GT(s->x(), 50) << "the default easing is quick at the start";
    EXPECT_LT(s->x(), 100);
    f.frames(10);
    EXPECT_DOUBLE_EQ(s->x(), 100);
    EXPECT_DOUBLE_EQ(s->alpha(), 0);
    EXPECT_EQ(completes, 1);
    // One update for each of the 20 frames, with the final one included.
    EXPECT_EQ(updates, 20);
    EXPECT_FALSE(Tweener::isTweening(s.get()));
}

TEST(Tween, EndsOnTheFrameItsDurationIsReached) {
    // Durations whose frames of 0.025 s do not sum exactly in binary.
    for (double seconds : {0.3, 1.5, 2.2, 4.0, 4.5, 12.0, 19.0, 20.0}) {
        PlatformFixture f;
        auto v = std::make_shared<TweenValue>(0.0);
        int completes = 0;
        Tweener::to(v, seconds, {.props = {{"value", 1}}, .onComplete = [&] { ++completes; }});
        // There are 40 frames to a second, so 0.3 s takes 12. Rounding matters because the product
        // may fall just short of a whole number, and a plain cast would then lose a frame.
        const int frames = int(std::lround(seconds * 40));
        // Stops one frame short, so a tween that ends early is caught as well as one that ends
        // late.
        f.frames(frames - 1);
        EXPECT_EQ(completes, 0) << seconds << " s";
        f.frames(1);
        EXPECT_EQ(completes, 1) << seconds << " s";
        EXPECT_DOUBLE_EQ(v->value, 1);
    }
}

TEST(Tween, ANewTweenOfAPropertyReplacesTheRunningOne) {
    PlatformFixture f;
    auto s = std::make_shared<Sprite>();
    bool firstCompleted = false, yTweenCompleted = false;
    Tweener::to(s, 1, {.props = {{"x", 100}}, .onComplete = [&] { firstCompleted = true; }});
    // Takes over x, the only property the first tween had, so nothing of that one is left to
    // complete.
    Tweener::to(s, 1, {.props = {{"x", 100}, {"y", 50}}, .onComplete = [&] { yTweenCompleted = true; }});
    f.frames(10);
    Tweener::to(s, 0.25, {.props = {{"x", -20}}});  // takes x; the y tween goes on
    // Together with the ten frames before, 1.75 s have passed, beyond the end of all three tweens.
    f.frames(60);
    EXPECT_FALSE(firstCompleted) << "a replaced tween never completes";
    EXPECT_DOUBLE_EQ(s->x(), -20);
    EXPECT_DOUBLE_EQ(s->y(), 50);
    EXPECT_TRUE(yTweenCompleted);
}

TEST(Tween, RetargetKillZeroDurationAndDroppedTargets) {
    PlatformFixture f;
    auto s = std::make_shared<Sprite>();
    // Linear easing makes the values along the way predictable, which the default easing would
    // not.
    auto tween = Tweener::to(s, 1, {.props = {{"x", 100}}, .ease = Easing::linear});
    f.frames(20);  // halfway: 50
    EXPECT_NEAR(s->x(), 50, 1e-9);
    tween->updateTo({{"x", 0}}, 0.5);  // from where it stands, to a new end, over a new time
    // Half of the new 0.5 s, so x is halfway between the 50 where it stood and the new end 0.
    f.frames(10);
    EXPECT_NEAR(s->x(), 25, 1e-9);
    f.frames(10);
    EXPECT_NEAR(s->x(), 0, 1e-9);

    int completes = 0;
    Tweener::to(s, 1, {.props = {{"y", 10}}, .onComplete = [&] { ++completes; }});
    // Killed before a single frame has run, so y must still be at its start of 0.
    Tweener::killTweensOf(s.get());
    f.frames(50);
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(s->y(), 0);

    Tweener::to(s, 0, {.props = {{"y", 7}}, .onComplete = [&] { ++completes; }});
    EXPECT_DOUBLE_EQ(s->y(), 7) << "a zero duration completes at once";
    EXPECT_EQ(completes, 1);

    auto doomed = std::make_shared<Sprite>();
    Tweener::to(doomed, 1, {.props = {{"x", 5}}, .onComplete = [&] { ++completes; }});
    // Drops the only reference the test holds. If the tween kept its target alive, it would run to
    // its end and completes would become 2.
    doomed.reset();
    f.frames(50);
    EXPECT_EQ(completes, 1) << "a tween of a dropped object ends quietly";
}

TEST(Tween, FromShowsTheStartAtOnceAndEndsAtThePresentValue) {
    PlatformFixture f;
    auto s = std::make_shared<Sprite>();
    s->setAlpha(1);
    Tweener::from(s, 2, {.props = {{"alpha", 0}}});
    // Checked before any frame has run: from must show its start value at once, or the object
    // would be seen for a moment in its final state.
    EXPECT_DOUBLE_EQ(s->alpha(), 0);
    f.frames(80);
    EXPECT_DOUBLE_EQ(s->alpha(), 1);
}

TEST(Tween, PlainValuesTweenToo) {
    PlatformFixture f;
    auto v = std::make_shared<TweenValue>(1.0);
    Tweener::to(v, 1, {.props = {{"value", 0.5}}});
    f.frames(40);
    EXPECT_DOUBLE_EQ(v->value, 0.5);
}
