/*
 * Checks the critters from spawn to removal: the bodies and costumes the factory builds, the
 * values it passes on, how each kind moves, and the ways a critter leaves the scene. Most tests
 * spawn through the fixture, step whole frames and compare pixels, scores or logged sounds with
 * worked numbers. A critter goes when its lifetime runs out, when its timer after a knock-out has
 * fired, when it falls out of the world or when the level is cleared. Tests keep their own shared
 * pointers, so a critter's flags can still be read after it has left the enemy list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "critters/CritterFixture.h"
#include "game/actor/critters/Penguin.h"
#include "game/actor/critters/Ram.h"
#include "game/ui/ScorePop.h"
#include "game/util/PhysVals.h"
#include "platform/MovieClip.h"

using namespace vlork;
using C = CritterInfo;

namespace {

class CritterTest : public CritterFixture {};

// Counts all bodies in the world, the level's own included, so tests compare the count before and
// after a spawn.
int bodyCount(VlorkMain& game) { return game.physics().world().GetBodyCount(); }

// Pixels of a body's position.
platform::Point at(const b2Body* b) {
    // Box2D positions are in its own units; multiplying by RATIO gives the pixels that spawn
    // points are written in.
    return {double(b->GetPosition().x) * PhysVals::RATIO, double(b->GetPosition().y) * PhysVals::RATIO};
}

// A circle's radius or a box's half-extents, in pixels.
platform::Point extent(const b2Fixture* f) {
    if (f->GetType() == b2Shape::e_circle) {
        const double r = double(f->GetShape()->m_radius) * PhysVals::RATIO;
        return {r, r};
    }
    b2AABB box;
    // With no offset and no rotation the bounding box matches the shape's own axes, so half its
    // size is the half-extent plus the skin.
    f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
    // Box2D pads polygons with its skin radius.
    const double skin = double(f->GetShape()->m_radius);
    // The skin is added on both sides, so halving the width leaves one skin to subtract: a
    // half-width of 1 with a skin of 0.01 gives a box 2.02 wide, and 2.02 / 2 - 0.01 = 1.
    return {(double(box.upperBound.x - box.lowerBound.x) / 2 - skin) * PhysVals::RATIO,
            (double(box.upperBound.y - box.lowerBound.y) / 2 - skin) * PhysVals::RATIO};
}

std::vector<ScorePop*> scorePops(VlorkMain& game) {
    std::vector<ScorePop*> pops;
    for (const auto& child : game.mainSprite->children())
        if (auto* p = dynamic_cast<ScorePop*>(child.get())) pops.push_back(p);
    return pops;
}

}  // namespace

// Mirrored rows differ from their plain twins only in the sign of dx. Offsets grow with the scale:
// the penguin's body sits 34 px from the spawn point at scale 1, so 34 × 1.5 = 51 here.
TEST_F(CritterTest, EachKindIsBuiltWithItsBodiesAtTheSpawnPointScaledToWholePixels) {
    struct Row {
        std::int32_t kind;
        bool mirrored;
        double dx, dy;        // actor body's centre from the spawn point, at scale 1.5
        double halfW, halfH;  // its extent at scale 1.5, whole pixels
        float density, friction, restitution;
        int bodies;
    };
    const Row rows[] = {
        {C::BEAR, false, 0, 0, 72, 72, 25, 0.8f, 0.2f, 1},
        {C::POLAR_BEAR, false, 0, 0, 67, 67, 15, 0.9f, 0.5f, 1},
        {C::PENGUIN, false, 51, 0, 12, 24, 12, 0.002f, 0.05f, 2},
        {C::PENGUIN, true, -51, 0, 12, 24, 12, 0.002f, 0.05f, 2},
        {C::RAM, false, -30, -15, 36, 25, 8, 0.9f, 0.1f, 4},
        {C::RAM, true, 30, -15, 36, 25, 8, 0.9f, 0.1f, 4},
        {C::BEAVER, false, 0, 0, 30, 33, 9, 0.7f, 0.8f, 1},
        {C::FISH, false, 0, 0, 42, 42, 9, 0.5f, 0.5f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << (row.mirrored ? " mirrored" : ""));
        // Critters from earlier rows stay in the level, so the count is taken afresh for each row.
        const int before = bodyCount(game());
        CritterPtr c = spawn(row.kind, 1000, 200, 1.5, [&](CritterInfo& i) { i.setMirroredCostume(row.mirrored); });
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(bodyCount(game()) - before, row.bodies);
        EXPECT_EQ(c->type(), Actor::TYPE_CRITTER);
        EXPECT_EQ(c->contactCheckType(), row.kind);
        EXPECT_EQ(Actor::fromBody(c->body()), c.get());
        const platform::Point p = at(c->body());
        EXPECT_NEAR(p.x - 1000, row.dx, 1e-3);
        EXPECT_NEAR(p.y - 200, row.dy, 1e-3);
        const b2Fixture* f = c->body()->GetFixtureList();
        const platform::Point e = extent(f);
        if (row.kind == C::BEAVER) {
            // The wedge's outline is scaled without rounding: 40 × 1.5 wide, 44 × 1.5 tall.
            EXPECT_NEAR(e.x, 30, 1e-3);
            EXPECT_NEAR(e.y, 33, 1e-3);
        } else {
            EXPECT_NEAR(e.x, row.halfW, 1e-3);
            EXPECT_NEAR(e.y, row.halfH, 1e-3);
        }
        EXPECT_FLOAT_EQ(f->GetDensity(), row.density);
        EXPECT_FLOAT_EQ(f->GetFriction(), row.friction);
        EXPECT_FLOAT_EQ(f->GetRestitution(), row.restitution);
        EXPECT_EQ(f->GetFilterData().categoryBits, PhysVals::CATEGORY_PLAY_ACTIVE);
        EXPECT_EQ(f->GetFilterData().maskBits, PhysVals::CATEGORY_PLAY_ACTIVE | PhysVals::CATEGORY_TERRAIN);
        EXPECT_DOUBLE_EQ(c->scale(), 1.5);
        // Mirroring shows only as a negative horizontal scale on the costume; the critter's own
        // scale stays positive.
        EXPECT_DOUBLE_EQ(c->costume()->scaleX(), row.mirrored ? -1.5 : 1.5);
        EXPECT_TRUE(c->costume()->cacheAsBitmap());
        EXPECT_TRUE(c->hurtCostume()->cacheAsBitmap());
        EXPECT_EQ(c->costume()->parent(), game().mainSprite.get());
        // The factory appends to the enemy list, so the newest critter is at the back.
        EXPECT_EQ(game().enemyActors.back(), c);
    }
}

TEST_F(CritterTest, APenguinSlidesOnAWheelThatCarriesItAndMeetsEveryCategory) {
    auto p = std::dynamic_pointer_cast<Penguin>(spawn(C::PENGUIN, 1000, 200, 1, [](CritterInfo& i) {
        i.setMirroredCostume(true);
    }));
    ASSERT_TRUE(p && p->wheel());
    EXPECT_NEAR(at(p->wheel()).x, 990, 1e-3) << "mirrored: 10 px to the left";
    EXPECT_NEAR(at(p->body()).x, 966, 1e-3) << "mirrored: 34 px to the left";
    EXPECT_EQ(Actor::fromBody(p->wheel()), p.get());
    const b2Fixture* wheel = p->wheel()->GetFixtureList();
    EXPECT_NEAR(extent(wheel).x, 18, 1e-3);
    EXPECT_FLOAT_EQ(wheel->GetDensity(), 1);
    EXPECT_FLOAT_EQ(wheel->GetFriction(), 0);
    EXPECT_EQ(wheel->GetFilterData().categoryBits, PhysVals::CATEGORY_PLAY_ACTIVE);
    // All sixteen category bits are set, while the actor's own body accepts just the active and
    // terrain categories.
    EXPECT_EQ(wheel->GetFilterData().maskBits, 0xffff);
    ASSERT_NE(p->wheel()->GetJointList(), nullptr);
    EXPECT_EQ(p->wheel()->GetJointList()->joint->GetType(), e_revoluteJoint);
}

TEST_F(CritterTest, ARamIsACartWhoseHeadAloneCarriesItAndWhoseCostumeSitsBelowItsMainBox) {
    auto ram = std::dynamic_pointer_cast<Ram>(spawn(C::RAM, 1000, 200));
    ASSERT_TRUE(ram && ram->mainBox() && ram->frontWheel() && ram->rearWheel());
    EXPECT_NEAR(at(ram->frontWheel()).x, 984, 1e-3);
    EXPECT_NEAR(at(ram->rearWheel()).x, 1030, 1e-3);
    EXPECT_NEAR(at(ram->rearWheel()).y, 232, 1e-3);
    // Only the head leads back to the ram. A contact on the main box or a wheel finds no actor
    // through its body.
    for (b2Body* b : {ram->mainBox(), ram->frontWheel(), ram->rearWheel()}) EXPECT_EQ(Actor::fromBody(b), nullptr);
    EXPECT_EQ(Actor::fromBody(ram->body()), ram.get());
    EXPECT_NEAR(ram->costumeX(), 1000, 1e-3);
    // The costume is drawn 8 px below the spawn height of 200, not at the head's position.
    EXPECT_NEAR(ram->costumeY(), 208, 1e-3);
    EXPECT_DOUBLE_EQ(ram->costume()->scaleX(), 1);
    // Mirrored by its own constructor, even without the factory's flag.
    Ram mirrored(game().mainSprite, 1500, 200, 1, true);
    EXPECT_DOUBLE_EQ(mirrored.costume()->scaleX(), -1);
    EXPECT_TRUE(mirrored.mirroredCostume());
    // This ram is a local built without the factory, so the test destroys it itself before it goes
    // out of scope.
    mirrored.destroy();
}

TEST_F(CritterTest, KindsWithoutACritterClassMakeNothing) {
    const int bodies = bodyCount(game());
    for (std::int32_t kind : {C::HEDGEHOG, C::BIRD, C::TURTLE, 0, 1009})
        EXPECT_EQ(spawn(kind, 1000, 200), nullptr) << kind;
    EXPECT_TRUE(game().enemyActors.empty());
    // A refused kind must not leave a stray body behind in the world either.
    EXPECT_EQ(bodyCount(game()), bodies);
}

TEST_F(CritterTest, TheFactoryHandsOnOnlyTheValuesThatAreSetAndNotZero) {
    CritterPtr plain = spawn(C::FISH, 800, 100, 1, [](CritterInfo& i) {
        i.setRotation(0);
        i.setAngularVelocity(0);
        i.setLinearDamping(0);
        i.setFrameCounter(-5);
    });
    EXPECT_FLOAT_EQ(plain->body()->GetAngle(), 0);
    EXPECT_FLOAT_EQ(plain->body()->GetAngularVelocity(), 0);
    // A negative lifetime counts as not set, so the default stays in place.
    EXPECT_EQ(plain->frameCounter(), Critter::DEFAULT_FRAME_COUNTER);
    EXPECT_FALSE(plain->mirroredCostume());

    CritterPtr set = spawn(C::FISH, 1200, 100, 1.1, [](CritterInfo& i) {
        i.setVelocity(b2Vec2(1, -20));
        i.setRotation(-90);
        i.setAngularVelocity(0.5);
        i.setLinearDamping(0.3);
        i.setAngularDamping(0.2);
        i.setMirroredCostume(true);
        i.setFrameCounter(120);
    });
    // The info takes degrees and the body holds radians as a float, so -90 is converted and
    // narrowed before comparing.
    EXPECT_FLOAT_EQ(set->body()->GetAngle(), float(-90 * PhysVals::DEG_TO_RAD));
    EXPECT_FLOAT_EQ(set->body()->GetAngularVelocity(), 0.5f);
    EXPECT_FLOAT_EQ(set->body()->GetLinearVelocity().y, -20);
    EXPECT_FLOAT_EQ(set->body()->GetLinearDamping(), 0.3f);
    EXPECT_FLOAT_EQ(set->body()->GetAngularDamping(), 0.2f);
    EXPECT_DOUBLE_EQ(set->costume()->scaleX(), -1.1);
    EXPECT_DOUBLE_EQ(set->scale(), 1.1);
    EXPECT_EQ(set->frameCounter(), 120);

    auto ram = std::dynamic_pointer_cast<Ram>(spawn(C::RAM, 1600, 300, 1, [](CritterInfo& i) {
        i.setTorqueForce(16000);
        i.setVelocity(b2Vec2(-3, 1));
    }));
    EXPECT_DOUBLE_EQ(ram->torqueForce(), 16000);
    // A quarter of the torque that was set: 16000 / 4 = 4000.
    EXPECT_DOUBLE_EQ(ram->quarterTorque(), 4000);
    // The spawn velocity has to reach all four bodies, or the jointed parts would start out
    // pulling against each other.
    for (b2Body* b : {ram->body(), ram->mainBox(), ram->frontWheel(), ram->rearWheel()})
        EXPECT_FLOAT_EQ(b->GetLinearVelocity().x, -3);
}

// A lifetime of 120 ends on update 121. Zero and -5 both fall back to the default and end on
// update 401. Fish and penguins vanish silently when their time runs out, while the other kinds
// sound a poof.
TEST_F(CritterTest, ALifetimeOfNFramesLastsNPlusOneUpdatesAndEndsInAPoof) {
    struct Row {
        std::int32_t kind;
        std::int32_t lifetime;
        int updates;
        bool poofSound;
    };
    // Fish and beavers are knocked out by the ground, so they live out their time in the air.
    GameHarness::FlatLevel level;
    level.groundRight = 2000;
    for (const Row& row : {Row{C::BEAR, 120, 121, true}, Row{C::PENGUIN, 0, 401, false}, Row{C::RAM, -5, 401, true},
                           Row{C::FISH, 30, 31, false}, Row{C::BEAVER, 30, 31, true}, Row{C::POLAR_BEAR, 30, 31, true}}) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind);
        // Each row gets a fresh level and an empty sound log, so a poof from the previous row is
        // not counted.
        start(level);
        // The ground ends at x 2000, so a fish or beaver spawned at x 3000 has nothing below it to
        // land on.
        const bool flies = row.kind == C::FISH || row.kind == C::BEAVER;
        CritterPtr c = spawn(row.kind, flies ? 3000 : 1000, flies ? 200 : GROUND - 60, 1,
                             [&](CritterInfo& i) { i.setFrameCounter(row.lifetime); });
        // The limit must stay above 401, or the rows that use the default lifetime would report
        // -1.
        const int gone = frameUntil([&] { return !inScene(c); }, 500);
        EXPECT_EQ(gone, row.updates);
        EXPECT_TRUE(c->isDestroyed());
        EXPECT_FALSE(c->knockedOut());
        EXPECT_EQ(played("Poof").size(), row.poofSound ? 1u : 0u);
    }
}

// A hit of 300 pops 300 / 4 = 75, and the same 75 goes into both the total and the level score.
TEST_F(CritterTest, AKnockOutPopsAQuarterOfTheHitScoresItAndTheCritterGoesHalfASecondLater) {
    CritterPtr bear = spawn(C::BEAR, 1000, GROUND - 48);
    h.frames(3);
    const int score = game().score(), levelScore = game().levelScore();
    // Held separately because the knock-out swaps the critter's costume, after which costume()
    // returns the hurt one.
    const auto live = bear->costume();
    bear->applyDamage(300);
    auto pops = scorePops(game());
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->value(), 75);
    EXPECT_NEAR(pops[0]->x(), bear->costumeX(), 1e-9);
    EXPECT_EQ(game().score(), score + 75);
    EXPECT_EQ(game().levelScore(), levelScore + 75);
    EXPECT_FALSE(bear->contactDamageEnabled());
    EXPECT_TRUE(bear->knockedOut());
    EXPECT_EQ(live->parent(), nullptr);
    EXPECT_EQ(bear->costume(), bear->hurtCostume());
    EXPECT_EQ(game().mainSprite->children().back(), bear->costume()) << "in the live costume's place, on top";
    const b2Filter filter = bear->body()->GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 4);
    // Box2D lets two fixtures touch when each one's category is in the other's mask. Mask 5 is
    // bits 4 and 1, so knocked-out critters still meet each other, as their own category is 4.
    EXPECT_EQ(filter.maskBits, 5);
    if (auto* clip = dynamic_cast<platform::MovieClip*>(bear->costume().get()); clip && clip->totalFrames() > 1) {
        EXPECT_TRUE(clip->isPlaying()) << "the knocked-out costume plays its frames";
    }

    // 500 up to 701 ms: the 20th to the 29th frame after it.
    const int gone = frameUntil([&] { return !inScene(bear); }, 60);
    EXPECT_GE(gone, 20);
    EXPECT_LE(gone, 29);

    // A fish pops its value but scores nothing; 1.5 × 300 / 4 is cut to 112.
    CritterPtr fish = spawn(C::FISH, 1200, GROUND - 28);
    fish->applyDamage(300, 1.5);
    EXPECT_EQ(scorePops(game()).back()->value(), 112);
    // The score still holds only the bear's 75.
    EXPECT_EQ(game().score(), score + 75);
}

TEST_F(CritterTest, AKnockedOutCritterIsRemovedOnTheFirstFrameAfterAPauseThatOutlastedItsTimer) {
    CritterPtr bear = spawn(C::BEAR, 1000, GROUND - 48);
    h.frame();
    bear->applyDamage(200);
    game().pauseGame();
    // Forty frames outlast the longest removal delay of 29, so the timer fires during the pause.
    // It only sets a flag; the removal itself waits for an update, which the pause holds back.
    h.frames(40);
    EXPECT_TRUE(bear->toBeRemovedOnUpdate) << "the removal timer is not paused";
    EXPECT_TRUE(inScene(bear));
    game().unpauseGame();
    h.frame();
    EXPECT_FALSE(inScene(bear));
}

TEST_F(CritterTest, AClearingDestroysCrittersWhoseRemovalTimersStillRun) {
    CritterPtr bear = spawn(C::BEAR, 1000, GROUND - 48);
    CritterPtr penguin = spawn(C::PENGUIN, 1200, GROUND - 20);
    h.frame();
    bear->applyDamage(300);
    penguin->applyDamage(300);
    // Cleared after the hits, so the two poofs counted below come from the clearing alone.
    clearSounds();
    game().clearLevel();
    EXPECT_TRUE(bear->isDestroyed());
    EXPECT_TRUE(penguin->isDestroyed());
    EXPECT_TRUE(game().enemyActors.empty());
    EXPECT_EQ(played("Poof").size(), 2u) << "a knocked-out penguin sounds its poof too";
    start();
    // Long enough for both removal timers to have run out in the new level, had they survived the
    // clearing.
    h.frames(40);
    EXPECT_FALSE(bear->toBeRemovedOnUpdate) << "a late timer has nothing to mark";
}

// Both start at y 1620, far below the ground at 500, and one frame is enough to remove them. The
// fish sounds its poof because it was knocked out; at the end of its lifetime it would go
// silently.
TEST_F(CritterTest, ACritterThatFallsOutOfTheWorldIsRemovedKnockedOutOrNot) {
    CritterPtr live = spawn(C::POLAR_BEAR, 500, 1620);
    CritterPtr out = spawn(C::FISH, 700, 1620);
    out->applyDamage(10);
    clearSounds();
    h.frame();
    EXPECT_FALSE(inScene(live));
    EXPECT_FALSE(inScene(out));
    EXPECT_EQ(played("Poof").size(), 2u);
}

// Volume is half the unsigned scale: 1 gives 0.5 and 1.4 gives 0.7. Taken from the mirrored
// costume's scaleX, it would come out negative.
TEST_F(CritterTest, ThePoofSoundPlaysAtHalfTheScaleWhicheverWayTheCritterFaces) {
    CritterPtr ram = spawn(C::RAM, 1000, GROUND - 60, 1, [](CritterInfo& i) { i.setMirroredCostume(true); });
    CritterPtr beaver = spawn(C::BEAVER, 1400, GROUND - 40, 1.4, [](CritterInfo& i) { i.setMirroredCostume(true); });
    h.frame();
    ram->applyDamage(100);
    EXPECT_DOUBLE_EQ(ram->costume()->scaleX(), 1) << "the knocked-out costume is never mirrored";
    // The order of these two calls fixes which sound is first in the log.
    ram->destroy();
    beaver->destroy();
    const auto sounds = played("Poof");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_DOUBLE_EQ(sounds[0].volume, 0.5);
    EXPECT_DOUBLE_EQ(sounds[1].volume, 0.7);
}

// Both bears get the same torque and roll together, so after the hit the only difference is that
// one of them is knocked out.
TEST_F(CritterTest, BearsRollByTheirTorqueOnlyWhileLive) {
    auto torque = [](CritterInfo& i) { i.setTorqueForce(-3000); };
    CritterPtr live = spawn(C::BEAR, 1500, GROUND - 48, 1, torque);
    CritterPtr out = spawn(C::BEAR, 2500, GROUND - 48, 1, torque);
    h.frames(2);  // the drive starts with the first update, after the first step
    double lastX = live->costumeX();
    for (int f = 0; f < 40; ++f) {
        h.frame();
        EXPECT_LT(live->costumeX(), lastX) << "a negative torque rolls it left, all its life";
        lastX = live->costumeX();
    }
    out->applyDamage(1);
    h.frames(20);
    // Rolling left is a negative spin, so the bear that is still driven has the smaller value, by
    // more than 1 radian per second.
    EXPECT_LT(live->body()->GetAngularVelocity(), out->body()->GetAngularVelocity() - 1)
        << "the knocked-out twin rolls on without its torque";
}

// Both rams get the same positive torque, so the mirrored flag alone decides the direction. Each
// must cover more than 30 px in 40 frames.
TEST_F(CritterTest, ARamDrivesTowardItsHeadWithAQuarterOfTheTorqueOnItsRearWheel) {
    CritterPtr left = spawn(C::RAM, 1500, GROUND - 50, 1, [](CritterInfo& i) { i.setTorqueForce(16000); });
    CritterPtr right = spawn(C::RAM, 2500, GROUND - 50, 1, [](CritterInfo& i) {
        i.setTorqueForce(16000);
        i.setMirroredCostume(true);
    });
    h.frames(40);
    EXPECT_LT(left->costumeX(), 1500 - 30);
    EXPECT_GT(right->costumeX(), 2500 + 30);
}

TEST_F(CritterTest, APenguinIsPushedByItsSpawnVelocityUnlessAlreadyFasterThan10ToTheLeft) {
    CritterPtr toRight = spawn(C::PENGUIN, 1000, GROUND - 18, 1, [](CritterInfo& i) { i.setVelocity(b2Vec2(30, 0)); });
    CritterPtr toLeft = spawn(C::PENGUIN, 3000, GROUND - 18, 1, [](CritterInfo& i) { i.setVelocity(b2Vec2(-30, 0)); });
    // The wheel belongs to Penguin, so the pointer is cast down before reading its velocity.
    auto wheelOf = [](const CritterPtr& c) { return std::dynamic_pointer_cast<Penguin>(c)->wheel(); };
    h.frames(10);
    EXPECT_GT(wheelOf(toRight)->GetLinearVelocity().x, 30) << "pushed on every update";
    EXPECT_LE(wheelOf(toLeft)->GetLinearVelocity().x, -29);
    // A further push would take the wheel past -30, while the bound of -29 leaves room for a small
    // loss of speed.
    EXPECT_GE(wheelOf(toLeft)->GetLinearVelocity().x, -30) << "not pushed while faster than 10 to the left";
}
