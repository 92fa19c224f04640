#pragma once

#include <array>

#include "game/actor/Actor.h"
#include "game/costume/VlorkMC_VectorAnimations.h"
#include "game/util/PhysicsWorld.h"

namespace vlork {

// The hero: a tall box (the actor's body), a wheel under it on a revolute joint and a thin
// sensor strip under the wheel on a weld joint. It walks by pushing at the wheel, steers in
// the air, brakes by itself, jumps with a cool-down, takes damage reduced by its clothing,
// is stunned the first time its hit points run out and knocked out the second time.
class VlorkActor : public Actor {
public:
    static constexpr double VLORK_DEFAULT_HP = 500;
    static constexpr int JUMP_DIRECTION_LEFT = -1;
    static constexpr int JUMP_DIRECTION_UP = 0;
    static constexpr int JUMP_DIRECTION_RIGHT = 1;
    static constexpr float WHEEL_ANGULAR_DAMPING = 20;
    static constexpr int JUMP_FORCE_APPLY_EVERY = 20;  // frames between jumps
    static constexpr double MAX_VEL_X = 7.5;           // m/s
    static constexpr double BRAKE_THRESHOLD = 2;       // m/s
    static constexpr double RISING_THRESHOLD = -0.5;   // m/s

    // Use Actor::create<VlorkActor>(main, container, x, y).
    VlorkActor(VlorkMain& game, platform::ContainerPtr container, double x, double y);

    void updateMore() override;
    void cleanUpBeforeRemoving() override;
    void applyDamage(double amount, double multiplier = 1) override;

    void moveRight();
    void moveLeft();
    void jump(int direction);
    bool canJump(bool needGround = false);
    void stop();
    bool groundSensorIsTouching() const;
    bool groundSensorIsTouchingTerrain() const;
    void deactivate();
    void activate();
    void startCautiousState();
    void stopCautiousState();
    void playNormalAnim();
    void updateSwag(const std::array<int, 4>& flags);

    b2Body* wheel() const { return wheel_; }
    b2Body* groundSensor() const { return sensor_; }
    VlorkMC_VectorAnimations* vlorkCostume() const;
    bool knockedOut() const { return knockedOut_; }
    bool stunned() const { return stunned_; }
    bool cautious() const { return cautious_; }
    double damageFactor() const { return damageFactor_; }
    int jumpCounter() const { return jumpCounter_; }
    int cautiousCountdown() const { return cautiousCountdown_; }

private:
    void move(int sign);
    void knockOut(int anim);
    void cautiousStep();
    void setSpecialAnim(int anim);
    // Which contact of the ground sensor decides: the first touching one with a fixture that
    // is not a sensor (a checkpoint or the water would otherwise read as "not on ground").
    const b2Contact* groundContact() const;
    int frameOf(const VectorAnimationPtr& anim) const;
    void applyAtBoxCentre(double fx, double fy);
    void applyAtWheel(double fx, double fy);

    VlorkMain& game_;
    b2Body* wheel_ = nullptr;
    b2Body* sensor_ = nullptr;
    ActorPtr sensorActor_;
    JointRef wheelJoint_;
    JointRef sensorJoint_;
    int jumpCounter_ = 0;
    bool knockedOut_ = false;
    bool stunned_ = false;
    bool cautious_ = false;
    double damageFactor_ = 1;
    int cautiousInterval_;
    int cautiousCountdown_;
};

using VlorkActorPtr = std::shared_ptr<VlorkActor>;

}  // namespace vlork
