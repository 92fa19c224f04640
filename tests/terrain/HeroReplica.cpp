/*
 * Builds a steerable figure from three Box2D bodies, an upright box, a wheel on a revolute joint
 * and a thin sensor welded below, and drives it with forces and velocity cuts. update() and
 * steer() belong after a world step: both read the contacts it left, and the forces they add act
 * in the next one. They share the jump state: update() runs down the cooldown and advances the
 * jump frame, steer() starts jumps and gives the wheel its drive back once that frame is far
 * enough. The world must outlive the object, whose destructor still uses it.
 */
#include "terrain/HeroReplica.h"

#include <algorithm>

namespace terrain_test {

namespace {

constexpr double RATIO = 30.0;
constexpr int JUMP_FRAMES = 30;  // a one-shot clip long enough for every rule that reads it

// A dynamic body at whole pixels with one fixture.
b2Body* makeBody(b2World& world, int x, int y, const b2Shape& shape, float density, float friction,
                 float restitution, bool sensor = false) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(float(x / RATIO), float(y / RATIO));
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fd;
    // CreateFixture clones the shape, so callers can pass one from their own stack.
    fd.shape = &shape;
    fd.density = density;
    fd.friction = friction;
    fd.restitution = restitution;
    fd.isSensor = sensor;
    body->CreateFixture(&fd);
    return body;
}

}  // namespace

HeroReplica::HeroReplica(b2World& world, double x, double y) : world_(world) {
    // Whole pixels, cut toward zero, as the body builders take them.
    int ix = int(x), iy = int(y);

    b2PolygonShape boxShape;
    boxShape.SetAsBox(float(14 / RATIO), float(30 / RATIO));
    // With y pointing down, the box spans iy - 40 to iy + 20 and the wheel reaches iy + 28, so the
    // wheel carries the weight.
    box_ = makeBody(world, ix, iy - 10, boxShape, 50, 0.000001f, 0.2f);
    box_->SetFixedRotation(true);

    b2CircleShape wheelShape;
    wheelShape.m_radius = float(16 / RATIO);
    wheel_ = makeBody(world, ix, iy + 12, wheelShape, 50, 0.1f, 0.005f);
    wheel_->SetAngularDamping(20);
    b2RevoluteJointDef rev;
    rev.Initialize(wheel_, box_, wheel_->GetWorldCenter());
    revolute_ = world.CreateJoint(&rev);

    b2PolygonShape sensorShape;
    sensorShape.SetAsBox(float(17 / RATIO), float(1 / RATIO));
    b2FixtureDef sensorDefaults;
    // Spans iy + 29 to iy + 31, just under the wheel.
    sensor_ = makeBody(world, ix, iy + 30, sensorShape, 1, sensorDefaults.friction, sensorDefaults.restitution, true);
    b2WeldJointDef weld;
    weld.Initialize(box_, sensor_, box_->GetWorldCenter());
    weld_ = world.CreateJoint(&weld);
}

HeroReplica::~HeroReplica() {
    // Joints go first: DestroyBody also destroys the joints attached to a body, which would leave
    // these two pointers dangling.
    world_.DestroyJoint(revolute_);
    world_.DestroyJoint(weld_);
    world_.DestroyBody(wheel_);
    world_.DestroyBody(sensor_);
    world_.DestroyBody(box_);
}

// The contact list also holds pairs whose bounds merely overlap, hence the IsTouching test. The
// first touching contact decides, and a sensor-on-sensor pair such as water does not count as
// ground.
bool HeroReplica::groundSensorIsTouching() const {
    for (b2ContactEdge* e = sensor_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        return !(c->GetFixtureA()->IsSensor() && c->GetFixtureB()->IsSensor());
    }
    return false;
}

// The box's own ground sensor cannot trigger this, since welded bodies do not collide with each
// other by default.
bool HeroReplica::boxInWater() const {
    for (b2ContactEdge* e = box_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (c->IsTouching() && (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())) return true;
    }
    return false;
}

