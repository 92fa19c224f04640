#pragma once

#include <box2d/box2d.h>

#include <numbers>

namespace vlork {

class PhysicsWorld;

// Physics constants and the one physics world of the run.
//
// Box2D keeps its assertions on: a body's type must not change, and no body may be made or
// destroyed, while the world steps. The helpers below are the game's only way to do those
// things; inside a step they queue a type change (applied right after the step, in the order
// asked) and refuse the rest.
class PhysVals {
public:
    static constexpr double RATIO = 30;  // pixels per metre
    static constexpr double FRAME_RATE = 40;
    static constexpr double GRAVITY = 10;
    static constexpr int CATEGORY_TERRAIN = 1;
    static constexpr int CATEGORY_PLAY_ACTIVE = 2;
    static constexpr int CATEGORY_NON_PLAY = 4;
    static constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;
    static constexpr double DEG_TO_RAD = std::numbers::pi / 180.0;

    static b2World* world();
    // A bare world without the facade (type changes then apply at once when unlocked).
    static void setWorld(b2World* w);
    static PhysicsWorld* physics();
    static void setPhysics(PhysicsWorld* p);

    static bool isLocked();
    // Applied at once outside a step, queued inside one.
    static void setBodyType(b2Body* body, b2BodyType type);
    static void setBullet(b2Body* body, bool bullet);
    // The type (or bullet flag) the body will have once the queue has been applied.
    static b2BodyType pendingType(const b2Body* body);
    static bool pendingBullet(const b2Body* body);

    // Refused (null) while the world steps; loudly in debug builds.
    static b2Body* createBody(const b2BodyDef& def);
    static void destroyBody(b2Body* body);
    static b2Joint* createJoint(const b2JointDef& def);
    static void destroyJoint(b2Joint* joint);
};

}  // namespace vlork
