/*
 * Sends touches and key presses through the harness and checks how the game turns them into
 * steering. Input is read when a frame runs, so a frame has to pass between a touch and a look at
 * directionCode(). The code is an angle in degrees with y growing downward: 0 is right, 180 left,
 * 270 up, and 225 and 315 are the upward diagonals. Some tests lock the hero and look at the code
 * alone; the others let it move and read its speed, its wheel and its jump counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GameHarness.h"
#include "platform/Input.h"

using namespace vlork;

namespace {

class InputTest : public ::testing::Test {
protected:
    GameHarness h;
    void SetUp() override {
        h.startFlatLevel();
        // The hero has to be at rest on the ground, since touch angles are measured from its place
        // on the screen.
        h.frames(10);
    }
    VlorkMain& game() { return h.game(); }
    double vx() { return h.hero().body()->GetLinearVelocity().x; }
    // A touch at `degrees` from the hero (y grows downward), read by one frame.
    int codeForTouchAt(double degrees, double distance = 200) {
        platform::Point p = h.heroOnScreen();
        const double r = degrees * std::numbers::pi / 180;
        h.touchBegin(p.x + distance * std::cos(r), p.y + distance * std::sin(r));
        h.frame();
        // Read while the finger is still down; the frame after the lift then lets the next touch
        // start afresh.
        int code = game().directionCode();
        h.touchEnd(p.x, p.y);
        h.frame();
        return code;
    }
    // Takes stage coordinates instead of an angle, for touches in the thumb zones, where the
    // hero's place does not matter.
    int codeForTouchAtPoint(double x, double y) {
        h.touchBegin(x, y);
        h.frame();
        int code = game().directionCode();
        h.touchEnd(x, y);
        h.frame();
        return code;
    }
};

}  // namespace

TEST_F(InputTest, ATouchSteersByItsAngleFromTheHero) {
    game().vlorkLocked = true;  // the direction is still worked out; the hero stays put
    struct Case {
        double degrees;
        int before;  // the code set by a touch just before
        int expected;
    };
    // From 45 to 135 degrees, below the hero, the former code is kept: 90 after 0 gives 0, and 120
    // after 315 gives 315. Elsewhere the former code is chosen to differ from the expected one, so
    // a touch without effect would be noticed.
    const Case cases[] = {
        {0, 180, 0},     {44, 180, 0},    {346, 180, 0},   {45, 180, 180},  {90, 0, 0},     {135, 180, 180},
        {136, 0, 180},   {195, 0, 180},   {196, 0, 225},   {255, 0, 225},   {256, 0, 270},  {285, 0, 270},
        {286, 0, 315},   {344, 180, 315}, {120, 315, 315},
    };
    for (const Case& c : cases) {
        // A touch at 300 degrees falls into the band from 286 to 344 and so sets 315.
        codeForTouchAt(c.before == 0 ? 0 : c.before == 180 ? 180 : 300);
        // The code outlasts the lifting of the finger, which is what makes keeping it possible.
        ASSERT_EQ(game().directionCode(), c.before);
        EXPECT_EQ(codeForTouchAt(c.degrees), c.expected) << c.degrees << " degrees";
        EXPECT_FALSE(game().thumbControlled());
    }
}

TEST_F(InputTest, ThumbZonesSteerByBandWhateverTheAngle) {
    game().vlorkLocked = true;
    const double stripY = game().rightThumbController->y();
    ASSERT_EQ(stripY, (768 - 300) / 2.0);
    struct Case {
        double x, b;
        int expected;
        bool thumb;
    };
    // The value b counts down from the strip's top edge. Each strip has three bands of 100 pixels:
    // up, diagonal, sideways, with 100 and 200 still in the upper band. A touch above the strip
    // acts like the lowest band. The order matters for the last case, which keeps the 0 set by the
    // one before it.
    const Case cases[] = {
        {40, 50, 270, true},   {40, 100, 270, true},  {40, 150, 225, true},  {40, 200, 225, true},
        {40, 250, 180, true},  {40, -20, 180, true},  {1000, 50, 270, true}, {1000, 150, 315, true},
        {1000, 250, 0, true},  {1000, -20, 0, true},
        // below the strips' lower edge the angle rule applies: below the hero, the code stays
        {40, 600, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeForTouchAtPoint(c.x, stripY + c.b), c.expected) << c.x << ", " << c.b;
        EXPECT_EQ(game().thumbControlled(), c.thumb);
    }
}

TEST_F(InputTest, TheThumbStripsWalkTheHero) {
    const double stripY = game().rightThumbController->y();
    const double x0 = h.hero().costumeX();
    h.touchBegin(40, stripY + 250);  // the left strip's lowest third
    h.frames(15);
    EXPECT_LT(vx(), -2);
    EXPECT_LT(h.hero().costumeX(), x0 - 30);
    h.touchEnd(40, stripY + 250);
    // Time to brake, so that the speed measured next comes from the right strip alone.
    h.frames(30);
    h.touchBegin(1000, stripY + 250);
    h.frames(15);
    EXPECT_GT(vx(), 2);
    h.touchEnd(1000, stripY + 250);
    h.touchBegin(1000, stripY + 50);  // its top third jumps
    h.frames(3);
    EXPECT_FALSE(h.hero().groundSensorIsTouching());
}

TEST_F(InputTest, ANewScreenSizeMovesTheStripsAndTheZoneEdgeAtOnce) {
    // No frame is run after the resize, so the new places must be set by the resize itself. They
    // follow from (600 - 300) / 2 = 150 and 800 - 92 = 708.
    h.resize(800, 600);
    EXPECT_EQ(game().leftThumbController->x(), 0);
    EXPECT_EQ(game().leftThumbController->y(), 150);
    EXPECT_EQ(game().rightThumbController->x(), 800);
    EXPECT_EQ(game().rightThumbController->y(), 150);
    EXPECT_EQ(game().thumbZoneEdge(), 708);
    EXPECT_EQ(game().gameContentSprite->x(), 0);
}

TEST_F(InputTest, TouchRightWalksAndLiftingTheLastOfTwoFingersStops) {
    platform::Point p = h.heroOnScreen();
    // The last argument is the finger's number, by which its later end is matched to it.
    h.touchBegin(p.x + 200, p.y, 1);
    h.frames(6);
    EXPECT_GT(vx(), 2);
    EXPECT_FALSE(h.hero().wheel()->IsFixedRotation());
    h.touchBegin(p.x + 50, p.y + 300, 2);  // a second finger, below the hero: direction unchanged
    h.frames(2);
    h.touchEnd(p.x + 200, p.y, 1);
    // The first finger set the direction and is gone, yet the hero walks on, because the second
    // finger left the code at 0.
    h.frames(4);
    EXPECT_TRUE(game().touchDown()) << "the other finger keeps steering";
    EXPECT_GT(vx(), 2);
    h.touchBegin(p.x, p.y, 3);  // a third finger is ignored
    h.touchEnd(p.x, p.y, 3);
    h.frame();
    EXPECT_TRUE(game().touchDown());
    h.touchEnd(p.x + 50, p.y + 300, 2);
    h.frame();
    EXPECT_FALSE(game().touchDown());
    EXPECT_TRUE(h.hero().wheel()->IsFixedRotation());
}

TEST_F(InputTest, OverTheInterfaceTheCodeIs225AndTheHeroIsNeitherSteeredNorStopped) {
    game().setMouseOverUI(true);
    platform::Point p = h.heroOnScreen();
    // The wheel is freed beforehand because a locked one would look the same whether or not stop()
    // had run.
    h.hero().wheel()->SetFixedRotation(false);
    h.touchBegin(p.x + 200, p.y);
    h.frames(5);
    // The touch is to the hero's right and would give 0 by its angle; over the interface that rule
    // is passed over.
    EXPECT_EQ(game().directionCode(), 225);
    EXPECT_EQ(vx(), 0);
    EXPECT_FALSE(h.hero().wheel()->IsFixedRotation()) << "stop() would have locked it";
}

// The diagonal codes end the steering step at once: in the air they steer, and neither free
// nor lock the wheel.
TEST_F(InputTest, ADiagonalTouchInTheAirSteersAndEndsTheStep) {
    h.hero().jump(VlorkActor::JUMP_DIRECTION_UP);
    h.frames(3);
    ASSERT_FALSE(h.hero().groundSensorIsTouching());
    // The free wheel serves as a marker: had the step gone on to stop the hero, it would be locked
    // at the end.
    h.hero().wheel()->SetFixedRotation(false);
    platform::Point p = h.heroOnScreen();
    h.touchBegin(p.x - 200, p.y - 200);  // up-left
    h.frames(5);
    EXPECT_EQ(game().directionCode(), 225);
    EXPECT_LT(vx(), -0.5);
    EXPECT_FALSE(h.hero().wheel()->IsFixedRotation());
}

TEST_F(InputTest, ADiagonalTouchOnTheGroundJumpsSideways) {
    platform::Point p = h.heroOnScreen();
    h.touchBegin(p.x + 200, p.y - 200);  // up-right
    h.frames(3);
    EXPECT_EQ(game().directionCode(), 315);
    EXPECT_FALSE(h.hero().groundSensorIsTouching());
    EXPECT_GT(vx(), 1);
    // The first frame jumps and sets the counter to 20, and the two frames after it count down to
    // 18.
    EXPECT_EQ(h.hero().jumpCounter(), 18);
}

TEST_F(InputTest, RightAndLeftArrowsTogetherWalkRight) {
    h.pressKey(platform::Keys::LEFT);
    h.pressKey(platform::Keys::RIGHT);
    h.frames(8);
    // With both arrows down, right wins; they do not cancel each other out.
    EXPECT_GT(vx(), 2);
    h.releaseKey(platform::Keys::RIGHT);
    h.releaseKey(platform::Keys::LEFT);
    h.pressKey(65);  // A
    // Long enough to lose the speed to the right first and then to pass 2 m/s to the left.
    h.frames(15);
    EXPECT_LT(vx(), -2);
}

TEST_F(InputTest, DiagonalKeysJumpSidewaysOncePerCoolDown) {
    h.pressKey(68);  // D
    h.pressKey(87);  // W
    h.frame();
    // The counter is still full after the frame of the jump itself; counting down starts with the
    // next one.
    EXPECT_EQ(h.hero().jumpCounter(), 20);
    h.frames(3);
    EXPECT_FALSE(h.hero().groundSensorIsTouching());
    EXPECT_GT(vx(), 1);
}

TEST_F(InputTest, NoSteeringWhileAZoomRuns) {
    game().zoomGameContent(0.8);
    h.pressKey(platform::Keys::RIGHT);
    // The key stays down through the whole test, so the hero sets off once the zoom is over,
    // without a new press.
    h.frames(20);
    EXPECT_TRUE(game().isZooming);
    EXPECT_EQ(vx(), 0);
    h.frames(30);
    EXPECT_FALSE(game().isZooming);
    EXPECT_GT(vx(), 2);
}
