/*
 * Plays the hero on a flat level and checks its movement, damage and end. The fixture starts the
 * level, counts the hit point events and lets the hero settle, so each test begins with it
 * standing on the ground. Tests then hold keys or call the hero directly, run frames and read the
 * body's speed, the costume's place and animation, the last damage shown or the sound log. Body
 * values are in metres and costume values in pixels, 30 to the metre, with y growing downward.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "game/GameContentHelper.h"
#include "game/actor/VlorkActor.h"
#include "game/event/VlorkActorEvent.h"
#include "game/util/PhysVals.h"
#include "platform/Input.h"

using namespace vlork;
using platform::Keys::LEFT;
using platform::Keys::RIGHT;
using platform::Keys::UP;
using Costume = VlorkMC_VectorAnimations;

namespace {

class HeroTest : public ::testing::Test {
protected:
    GameHarness h;
    int hpEvents = 0;

    void SetUp() override { start(GameHarness::FlatLevel{}); }
    void start(const GameHarness::FlatLevel& level) {
        h.startFlatLevel(level);
        // The level start creates the hero, so the listener can be added only after it.
        h.hero().addEventListener(VlorkActorEvent::VLORK_HP_CHANGE, [this](platform::Event&) { ++hpEvents; });
        h.frames(10);  // settle on the ground
    }
    VlorkActor& hero() { return h.hero(); }
    Costume& look() { return *hero().vlorkCostume(); }
    double vx() { return hero().body()->GetLinearVelocity().x; }
    // A static sensor box carrying a plain actor of the given type.
    static ActorPtr staticSensor(b2Vec2 centre, float halfWidth, float halfHeight, int type) {
        // A b2BodyDef describes a static body unless its type is set. The centre and the half
        // sizes are in metres, not pixels.
        b2BodyDef def;
        def.position = centre;
        b2Body* body = PhysVals::createBody(def);
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        body->CreateFixture(&fd);
        return Actor::create<Actor>(nullptr, body, nullptr, type);
    }
    // Counts the jump sounds logged so far, leaving out the landing sound, which shares their
    // prefix. The log keeps growing, so a caller has to compare with an earlier count to notice a
    // new jump.
    int jumpSounds() {
        int n = 0;
        for (auto& r : h.runtime.sound().log())
            if (r.name.rfind("VlorkJump", 0) == 0 && r.name != "VlorkJumpLandSFX") ++n;
        return n;
    }
};

}  // namespace

TEST_F(HeroTest, ANewHeroStandsOnItsThreeBodiesWithFullHitPoints) {
    EXPECT_DOUBLE_EQ(hero().hp(), 500);
    EXPECT_DOUBLE_EQ(hero().damageFactor(), 1);
    EXPECT_EQ(look().currFrameId(), Costume::STAND_ANIM_FRAME);
    EXPECT_TRUE(hero().groundSensorIsTouching());
    EXPECT_TRUE(hero().groundSensorIsTouchingTerrain());
    EXPECT_TRUE(hero().body()->IsFixedRotation());
    EXPECT_EQ(Actor::fromBody(hero().body()), &hero());
    // The wheel leads to no actor, while the ground sensor has one of its own, so a contact with
    // it can be told from one with the hero's box.
    EXPECT_EQ(Actor::fromBody(hero().wheel()), nullptr);
    ASSERT_NE(Actor::fromBody(hero().groundSensor()), nullptr);
    EXPECT_EQ(Actor::fromBody(hero().groundSensor())->type(), Actor::TYPE_GROUND_SENSOR);
    EXPECT_EQ(h.game().actors.front(), h.game().vlork());
    // The costume is the shared one and not made for this hero, which is why it can outlast a
    // level.
    EXPECT_EQ(hero().costume(), VlorkMain::sharedVlorkMC);
    EXPECT_EQ(hero().costume()->parent(), h.game().mainSprite.get());
}

TEST_F(HeroTest, WalksRightFromTheKeysWithinTwoFramesAndKeepsToTheSpeedLimit) {
    const double x0 = hero().costumeX();
    h.pressKey(RIGHT);
    h.frame();  // the key is read and the first push applied
    h.frames(2);
    EXPECT_GT(vx(), 2.0) << "the walking constants no longer start the hero within 2 frames";
    double top = 0;
    for (int i = 0; i < 40; ++i) {
        h.frame();
        top = std::max(top, vx());
        // Checked in each frame, because a limit overshot for one frame would not show in the
        // final speed.
        EXPECT_LE(vx(), 7.5 + 1e-6);
    }
    EXPECT_NEAR(top, 7.5, 1e-6);
    // At full speed and one step per frame the hero covers 7.5 * 30 / 30 = 7.5 pixels a frame, or
    // 300 in 40 frames; 150 leaves room for speeding up.
    EXPECT_GT(hero().costumeX(), x0 + 150);
    EXPECT_EQ(look().currFrameId(), Costume::WALK_ANIM_FRAME);
    EXPECT_TRUE(look().facesRight);
    // The costume is drawn facing right, and a scale of -1 mirrors it for walking left.
    EXPECT_EQ(look().scaleX(), 1);
    // The wheel must be free to turn while walking; stopping locks it again.
    EXPECT_FALSE(hero().wheel()->IsFixedRotation());
}

TEST_F(HeroTest, WalksLeftAndBrakesToAStandstill) {
    const double x0 = hero().costumeX();
    h.pressKey(LEFT);
    h.frames(20);
    EXPECT_LT(vx(), -2.0);
    EXPECT_LT(hero().costumeX(), x0 - 50);
    EXPECT_FALSE(look().facesRight);
    EXPECT_EQ(look().scaleX(), -1);
    h.releaseKey(LEFT);
    h.frame();  // the last push still acts in this frame's step
    double before = vx();
    h.frame();
    // The speed is negative while walking left, so a greater value means a slower hero.
    EXPECT_GT(vx(), before);  // braking force against the motion
    for (int i = 0; i < 40 && vx() != 0; ++i) {
        h.frame();
        // Braking does not fade out slowly: once the speed is down to 2 m/s it is cut to 0, so
        // values between -2 and 0 must not be seen. This also makes the exact comparisons with 0
        // sound.
        EXPECT_TRUE(vx() == 0 || vx() < -2.0) << "a speed of 2 m/s or less is set to 0";
    }
    EXPECT_EQ(vx(), 0);
    EXPECT_EQ(look().currFrameId(), Costume::STAND_ANIM_FRAME);
    EXPECT_TRUE(hero().wheel()->IsFixedRotation());
}

TEST_F(HeroTest, JumpsAbout180PixelsWithATwentyFrameCoolDown) {
    const double y0 = hero().costumeY();
    double top = y0;
    h.pressKey(UP);
    std::vector<int> jumpFrames;
    int sounds = jumpSounds();
    for (int f = 1; f <= 80; ++f) {
        h.frame();
        // The highest point is the smallest y.
        top = std::min(top, hero().costumeY());
        // With the key held down, a new sound marks the frame in which the hero jumps again.
        if (jumpSounds() != sounds) {
            jumpFrames.push_back(f);
            sounds = jumpSounds();
        }
    }
    // A rise of 180 pixels is 6 metres, so going up and coming down takes about 2.2 seconds or 66
    // steps. The 80 frames therefore have room for a second jump, without which no interval could
    // be measured.
    ASSERT_GE(jumpFrames.size(), 2u);
    EXPECT_EQ(jumpFrames[0], 1);
    for (std::size_t i = 1; i < jumpFrames.size(); ++i) EXPECT_GE(jumpFrames[i] - jumpFrames[i - 1], 20);
    EXPECT_NEAR(y0 - top, 180, 25);
    for (auto& r : h.runtime.sound().log()) {
        if (r.name.rfind("VlorkJump", 0) == 0 && r.name != "VlorkJumpLandSFX") {
            // The played volume is the product of two factors of 0.8, that is 0.64.
            EXPECT_DOUBLE_EQ(r.volume, 0.8 * 0.8);
        }
    }
}

TEST_F(HeroTest, CanJumpInTheAirRefusesButArmsTheCoolDown) {
    hero().jump(VlorkActor::JUMP_DIRECTION_UP);
    h.frames(5);
    ASSERT_FALSE(hero().groundSensorIsTouching());
    while (hero().jumpCounter() > 0) h.frame();
    // The cool-down has run out by now, so being in the air is the reason for the refusal. The
    // call is no plain question: with true it sets the counter back to 20 even though it refuses.
    EXPECT_FALSE(hero().canJump(true));
    EXPECT_EQ(hero().jumpCounter(), 20);
    EXPECT_FALSE(hero().canJump());
}

TEST_F(HeroTest, SteersInTheAir) {
    hero().jump(VlorkActor::JUMP_DIRECTION_UP);
    h.frames(3);
    ASSERT_FALSE(hero().groundSensorIsTouching());
    const double x0 = hero().costumeX();
    h.pressKey(RIGHT);
    h.frames(10);
    EXPECT_GT(vx(), 0.5);
    EXPECT_GT(hero().costumeX(), x0 + 5);
    // Steering in the air changes the speed but must not swap the jump animation for the walking
    // one.
    EXPECT_EQ(look().currFrameId(), Costume::JUMP_ANIM_FRAME);
}

TEST_F(HeroTest, ClothingReducesDamageButNotThePop) {
    h.game().swagArray = {1, 1, 1, 1};
    h.game().updateSwag();
    // The four pieces take 0.083, 0.087, 0.062 and 0.068 off the factor, together 0.3.
    EXPECT_NEAR(hero().damageFactor(), 0.7, 1e-12);
    hero().applyDamage(100);
    // 100 points times 0.7 cost 70 of the 500, while the number shown to the player stays at the
    // full 100.
    EXPECT_NEAR(hero().hp(), 430, 1e-9);
    EXPECT_EQ(h.game().gameContentHelper->lastDamageShown(), 100);
    EXPECT_EQ(look().currFrameId(), Costume::HIT_ANIM_FRAME);
    EXPECT_TRUE(look().isOnSpecialAnim);
    EXPECT_EQ(hpEvents, 1);
}

TEST_F(HeroTest, EachPieceOfClothingLowersTheDamageFactor) {
    // The reductions add up and are not multiplied: the first and third piece give 1 - 0.083 -
    // 0.062 = 0.855.
    const std::pair<std::array<int, 4>, double> cases[] = {
        {{0, 0, 0, 0}, 1.0}, {{1, 0, 0, 0}, 0.917}, {{0, 1, 0, 0}, 0.913},
        {{0, 0, 1, 0}, 0.938}, {{0, 0, 0, 1}, 0.932}, {{1, 0, 1, 0}, 0.855},
    };
    for (auto& [flags, factor] : cases) {
        hero().updateSwag(flags);
        EXPECT_NEAR(hero().damageFactor(), factor, 1e-12);
        EXPECT_EQ(hero().costume(), VlorkMain::sharedVlorkMC);
        EXPECT_EQ(hero().costume()->parent(), h.game().mainSprite.get());
        // Changing clothes must leave a single costume in the layer; an old one left behind would
        // be drawn along with the new.
        EXPECT_EQ(h.game().mainSprite->numChildren(), 1);
    }
}

TEST_F(HeroTest, StunnedAtTheFirstLossOfAllHitPointsAndKnockedOutAtTheSecond) {
    hero().applyDamage(600);
    EXPECT_EQ(h.game().gameContentHelper->lastDamageShown(), 600);
    // The first loss of all hit points does not end the level: the hero is stunned and gets 10
    // points back, while the number shown is the full 600.
    EXPECT_DOUBLE_EQ(hero().hp(), 10);
    EXPECT_TRUE(hero().stunned());
    EXPECT_EQ(look().currFrameId(), Costume::STUNNED_ANIM_FRAME);
    EXPECT_EQ(hpEvents, 1);
    EXPECT_FALSE(h.game().levelEnded());
    h.frames(100);  // the stunned animation ends by itself
    EXPECT_EQ(look().currFrameId(), Costume::STAND_ANIM_FRAME);

    // Exactly the 10 points left. Reaching 0 counts as a loss, and as the second one it knocks the
    // hero out.
    hero().applyDamage(10);
    EXPECT_DOUBLE_EQ(hero().hp(), 0);
    EXPECT_TRUE(hero().knockedOut());
    EXPECT_FALSE(hero().contactDamageEnabled());
    EXPECT_EQ(look().currFrameId(), Costume::KO_ANIM_FRAME);
    EXPECT_EQ(hero().body()->GetType(), b2_staticBody);
    EXPECT_EQ(hpEvents, 2);
    EXPECT_TRUE(h.game().levelEnded());  // lost on the event that reported it

    // After a knock-out neither damage nor activate() may do anything: no further event, no change
    // in hit points, and the box stays static.
    hero().applyDamage(50);
    hero().activate();
    EXPECT_EQ(hpEvents, 2);
    EXPECT_DOUBLE_EQ(hero().hp(), 0);
    EXPECT_EQ(hero().body()->GetType(), b2_staticBody);
}

TEST_F(HeroTest, TheTestKeysHurtAndFreezeTheHero) {
    // The hit points carry over between the two keys: the first takes 10 off 500, the second 50
    // off the remaining 490.
    const std::pair<int, double> hurts[] = {{72, 490}, {74, 440}};
    for (auto& [key, hp] : hurts) {
        h.pressKey(key);
        // Pressed and released before the frame runs, so a key tapped between two frames must
        // still count.
        h.releaseKey(key);
        h.frame();
        EXPECT_DOUBLE_EQ(hero().hp(), hp);
    }
    h.pressKey(73);
    h.releaseKey(73);
    h.frame();
    EXPECT_EQ(h.game().gameContentHelper->lastDamageShown(), -1);
    // Freezing skips the stunned stage: the hero goes from 440 to 0 and is knocked out at once,
    // though it was never stunned before.
    EXPECT_DOUBLE_EQ(hero().hp(), 0);
    EXPECT_TRUE(hero().knockedOut());
    EXPECT_EQ(look().currFrameId(), Costume::ICE_CUBED_ANIM_FRAME);
    EXPECT_EQ(hero().body()->GetType(), b2_staticBody);
    // The box alone turns static; the wheel keeps its type.
    EXPECT_EQ(hero().wheel()->GetType(), b2_dynamicBody);
    // One event for each of the three keys.
    EXPECT_EQ(hpEvents, 3);
    bool koSound = false;
    for (auto& r : h.runtime.sound().log()) koSound = koSound || r.name == "VlorkKnockOutSFX";
    EXPECT_TRUE(koSound);
}

TEST_F(HeroTest, StopLocksTheWheelButDoesNotCutAJumpShort) {
    hero().jump(VlorkActor::JUMP_DIRECTION_RIGHT);
    h.frames(2);
    // Freed by hand first, so that the lock found below can come only from stop().
    hero().wheel()->SetFixedRotation(false);
    hero().stop();
    EXPECT_TRUE(hero().wheel()->IsFixedRotation());
    EXPECT_EQ(look().currFrameId(), Costume::JUMP_ANIM_FRAME);
}

TEST_F(HeroTest, StandingInsideASensorStillCountsAsOnTheGround) {
    // An info totem the level starts inside: a static sensor around the hero's feet.
    auto checkpoint = staticSensor(hero().groundSensor()->GetPosition(), 2, 2, Actor::TYPE_CHECK_POINT);
    h.frames(3);
    bool sensorContactFirst = false;
    // Box2D puts new contacts at the head of a body's list, so the contact with the added sensor
    // comes before the older one with the ground. A ground test that looked at the first touching
    // contact alone would take the hero to be in the air.
    for (b2ContactEdge* e = hero().groundSensor()->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) {
            sensorContactFirst = e->contact->GetFixtureA()->IsSensor() && e->contact->GetFixtureB()->IsSensor();
            break;
        }
    // Guards the test itself: if the sensor contact were not first, the checks below would pass
    // without proving anything.
    EXPECT_TRUE(sensorContactFirst) << "the fixture does not show the fault";
    EXPECT_TRUE(hero().groundSensorIsTouching());
    EXPECT_TRUE(hero().groundSensorIsTouchingTerrain());
    EXPECT_TRUE(hero().canJump(true));
    checkpoint->destroy();
}

TEST_F(HeroTest, WaterFreezesTheHeroInsideTheStepAndTheBoxTurnsStaticAfterIt) {
    // Water right in front of the hero: walking into it freezes it from the contact callback.
    const b2Vec2 centre(float((hero().costumeX() + 60) / 30), float(hero().costumeY() / 30));
    auto waterActor = staticSensor(centre, 0.5f, 2, Actor::TYPE_WATER);
    h.pressKey(RIGHT);
    for (int i = 0; i < 60 && !hero().knockedOut(); ++i) h.frame();
    ASSERT_TRUE(hero().knockedOut());
    EXPECT_EQ(h.game().gameContentHelper->lastDamageShown(), -500);
    // Box2D does not change a body's type during a step, so the freeze that starts in the contact
    // callback can turn the box static only after the step. The loop above ends on a finished
    // frame, when this has been done.
    EXPECT_EQ(hero().body()->GetType(), b2_staticBody);
    EXPECT_EQ(look().currFrameId(), Costume::ICE_CUBED_ANIM_FRAME);
    EXPECT_EQ(hpEvents, 1);
    EXPECT_TRUE(h.game().levelEnded());
    waterActor->destroy();
}

TEST_F(HeroTest, FallingBelowTheLineLosesWithHitPointsLeft) {
    // A second harness is used because this level needs other ground than the one the fixture has
    // already started.
    GameHarness g;
    GameHarness::FlatLevel level;
    level.groundLeft = 0;
    level.groundRight = 200;  // the hero starts past the end of the ground
    level.startX = 400;
    g.startFlatLevel(level);
    int frames = 0;
    // The frame limit lets the test fail instead of hanging if the level does not end.
    while (!g.game().levelEnded() && frames < 200) {
        g.frame();
        ++frames;
    }
    EXPECT_TRUE(g.game().levelEnded());
    EXPECT_GT(g.hero().costumeY(), Actor::MAX_Y_LIMIT);
    // Full hit points show that the fall itself lost the level, not damage.
    EXPECT_DOUBLE_EQ(g.hero().hp(), 500);
}

TEST_F(HeroTest, ClearingTheLevelDestroysTheBodiesAndJointsAndKeepsTheCostume) {
    auto& world = h.game().physics().world();
    const int bodies = world.GetBodyCount(), joints = world.GetJointCount();
    // Two joints hold the hero's three bodies together.
    ASSERT_EQ(joints, 2);
    // This pointer keeps the hero object alive past the clearing, so its answers after destruction
    // can be checked.
    auto keep = h.game().vlork();
    auto costume = VlorkMain::sharedVlorkMC;
    h.game().clearLevel();
    EXPECT_EQ(world.GetJointCount(), 0);
    EXPECT_EQ(world.GetBodyCount(), bodies - 4);  // three hero bodies and the ground
    EXPECT_EQ(h.game().vlork(), nullptr);
    EXPECT_EQ(VlorkMain::sharedVlorkMC, costume);
    // A destroyed hero held elsewhere answers harmlessly.
    EXPECT_TRUE(keep->isDestroyed());
    EXPECT_EQ(keep->body(), nullptr);
    keep->update();
    keep->applyDamage(100);
    keep->stop();
    keep->destroy();
    h.game().clearLevel();  // twice in a row
    // The second clearing sets the same starting value again and does not count further down.
    EXPECT_EQ(h.game().levelFrameTime(), -1);
}
