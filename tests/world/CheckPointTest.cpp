/*
 * Walks a hero on flat ground into checkpoints of each kind and checks what the touch does to the
 * game. A test starts the level, puts a checkpoint into the game's live list, sets its function or
 * message, then holds a key until the hero has reached it. The physics step finds the touch, and
 * the effect is read back from the game, the UI manager or the report. Bodies are measured in
 * metres with 30 px to the metre, and y grows downwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameHarness.h"
#include "WorldStandIns.h"
#include "game/GameReport.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/manager/UiManager.h"
#include "game/ui/InfoCheckPoint.h"
#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"

using namespace vlork;
using platform::Keys::RIGHT;

namespace {

struct CheckPointTest : ::testing::Test {
    std::unique_ptr<GameHarness> h;

    void SetUp() override {
        world_test::registerStandInArt();
        h = std::make_unique<GameHarness>();
    }
    // A flat ground at y 500 with the hero at x 300; checkpoints go into the live list.
    void startFlat(GameHarness::FlatLevel level = {}) {
        h->startFlatLevel(level);
        h->frames(10);
    }
    CheckPointPtr add(int kind, double x, double y) {
        // Creation and listing are separate steps; a test that needs another list order, or no
        // listing, calls Actor::create itself.
        auto cp = Actor::create<CheckPoint>(h->game(), x, y, kind);
        h->game().checkPointActors->push_back(cp);
        return cp;
    }
    // Walks right until the hero's costume passes x (at most `limit` frames).
    void walkPast(double x, int limit = 400) {
        h->pressKey(RIGHT);
        // Running out of frames is no failure here: the loop just ends, and the expectations after
        // the call show whether the hero arrived. A hero already past x gets no frame at all.
        for (int i = 0; i < limit && h->hero().costumeX() < x; ++i) h->frame();
        h->releaseKey(RIGHT);
    }
    UiManager& ui() { return *h->game().uiManager; }
};

}  // namespace

TEST_F(CheckPointTest, EachKindIsAStaticSensorOfItsShapeCentredOnTheWholePixelPosition) {
    startFlat();
    struct Case {
        int kind;
        bool circle;
        double halfWidth, halfHeight;
        bool drawn;
    };
    const Case cases[] = {
        {CheckPoint::TYPE_WIN, false, 40, 40, true},        {CheckPoint::TYPE_DEFENSE, false, 40, 50, true},
        {CheckPoint::TYPE_INFO, true, 35, 35, true},        {CheckPoint::TYPE_TRIGGER, false, 15, 200, false},
        {CheckPoint::TYPE_PATH_BUILD, false, 40, 40, true}, {CheckPoint::TYPE_SPECIAL_INSTRUCTIONS, true, 35, 35, true},
    };
    for (const Case& c : cases) {
        // The fractions show that the position is cut towards zero and not rounded down: 1500.9
        // becomes 1500 and -40.7 becomes -40, where rounding down would give -41.
        auto cp = Actor::create<CheckPoint>(h->game(), 1500.9, -40.7, c.kind);
        ASSERT_NE(cp->body(), nullptr) << c.kind;
        EXPECT_EQ(cp->type(), Actor::TYPE_CHECK_POINT);
        EXPECT_EQ(cp->body()->GetType(), b2_staticBody);
        EXPECT_NEAR(cp->body()->GetPosition().x * 30, 1500, 1e-3) << c.kind;
        EXPECT_NEAR(cp->body()->GetPosition().y * 30, -40, 1e-3) << c.kind;
        const b2Fixture* f = cp->body()->GetFixtureList();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetNext(), nullptr);
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetDensity(), 1);
        ASSERT_EQ(f->GetShape()->GetType(), c.circle ? b2Shape::e_circle : b2Shape::e_polygon) << c.kind;
        double hw = 0, hh = 0;
        if (c.circle) {
            hw = hh = f->GetShape()->m_radius * 30;
        } else {
            // The cast holds because the assertion on the shape type has already ended the test
            // for anything but a polygon.
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < poly->m_count; ++i) {
                // Vertices are relative to the body, so for a centred box the largest absolute
                // coordinate is the half size: 1.333 m times 30 is 40 px. An off-centre box would
                // show up as a larger value.
                hw = std::max(hw, std::abs(double(poly->m_vertices[i].x)) * 30);
                hh = std::max(hh, std::abs(double(poly->m_vertices[i].y)) * 30);
            }
        }
        EXPECT_NEAR(hw, c.halfWidth, 1e-3) << c.kind;
        EXPECT_NEAR(hh, c.halfHeight, 1e-3) << c.kind;
        if (c.drawn) {
            ASSERT_NE(cp->costume(), nullptr) << c.kind;
            EXPECT_EQ(cp->costume()->parent(), h->game().mainSprite.get());
            EXPECT_NEAR(cp->costume()->x(), 1500, 1e-3);
            EXPECT_NEAR(cp->costume()->y(), -40, 1e-3);
        } else {
            EXPECT_EQ(cp->costume(), nullptr);
        }
        // It was never put into the live list, so the test takes it down itself.
        cp->destroy();
    }
    // A number outside the six kinds still gives an object, but one with neither body nor costume.
    auto unknown = Actor::create<CheckPoint>(h->game(), 10, 10, 6);
    EXPECT_EQ(unknown->body(), nullptr);
    EXPECT_EQ(unknown->costume(), nullptr);
}

TEST_F(CheckPointTest, ATriggerRunsItsFunctionOnceInTheFrameOfTheTouchAndIsGone) {
    startFlat();
    auto trigger = add(CheckPoint::TYPE_TRIGGER, 420, 400);
    int runs = 0;
    double heroXAtRun = 0;
    trigger->setTriggerFunction([&] {
        ++runs;
        heroXAtRun = h->hero().costumeX();
    });
    walkPast(600);
    EXPECT_EQ(runs, 1);
    // The strip's left edge is at 420 - 15 = 405, and taking off 14 for the hero gives 391; with
    // the tolerance, 379 to 403 passes.
    EXPECT_NEAR(heroXAtRun, 420 - 15 - 14, 12);  // the box's edge just reached the strip
    EXPECT_FALSE(h->game().checkPointExists(trigger.get()));
    EXPECT_TRUE(trigger->isDestroyed());
}

TEST_F(CheckPointTest, TriggersTouchedInTheSameStepRunInListOrder) {
    startFlat();
    std::vector<int> order;
    // The strips start at 435 and 437, so the hero would reach `second` first if the touches fell
    // into separate steps. The test depends on the 2 px gap being crossed in one step, where the
    // list decides; a wide gap would turn the order into 2, 1.
    auto second = Actor::create<CheckPoint>(h->game(), 450, 400, CheckPoint::TYPE_TRIGGER);
    auto first = Actor::create<CheckPoint>(h->game(), 452, 400, CheckPoint::TYPE_TRIGGER);
    // List order, not creation order, decides.
    h->game().checkPointActors->push_back(first);
    h->game().checkPointActors->push_back(second);
    first->setTriggerFunction([&] { order.push_back(1); });
    second->setTriggerFunction([&] { order.push_back(2); });
    walkPast(600);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(CheckPointTest, AnInfoTotemShowsGlowAndMessageWhileTheHeroStandsAtItAndStays) {
    startFlat();
    auto totem = add(CheckPoint::TYPE_INFO, 450, 470);
    totem->setConsumedOnContact(false);
    totem->setInfoMessage("Touch above Vlork to jump.");
    auto* art = dynamic_cast<InfoCheckPoint*>(totem->costume().get());
    ASSERT_NE(art, nullptr);
    EXPECT_FALSE(art->glowShown());

    // The circle reaches from 415 to 485, so a hero at 440 is inside it and one at 600 is well
    // clear.
    walkPast(440);
    EXPECT_TRUE(art->glowShown());
    EXPECT_TRUE(ui().msgScreen->visible());
    EXPECT_EQ(ui().messageShown(), "Touch above Vlork to jump.");
    EXPECT_EQ(ui().msgScreen->x(), 0);
    EXPECT_EQ(ui().msgScreen->y(), 20);

    walkPast(600);
    EXPECT_FALSE(art->glowShown());
    EXPECT_FALSE(ui().msgScreen->visible());

    h->pressKey(platform::Keys::LEFT);
    // Coming back from the right, the loop stops at about 460, still inside the circle, so glow
    // and message must return after having been hidden once.
    for (int i = 0; i < 300 && h->hero().costumeX() > 460; ++i) h->frame();
    h->releaseKey(platform::Keys::LEFT);
    EXPECT_TRUE(art->glowShown());
    EXPECT_TRUE(ui().msgScreen->visible());
    EXPECT_TRUE(h->game().checkPointExists(totem.get()));
}

TEST_F(CheckPointTest, TheControlsTotemShowsTheOverlayOnlyWhileTheHeroIsThere) {
    startFlat();
    auto totem = add(CheckPoint::TYPE_SPECIAL_INSTRUCTIONS, 450, 470);
    totem->setConsumedOnContact(false);
    walkPast(440);
    // The overlay object is there in both states; what changes is the flag and whether uiSprite
    // holds it as a child, so the two must move together.
    EXPECT_TRUE(ui().showsInstructionsScreen);
    EXPECT_TRUE(h->game().uiSprite->hasChild(ui().uiInstructionsScreen.get()));
    walkPast(600);
    EXPECT_FALSE(ui().showsInstructionsScreen);
    EXPECT_FALSE(h->game().uiSprite->hasChild(ui().uiInstructionsScreen.get()));
    EXPECT_TRUE(h->game().checkPointExists(totem.get()));
}

TEST_F(CheckPointTest, TheWinStoneEndsTheLevelOnceAndStays) {
    startFlat();
    auto stone = add(CheckPoint::TYPE_WIN, 450, 460);
    walkPast(440);
    EXPECT_TRUE(h->game().levelEnded());
    EXPECT_TRUE(h->game().levelWon());
    EXPECT_EQ(GameReport::screen(h->game()), "win");
    EXPECT_FALSE(stone->consumedOnContact());
    h->frames(5);
    EXPECT_TRUE(h->game().checkPointExists(stone.get()));
    // A second touch asks for the level end again, and nothing changes.
    stone->onContactBegin();
    EXPECT_TRUE(h->game().levelWon());
    EXPECT_EQ(GameReport::screen(h->game()), "win");
    // The first result stands: a loss asked for after the win changes neither the result nor the
    // screen.
    h->game().endLevel(false);
    EXPECT_TRUE(h->game().levelWon());
    EXPECT_EQ(GameReport::screen(h->game()), "win");
}

TEST_F(CheckPointTest, ADefencePointAsksForTheDefenceRemembersItselfAndGoes) {
    startFlat();
    auto point = add(CheckPoint::TYPE_DEFENSE, 450, 460);
    bool attacked = false;
    point->setTriggerFunction([&] { attacked = true; });
    walkPast(440);
    // The touch only asks for the defence; one more frame lets the game begin it.
    h->frame();
    EXPECT_STREQ(h->game().buildMode(), "defence") << "asked for, and begun with the hero on the ground";
    EXPECT_EQ(h->game().currDefenseCheckPoint, point);
    EXPECT_FALSE(attacked);  // the attack waits for the launch
    EXPECT_FALSE(h->game().checkPointExists(point.get()));
}

TEST_F(CheckPointTest, APathBuildPointRunsItsFunctionAtTheTouchEvenInTheAir) {
    GameHarness::FlatLevel level;
    level.startAbove = 150;
    startFlat(level);
    // The hero falls through the point, standing on nothing when it is touched.
    auto point = add(CheckPoint::TYPE_PATH_BUILD, 300, 380);
    // onGround starts as true, so the expectation of false cannot pass unless the function ran.
    bool ran = false, onGround = true;
    point->setTriggerFunction([&] {
        ran = true;
        // Read at the moment of the touch; by a later frame the hero could have landed.
        onGround = h->hero().groundSensorIsTouchingTerrain();
    });
    // The hero started above the point before it existed; lift it back above and drop it.
    for (b2Body* b : {h->hero().body(), h->hero().wheel(), h->hero().groundSensor()})
        b->SetTransform(b->GetPosition() + b2Vec2(0, -200.f / 30), 0);
    for (int i = 0; i < 60 && !ran; ++i) h->frame();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(onGround);
    EXPECT_TRUE(h->game().startBuildModeOnNextUpdate);
    EXPECT_FALSE(h->game().checkPointExists(point.get()));
}

TEST_F(CheckPointTest, OnlyTheHerosBoxSetsACheckpointOff) {
    startFlat();
    auto trigger = add(CheckPoint::TYPE_TRIGGER, 700, 400);
    int runs = 0;
    trigger->setTriggerFunction([&] { ++runs; });
    b2FixtureDef fd;
    fd.density = 1;
    // The box starts at y 300, inside the strip, which spans y 200 to 600 and x 685 to 715. The
    // two overlap from the start, so a count of 0 is not for want of a touch.
    b2Body* box = UtilFunc::createDynamicBox(700, 300, 20, 20, fd);
    auto block = Actor::create<Actor>(nullptr, box, nullptr, Actor::TYPE_BUILDING_BLOCK);
    h->game().addActor(block);
    h->frames(40);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(h->game().checkPointExists(trigger.get()));
}
