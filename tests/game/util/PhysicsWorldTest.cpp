/*
 * Checks the physics world wrapper, above all what happens to requests made while a step is
 * running. Constructing a PhysicsWorld makes it the one that the static PhysVals functions reach,
 * so each test builds one before it creates bodies. Contact listeners issue the requests from
 * inside step(): type and bullet changes wait in a queue until the step is over, while creating or
 * destroying a body is refused. The last test covers a joint that goes away with its body.
 */
#include <gtest/gtest.h>

#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/UtilFunc.h"

using namespace vlork;

namespace {

// The parameter is unused but makes callers have a world first, since the body is created through
// static functions. The top edge lies at y = 190 pixels.
b2Body* staticGround(PhysicsWorld&) {
    b2FixtureDef fd;
    b2Body* ground = UtilFunc::createDynamicBox(0, 200, 500, 10, fd);
    PhysVals::setBodyType(ground, b2_staticBody);
    return ground;
}

// Turns the falling box static at its first touch, and records what it read inside the step.
class FreezeOnTouch : public b2ContactListener {
public:
    // Must be set before the first step, as BeginContact uses it unchecked.
    b2Body* box = nullptr;
    int begins = 0;
    b2BodyType typeSeenInside = b2_dynamicBody;
    bool lockedInside = false;
    void BeginContact(b2Contact*) override {
        ++begins;
        lockedInside = PhysVals::isLocked();
        // Box2D does not allow a type change while the world is locked, so this can only be a
        // request; pendingType() then answers with the requested type.
        PhysVals::setBodyType(box, b2_staticBody);
        PhysVals::setBullet(box, true);
        typeSeenInside = PhysVals::pendingType(box);
    }
};

}  // namespace

TEST(PhysicsWorld, IsTheOneWorldWithGravityAndAGroundBody) {
    PhysicsWorld pw;
    EXPECT_EQ(PhysVals::physics(), &pw);
    EXPECT_EQ(PhysVals::world(), &pw.world());
    EXPECT_FLOAT_EQ(pw.world().GetGravity().y, 10.0f);
    EXPECT_TRUE(pw.world().GetAllowSleeping());
    ASSERT_NE(pw.groundBody(), nullptr);
    EXPECT_EQ(pw.groundBody()->GetType(), b2_staticBody);
}

TEST(PhysicsWorld, ATypeChangeAskedInsideAContactCallbackIsAppliedAfterTheStep) {
    PhysicsWorld pw;
    staticGround(pw);
    b2FixtureDef fd;
    fd.density = 1;
    FreezeOnTouch listener;
    listener.box = UtilFunc::createDynamicBox(0, 150, 10, 10, fd);
    pw.setContactListener(&listener);
    // The box's lower edge is at 160 and the ground at 190, a fall of 30 pixels or 1 m. With
    // gravity 10 that takes about 0.45 s, some 14 steps; 120 only keeps a failure from looping
    // forever.
    for (int i = 0; i < 120 && listener.begins == 0; ++i) pw.step(1.0 / 30, 10, 10);
    ASSERT_GE(listener.begins, 1);
    EXPECT_TRUE(listener.lockedInside);
    EXPECT_EQ(listener.typeSeenInside, b2_staticBody);  // the pending type, read inside
    EXPECT_EQ(listener.box->GetType(), b2_staticBody);
    EXPECT_TRUE(listener.box->IsBullet());
    EXPECT_EQ(pw.queuedChanges(), 0u);
}

TEST(PhysicsWorld, QueuedChangesApplyInTheOrderAsked) {
    PhysicsWorld pw;
    staticGround(pw);
    b2FixtureDef fd;
    fd.density = 1;
    struct Flip : b2ContactListener {
        b2Body* box = nullptr;
        void BeginContact(b2Contact*) override {
            PhysVals::setBodyType(box, b2_staticBody);
            PhysVals::setBodyType(box, b2_kinematicBody);
        }
    } flip;
    flip.box = UtilFunc::createDynamicBox(0, 150, 10, 10, fd);
    pw.setContactListener(&flip);
    for (int i = 0; i < 120 && flip.box->GetType() == b2_dynamicBody; ++i) pw.step(1.0 / 30, 10, 10);
    // Both requests come from one contact, so the last one must win; the reverse order would leave
    // the box static.
    EXPECT_EQ(flip.box->GetType(), b2_kinematicBody);
}

TEST(PhysicsWorld, MakingOrDestroyingABodyInsideTheStepIsRefused) {
    PhysicsWorld pw;
    staticGround(pw);
    b2FixtureDef fd;
    fd.density = 1;
    struct Maker : b2ContactListener {
        // A non-null marker that is never dereferenced, so finding nullptr later proves that
        // createBody() returned it.
        b2Body* made = reinterpret_cast<b2Body*>(1);
        b2Body* victim = nullptr;
        bool tried = false;
        void BeginContact(b2Contact*) override {
            if (tried) return;
            tried = true;
            b2BodyDef def;
            made = PhysVals::createBody(def);
            PhysVals::destroyBody(victim);
        }
    } maker;
    maker.victim = UtilFunc::createDynamicBox(0, 150, 10, 10, fd);
    pw.setContactListener(&maker);
    const int before = pw.world().GetBodyCount();
    auto run = [&] {
        for (int i = 0; i < 120 && !maker.tried; ++i) pw.step(1.0 / 30, 10, 10);
    };
    // In a debug build this runs in a child process that must die with the message, so the
    // listener here stays untouched. With NDEBUG it runs in place, and only then can the results
    // below be read.
    EXPECT_DEBUG_DEATH(run(), "refused");
#ifdef NDEBUG
    EXPECT_EQ(maker.made, nullptr);
    EXPECT_EQ(pw.world().GetBodyCount(), before);
#else
    (void)before;
#endif
}

TEST(PhysicsWorld, AJointDestroyedWithItsBodyIsForgotten) {
    PhysicsWorld pw;
    b2FixtureDef fd;
    fd.density = 1;
    b2Body* box = UtilFunc::createDynamicBox(0, 0, 10, 10, fd);
    b2MouseJointDef md;
    md.bodyA = pw.groundBody();
    md.bodyB = box;
    md.target = box->GetPosition();
    md.maxForce = 100;
    // Fills in stiffness and damping from the masses of both bodies, so the bodies must be set by
    // now and the box needs its density.
    b2LinearStiffness(md.stiffness, md.damping, 5.0f, 0.7f, md.bodyA, md.bodyB);
    JointRef joint(PhysVals::createJoint(md));
    ASSERT_TRUE(joint);
    PhysVals::destroyBody(box);
    // Box2D destroys attached joints along with a body, so the reference has to let go or it would
    // hold a dangling pointer.
    EXPECT_FALSE(joint);
    EXPECT_EQ(pw.world().GetJointCount(), 0);
    joint.destroy();  // harmless once forgotten
}
