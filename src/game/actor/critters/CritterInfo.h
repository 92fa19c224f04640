#pragma once

#include <cstdint>
#include <optional>

#include <box2d/box2d.h>

namespace vlork {

// The spawn description of one critter, handed to the critter factory by a level script or
// a spawner. The optional fields stay unset unless given; the factory applies each only
// when it is set and means something (see GameContentHelper::addEnemyCritter).
class CritterInfo {
public:
    static constexpr std::int32_t HEDGEHOG = 1000;
    static constexpr std::int32_t BEAR = 1001;
    static constexpr std::int32_t FISH = 1002;
    static constexpr std::int32_t BIRD = 1003;
    static constexpr std::int32_t RAM = 1004;
    static constexpr std::int32_t PENGUIN = 1005;
    static constexpr std::int32_t BEAVER = 1006;
    static constexpr std::int32_t TURTLE = 1007;
    static constexpr std::int32_t POLAR_BEAR = 1008;

    CritterInfo(std::int32_t type, double x, double y, double scale = 1) : type_(type), x_(x), y_(y), scale_(scale) {}

    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    double x() const { return x_; }
    void setX(double v) { x_ = v; }
    double y() const { return y_; }
    void setY(double v) { y_ = v; }
    double scale() const { return scale_; }
    void setScale(double v) { scale_ = v; }
    // Metres per second.
    const std::optional<b2Vec2>& velocity() const { return velocity_; }
    void setVelocity(std::optional<b2Vec2> v) { velocity_ = v; }
    const std::optional<double>& linearDamping() const { return linearDamping_; }
    void setLinearDamping(std::optional<double> v) { linearDamping_ = v; }
    const std::optional<double>& torqueForce() const { return torqueForce_; }
    void setTorqueForce(std::optional<double> v) { torqueForce_ = v; }
    // Radians per second.
    const std::optional<double>& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(std::optional<double> v) { angularVelocity_ = v; }
    const std::optional<double>& angularDamping() const { return angularDamping_; }
    void setAngularDamping(std::optional<double> v) { angularDamping_ = v; }
    // Degrees.
    const std::optional<double>& rotation() const { return rotation_; }
    void setRotation(std::optional<double> v) { rotation_ = v; }
    bool mirroredCostume() const { return mirroredCostume_; }
    void setMirroredCostume(bool v) { mirroredCostume_ = v; }
    // Lifetime in frames; 0 or less leaves the critter's own.
    std::int32_t frameCounter() const { return frameCounter_; }
    void setFrameCounter(std::int32_t v) { frameCounter_ = v; }

private:
    std::int32_t type_;
    double x_, y_;
    double scale_;
    std::optional<b2Vec2> velocity_;
    std::optional<double> linearDamping_, torqueForce_, angularVelocity_, angularDamping_, rotation_;
    bool mirroredCostume_ = false;
    std::int32_t frameCounter_ = 0;
};

}  // namespace vlork
