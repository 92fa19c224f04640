/*
 * Keeps the current Box2D world and its facade in two globals and routes body and joint changes
 * through them. With a facade, type and bullet changes go to its queue logic; without one they go
 * straight to the body. Making and destroying check the world's lock first. Neither pointer is
 * owned here.
 */
#include "game/util/PhysVals.h"

#include "game/util/PhysicsWorld.h"

namespace vlork {

namespace {
b2World* g_world = nullptr;
PhysicsWorld* g_physics = nullptr;
}  // namespace

b2World* PhysVals::world() { return g_world; }
void PhysVals::setWorld(b2World* w) {
    g_world = w;
    // A facade belongs to one world, so it is dropped when another world, or null, is set.
    if (g_physics && &g_physics->world() != w) g_physics = nullptr;
}
PhysicsWorld* PhysVals::physics() { return g_physics; }
void PhysVals::setPhysics(PhysicsWorld* p) {
    // Both globals change together; null clears the world as well.
    g_physics = p;
    g_world = p ? &p->world() : nullptr;
}

bool PhysVals::isLocked() { return g_world && g_world->IsLocked(); }

void PhysVals::setBodyType(b2Body* body, b2BodyType type) {
    if (!body) return;
    if (g_physics) return g_physics->setBodyType(body, type);
    // There is no queue to hold the change without a facade, so inside a step it can only be
    // refused.
    if (isLocked()) return PhysicsWorld::refuse("a body type change without the physics facade");
    body->SetType(type);
}

void PhysVals::setBullet(b2Body* body, bool bullet) {
    if (!body) return;
    if (g_physics) return g_physics->setBullet(body, bullet);
    body->SetBullet(bullet);
}

b2BodyType PhysVals::pendingType(const b2Body* body) {
    // A null body reads as static, and below as no bullet.
    if (!body) return b2_staticBody;
    return g_physics ? g_physics->pendingType(body) : body->GetType();
}

bool PhysVals::pendingBullet(const b2Body* body) {
    if (!body) return false;
    return g_physics ? g_physics->pendingBullet(body) : body->IsBullet();
}

b2Body* PhysVals::createBody(const b2BodyDef& def) {
    if (!g_world) return nullptr;
    if (isLocked()) {
        PhysicsWorld::refuse("making a body");
        return nullptr;
    }
    return g_world->CreateBody(&def);
}

// Box2D destroys the joints attached to a body along with it and reports them to the destruction
// listener, which is how a `JointRef` to such a joint gets cleared.
void PhysVals::destroyBody(b2Body* body) {
    if (!body || !g_world) return;
    if (isLocked()) return PhysicsWorld::refuse("destroying a body");
    if (g_physics) g_physics->forget(body);
    g_world->DestroyBody(body);
}

b2Joint* PhysVals::createJoint(const b2JointDef& def) {
    if (!g_world) return nullptr;
    if (isLocked()) {
        PhysicsWorld::refuse("making a joint");
        return nullptr;
    }
    return g_world->CreateJoint(&def);
}

// Box2D does not call the destruction listener for a joint destroyed directly, so the facade is
// told by hand, while the pointer is still valid.
void PhysVals::destroyJoint(b2Joint* joint) {
    if (!joint || !g_world) return;
    if (isLocked()) return PhysicsWorld::refuse("destroying a joint");
    // The joint is gone on purpose; its watchers forget it as for an implicit destruction.
    if (g_physics) g_physics->SayGoodbye(joint);
    g_world->DestroyJoint(joint);
}

}  // namespace vlork