void HeroReplica::update() {
    b2Vec2 v = box_->GetLinearVelocity();
    bool onGround = groundSensorIsTouching();
    box_->ApplyForce(b2Vec2(0, float(AIR_G)), box_->GetWorldCenter(), true);
    if (!onGround) jumping_ = true;

    double vx = v.x, vy = v.y;
    // Choices here rest on the speed read at the start: at 8 the brake force is added and the
    // speed cut to 7.5, at 1.5 or exactly 2 it drops to 0.
    if (vx > 2) box_->ApplyForce(b2Vec2(float(-AUTO_STOP), 0), box_->GetWorldCenter(), true);
    else if (vx > 0) box_->SetLinearVelocity(b2Vec2(0, float(vy)));
    if (vx < -2) box_->ApplyForce(b2Vec2(float(AUTO_STOP), 0), box_->GetWorldCenter(), true);
    else if (vx < 0) box_->SetLinearVelocity(b2Vec2(0, float(vy)));
    if (vx > MAX_VEL_X) box_->SetLinearVelocity(b2Vec2(float(MAX_VEL_X), box_->GetLinearVelocity().y));
    if (vx < -MAX_VEL_X) box_->SetLinearVelocity(b2Vec2(float(-MAX_VEL_X), box_->GetLinearVelocity().y));

    jumpCounter_ = std::max(0, jumpCounter_ - 1);

    if (jumping_) {
        // In the air the frame is held: at 9 while rising, at 15 while falling. After a landing
        // from 15 it takes 11 updates to reach 26, where moveRight() drives again.
        if (!onGround && jumpFrame_ > 8 && vy < -0.5) jumpFrame_ = 8;
        if (jumpFrame_ > 14 && !onGround) jumpFrame_ = 14;
        jumpFrame_ = std::min(jumpFrame_ + 1, JUMP_FRAMES - 1);
    }
}

void HeroReplica::moveRight(bool right) {
    float sign = right ? 1.0f : -1.0f;
    if (jumping_) {
        if (groundSensorIsTouching()) {
            if (jumpFrame_ <= 25) return;
        } else {
            // update() leaves an airborne frame at 15 at most, so after the same step this weaker
            // push on the box is all that acts.
            box_->ApplyForce(b2Vec2(sign * float(AIR_CONTROL), 0), box_->GetWorldCenter(), true);
            if (jumpFrame_ < 27) return;
        }
    }
    wheel_->ApplyForce(b2Vec2(sign * float(MOVE), 0), wheel_->GetWorldCenter(), true);
    jumping_ = false;
}

bool HeroReplica::canJump(bool groundNeeded) {
    if (jumpCounter_ < 1) {
        // The cooldown restarts even if the ground check then fails, so up pressed alone in the
        // air also delays the next jump by 20 updates.
        jumpCounter_ = 20;
        return groundNeeded ? groundSensorIsTouching() : true;
    }
    return false;
}

void HeroReplica::jump(int direction) {
    b2Vec2 f(0, float(-JUMP_UP));
    if (direction > 0) f.Set(float(JUMP_SIDE_X), float(-JUMP_SIDE_Y));
    if (direction < 0) f.Set(float(-JUMP_SIDE_X), float(-JUMP_SIDE_Y));
    // The force lasts a single step, which is why it is so much larger than the walking force.
    wheel_->ApplyForce(f, wheel_->GetWorldCenter(), true);
    jumping_ = true;
    jumpFrame_ = 0;
}

void HeroReplica::steer(bool right, bool left, bool up) {
    bool sideways = right || left;
    if (sideways) {
        // Right wins when both side keys are held.
        bool toRight = right;
        if (up) {
            if (!groundSensorIsTouching()) moveRight(toRight);
            else if (canJump(false)) jump(toRight ? 1 : -1);
        } else {
            moveRight(toRight);
        }
    } else if (up) {
        if (canJump(true)) jump(0);
    }
    // Rotation lock of the wheel while no side key is held (the hero's stop()), which also
    // ends a finished jump animation.
    wheel_->SetFixedRotation(!sideways);
    if (!sideways && jumping_ && jumpFrame_ >= 27) jumping_ = false;
}

}  // namespace terrain_test
