#pragma once

#include "game/actor/critters/Critter.h"
#include "game/util/PhysicsWorld.h"

namespace vlork {

// The charging ram: a cart of a main box on two wheels with its head welded on in front.
// The front wheel drives, the rear one helps with a quarter of the torque; only the head (the
// actor body) carries the ram, so only the head hits and is hit.
class Ram : public Critter {
public:
    static constexpr double COSTUME_DROP = 8;  // the costume sits this far below the main box

    Ram(platform::ContainerPtr container, double x, double y, double scale = 1, bool mirrored = false);

    void updateMyLook() override;
    void setVelocity(b2Vec2 v) override;
    void setTorqueForce(double v) override;
    void applyDamage(double amount, double multiplier = 1) override;

    b2Body* mainBox() const { return mainBox_; }
    b2Body* frontWheel() const { return frontWheel_; }
    b2Body* rearWheel() const { return rearWheel_; }
    double quarterTorque() const { return quarterTorque_; }

protected:
    void drive() override;
    void destroyFurtherBodies() override;

private:
    struct Bodies {
        b2Body* mainBox;
        b2Body* frontWheel;
        b2Body* rearWheel;
        b2Body* head;
    };
    static Bodies build(double x, double y, double scale, bool mirrored);
    Ram(platform::ContainerPtr container, Bodies bodies, double scale, bool mirrored);

    b2Body* mainBox_;
    b2Body* frontWheel_;
    b2Body* rearWheel_;
    JointRef frontJoint_, rearJoint_, headWeld_;
    double quarterTorque_ = 0;
    bool mirrored_;
};

}  // namespace vlork
