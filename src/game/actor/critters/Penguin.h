#pragma once

#include <optional>

#include "game/actor/critters/Critter.h"
#include "game/util/PhysicsWorld.h"

namespace vlork {

// The tobogganing penguin: a light box (the actor body) beside a small wheel that it slides
// on, pushed along by its spawn velocity. Both bodies carry it for the contact rules.
class Penguin : public Critter {
public:
    // Faster than this to the left, it is no longer pushed.
    static constexpr double PUSH_SPEED_LIMIT = -10;

    Penguin(platform::ContainerPtr container, double x, double y, double scale = 1, bool mirrored = false);
    ~Penguin() override { forgetFurtherBody(wheel_); }

    void setVelocity(b2Vec2 v) override;
    void applyDamage(double amount, double multiplier = 1) override;

    b2Body* wheel() const { return wheel_; }
    const std::optional<b2Vec2>& push() const { return push_; }

protected:
    void drive() override;
    void destroyFurtherBodies() override;
    bool poofSounds() const override { return knockedOut(); }

private:
    struct Bodies {
        b2Body* box;
        b2Body* wheel;
    };
    static Bodies build(double x, double y, double scale, bool mirrored);
    Penguin(platform::ContainerPtr container, Bodies bodies, double scale);

    b2Body* wheel_;
    JointRef joint_;
    std::optional<b2Vec2> push_;
};

}  // namespace vlork
