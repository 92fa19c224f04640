#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>

#include "game/actor/Actor.h"
#include "game/actor/critters/CritterInfo.h"
#include "platform/Timer.h"

namespace vlork {

// Base of the six critter kinds: counts the lifetime down, leaves when fallen out of the
// world, is knocked out at its first damaging contact (score pop-up, score, knocked-out
// costume, a filter that lets live critters through, removal after a short random delay)
// and leaves a poof behind. Only the critter factory makes critters.
class Critter : public Actor {
public:
    static constexpr std::int32_t DEFAULT_FRAME_COUNTER = 400;
    static constexpr int KNOCK_OUT_MIN_MS = 500;
    static constexpr int KNOCK_OUT_MAX_MS = 700;

    // What a kind makes in its constructor, before the base is built.
    struct Look {
        platform::DisplayObjectPtr live;
        platform::DisplayObjectPtr knockedOut;
    };
    // Both costumes of a kind, scaled and cached; an empty clip stands in for missing art so
    // that the critter still plays (and keeps its scale for the contact rules).
    static Look makeLook(const std::string& liveClip, const std::string& knockedOutClip, double scale);
    // The fixture settings of a live critter: it meets live critters, terrain, blocks and the hero.
    static b2FixtureDef liveFixture(double density, double friction, double restitution);
    static void setKnockedOutFilter(b2Body* body);
    // A dynamic circle centred on (x, y), in pixels.
    static b2Body* makeBall(double x, double y, double radius, b2FixtureDef fixture);

    // `container` must be the game content container, two levels below the game object.
    Critter(platform::ContainerPtr container, b2Body* body, Look look, std::int32_t kind);
    ~Critter() override;

    void updateMore() override;
    void applyDamage(double amount, double multiplier = 1) override;
    // The poof, then the kind's further bodies, then the poof sound where the kind has one.
    void cleanUpBeforeRemoving() final;

    virtual void setVelocity(b2Vec2 v);
    void setLinearDamping(double v);
    void setAngularVelocity(double v);
    void setAngularDamping(double v);
    void setRotation(double degrees);
    bool mirroredCostume() const { return mirroredCostume_; }
    void setMirroredCostume(bool v);
    double torqueForce() const { return torqueForce_; }
    virtual void setTorqueForce(double v) { torqueForce_ = v; }
    std::int32_t frameCounter() const { return frameCounter_; }
    void setFrameCounter(std::int32_t v) { frameCounter_ = v; }

    bool knockedOut() const { return knockedOut_; }
    // The spawn scale: the costume's vertical scale, never mirrored.
    double scale() const;
    const platform::DisplayObjectPtr& hurtCostume() const { return hurtCostume_; }

protected:
    // The kind's push, run each update while the critter is live.
    virtual void drive() {}
    virtual void destroyFurtherBodies() {}
    // Whether the poof sound plays when the critter goes.
    virtual bool poofSounds() const { return true; }
    // The bears' drive: the torque on the ball, a positive one rolling it to the right.
    void rollByTorque();
    // Makes another body of the critter carry it for the contact rules.
    void carryOn(b2Body* body);
    // Destroys a further body, which no longer carries the critter.
    static void destroyFurtherBody(b2Body*& body);
    // For a critter dropped without destroy(): a further body still in the world must not
    // point at it any more.
    static void forgetFurtherBody(b2Body*& body);

private:
    std::int32_t frameCounter_ = DEFAULT_FRAME_COUNTER;
    double torqueForce_ = 0;
    platform::DisplayObjectPtr hurtCostume_;
    bool mirroredCostume_ = false;
    bool knockedOut_ = false;
    platform::TimerPtr removalTimer_;
};

using CritterPtr = std::shared_ptr<Critter>;

}  // namespace vlork
