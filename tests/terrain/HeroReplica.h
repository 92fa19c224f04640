#pragma once

#include <box2d/box2d.h>

namespace terrain_test {

// A stand-in for the hero until the real VlorkActor lands: the same three bodies, joints,
// forces, per-frame braking and key steering, without costume, sound or damage. The jump
// animation is modelled only as far as it gates walking after a landing.
// Switch the tests to VlorkActor once it exists; keep this only if the real one cannot be
// built without a game object.
class HeroReplica {
public:
    // The hero's start point in pixels (whole pixels, as the body builders take them).
    HeroReplica(b2World& world, double x, double y);
    ~HeroReplica();
    HeroReplica(const HeroReplica&) = delete;
    HeroReplica& operator=(const HeroReplica&) = delete;

    // One game frame: world step(s) are the caller's; this is the update and the steering
    // that follow the step (frame loop steps 7 and 15).
    void update();
    void steer(bool right, bool left, bool up);

    bool groundSensorIsTouching() const;
    // The box touches a sensor: in the levels only water strips are sensors.
    bool boxInWater() const;

    b2Body* box() const { return box_; }
    b2Body* wheel() const { return wheel_; }
    b2Body* sensor() const { return sensor_; }
    // Centre of the box in pixels.
    double x() const { return box_->GetPosition().x * 30.0; }
    double y() const { return box_->GetPosition().y * 30.0; }

    static constexpr double MOVE = 5400 * 1.4;
    static constexpr double AIR_CONTROL = 3334 * 2;
    static constexpr double AUTO_STOP = 1400 * 3;
    static constexpr double AIR_G = 2000;
    static constexpr double JUMP_UP = 73334;
    static constexpr double JUMP_SIDE_X = 16000;
    static constexpr double JUMP_SIDE_Y = 70000;
    static constexpr double MAX_VEL_X = 7.5;

private:
    void moveRight(bool right);
    bool canJump(bool groundNeeded);
    void jump(int direction);

    b2World& world_;
    b2Body* box_ = nullptr;
    b2Body* wheel_ = nullptr;
    b2Body* sensor_ = nullptr;
    b2Joint* revolute_ = nullptr;
    b2Joint* weld_ = nullptr;
    int jumpCounter_ = 0;
    bool jumping_ = false;  // the JUMP animation is the current one
    int jumpFrame_ = 0;
};

}  // namespace terrain_test
