/*
 * Owns the Box2D world, steps it, and holds back body changes asked for during a step. Requests
 * made while the world is locked wait in `queue_`, and `step` applies them once Box2D has
 * returned. Each `JointRef` registers itself in `watchers_`, so that `SayGoodbye` can clear it
 * when its joint ends.
 */
#include "game/util/PhysicsWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/util/PhysVals.h"

namespace vlork {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, float(PhysVals::GRAVITY)))) {
    world_->SetAllowSleeping(true);
    world_->SetDestructionListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
    // The newest facade becomes the current one, replacing whatever `PhysVals` held.
    PhysVals::setPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Refs may outlive the world, so they are emptied here. Calling `detach` instead would erase
    // from `watchers_` during the loop.
    for (JointRef* w : watchers_) {
        w->joint_ = nullptr;
        w->owner_ = nullptr;
    }
    watchers_.clear();
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    // A newer facade may have taken over since; its registration must stay.
    if (PhysVals::physics() == this) PhysVals::setPhysics(nullptr);
}

// Aborts when `NDEBUG` is not defined; otherwise it returns, and callers must cope with the
// operation not having happened.
void PhysicsWorld::refuse(const char* what) {
    std::fprintf(stderr, "vlork: %s while the physics world steps; refused\n", what);
#ifndef NDEBUG
    std::abort();
#endif
}

void PhysicsWorld::step(double seconds, int velocityIterations, int positionIterations) {
    world_->Step(float(seconds), velocityIterations, positionIterations);
    world_->ClearForces();
    applyQueue();
}

void PhysicsWorld::applyQueue() {
    // Applying a type change ends the body's contacts; their end callbacks run now, outside
    // the step, and may ask for more changes, which then apply at once.
    std::vector<Change> changes;
    changes.swap(queue_);
    for (const Change& c : changes) apply(c);
}

void PhysicsWorld::apply(const Change& c) {
    if (c.isType) c.body->SetType(c.type);
    else c.body->SetBullet(c.bullet);
}

void PhysicsWorld::request(const Change& c) {
    if (!c.body) return;
    if (world_->IsLocked()) queue_.push_back(c);
    else apply(c);
}

void PhysicsWorld::setBodyType(b2Body* body, b2BodyType type) { request({body, true, type, false}); }

// The static type only fills the field; `apply` reads the type just for type changes.
void PhysicsWorld::setBullet(b2Body* body, bool bullet) { request({body, false, b2_staticBody, bullet}); }

b2BodyType PhysicsWorld::pendingType(const b2Body* body) const {
    // Searched from the back because the last request wins: a body queued as static and then
    // dynamic reports dynamic. With nothing queued, the current type is the answer.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        if (it->body == body && it->isType) return it->type;
    return body->GetType();
}

bool PhysicsWorld::pendingBullet(const b2Body* body) const {
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        if (it->body == body && !it->isType) return it->bullet;
    return body->IsBullet();
}

// The queue holds raw body pointers, so entries for a body about to be destroyed are removed, type
// and bullet changes alike.
void PhysicsWorld::forget(const b2Body* body) {
    std::erase_if(queue_, [body](const Change& c) { return c.body == body; });
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Walks a copy, since `detach` erases the ref from `watchers_`.
    auto watchers = watchers_;
    for (JointRef* w : watchers)
        if (w->joint_ == joint) w->detach();
}

JointRef::~JointRef() { detach(); }

// Lets go of the joint without destroying it, and may be called repeatedly.
void JointRef::detach() {
    if (owner_) std::erase(owner_->watchers_, this);
    owner_ = nullptr;
    joint_ = nullptr;
}

void JointRef::reset(b2Joint* joint) {
    detach();
    joint_ = joint;
    if (!joint) return;
    // Without the facade nobody reports the joint's end; the ref then only holds it.
    owner_ = PhysVals::physics();
    if (owner_) owner_->watchers_.push_back(this);
}

void JointRef::destroy() {
    if (!joint_) return;
    // A refusal leaves `joint_` set, so the call can be repeated after the step.
    if (PhysVals::isLocked()) return PhysicsWorld::refuse("destroying a joint");
    PhysVals::destroyJoint(joint_);
    // With a facade, `SayGoodbye` has already emptied this ref; without one, this is what clears
    // it.
    detach();
}

}  // namespace vlork
