/*
 * Drives the game through a harness and checks what a pause freezes and what runs on. The fixture
 * starts three 500 ms spans side by side: a timer registered with the game, a plain timer and a
 * tween. The tests lose and regain the focus, pause directly or clear the level, then read the
 * completion counters, the hero and the sound manager. A frame runs after a focus change before
 * the pause flag is read.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/manager/SoundManager.h"
#include "platform/Input.h"
#include "platform/Tween.h"

using namespace vlork;
using platform::TimerEvent;

namespace {

class PauseTest : public ::testing::Test {
protected:
    GameHarness h;
    PauseTimerPtr registered;
    int registeredFired = 0;
    int plainFired = 0;
    platform::TimerPtr plain;
    std::shared_ptr<platform::Sprite> tweened = std::make_shared<platform::Sprite>();

    void SetUp() override {
        h.startFlatLevel();
        h.frames(10);
        registered = std::make_shared<PauseTimer>(500, 1);
        auto id = registered->addEventListener(TimerEvent::TIMER_COMPLETE, [this](platform::Event&) { ++registeredFired; });
        registered->start();
        h.game().registerRunningTimer(registered, id);
        plain = std::make_shared<platform::Timer>(500, 1);
        plain->addEventListener(TimerEvent::TIMER_COMPLETE, [this](platform::Event&) { ++plainFired; });
        plain->start();
        platform::TweenVars vars;
        vars.props = {{"x", 100.0}};
        platform::Tweener::to(tweened, 0.5, vars);
    }
};

}  // namespace

TEST_F(PauseTest, LosingTheFocusStopsPhysicsActorsAndRegisteredTimersButNotPlainTimersOrTweens) {
    h.pressKey(platform::Keys::RIGHT);
    h.frames(5);
    h.focusLost();
    h.frame();
    ASSERT_TRUE(h.game().gamePaused());
    // GetPosition() returns a reference into the body, so this has to be a copy; a reference would
    // compare the position with itself below.
    const b2Vec2 p = h.hero().body()->GetPosition();
    const double cx = h.hero().costumeX();
    const int frameTime = h.game().levelFrameTime();
    h.frames(40);
    EXPECT_EQ(h.hero().body()->GetPosition(), p);
    EXPECT_EQ(h.hero().costumeX(), cx);
    EXPECT_EQ(h.game().levelFrameTime(), frameTime);
    EXPECT_EQ(registeredFired, 0);
    // 40 frames of 25 ms are 1000 ms, twice what the plain timer and the 0.5 s tween need.
    EXPECT_EQ(plainFired, 1);
    EXPECT_DOUBLE_EQ(tweened->x(), 100);
    EXPECT_FALSE(h.game().soundManager->soundOn());
    EXPECT_EQ(h.runtime.sound().globalVolume(), 0);

    h.focusGained();
    h.frame();
    EXPECT_FALSE(h.game().gamePaused());
    EXPECT_TRUE(h.game().soundManager->soundOn());
    EXPECT_EQ(h.runtime.sound().globalVolume(), 1);
    h.frames(5);
    EXPECT_NE(h.hero().body()->GetPosition(), p);
    h.frames(20);
    EXPECT_EQ(registeredFired, 1);
}

TEST_F(PauseTest, TheSoundStaysOffIfThePlayerHadSwitchedItOff) {
    h.game().soundManager->setSoundOn(false);
    h.focusLost();
    h.focusLost();  // a repeated notice is not news
    h.frame();
    h.focusGained();
    h.frame();
    EXPECT_FALSE(h.game().soundManager->soundOn());
    h.game().soundManager->setSoundOn(true);
    h.focusLost();
    h.frame();
    // A second loss while already paused must not record the muted state as the player's choice,
    // or the sound would stay off afterwards.
    h.focusLost();
    h.frame();
    h.focusGained();
    h.frame();
    EXPECT_TRUE(h.game().soundManager->soundOn());
}

TEST_F(PauseTest, FocusComingBackResumesAGamePausedByTheShop) {
    h.frames(4);  // 100 ms of the registered timer have run
    h.game().pauseGame();
    h.frames(40);
    h.focusLost();  // the registered timer is paused a second time: no effect
    h.frames(40);
    h.focusGained();
    h.frame();
    EXPECT_FALSE(h.game().gamePaused());
    // 400 ms are left, or 16 frames. Frame 15 after the focus returns is too early and frame 18 is
    // past the end, so neither paused stretch may count as running time.
    h.frames(14);
    EXPECT_EQ(registeredFired, 0);
    h.frames(3);
    EXPECT_EQ(registeredFired, 1);
}

TEST_F(PauseTest, ClearingStopsRegisteredTimersAndDetachesTheirCompletion) {
    h.game().clearLevel();
    EXPECT_TRUE(h.game().runningTimers().empty());
    EXPECT_FALSE(registered->running());
    EXPECT_FALSE(registered->hasEventListener(TimerEvent::TIMER_COMPLETE));
    // Started again by hand, the timer gets 750 ms for its 500 ms delay, yet the counter stays at
    // 0 because its listener is gone.
    registered->start();
    h.frames(30);
    EXPECT_EQ(registeredFired, 0);
    // Between levels the focus only sets and clears the pause flag.
    h.focusLost();
    h.frame();
    EXPECT_TRUE(h.game().gamePaused());
    h.focusGained();
    h.frame();
    EXPECT_FALSE(h.game().gamePaused());
}
