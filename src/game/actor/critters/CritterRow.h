#pragma once

#include <cstdint>

#include "game/actor/critters/CritterInfo.h"

namespace vlork {

// A row of a critter table, written as the level data give it: kind, place and scale, then
// only the fields the row sets (velocity in metres per second, torque, rotation in degrees,
// angular velocity in radians per second, a mirrored costume, lifetime in frames).
class CritterRow : public CritterInfo {
public:
    CritterRow(std::int32_t kind, double x, double y, double scale = 1) : CritterInfo(kind, x, y, scale) {}
    CritterRow& moving(float vx, float vy) {
        setVelocity(b2Vec2(vx, vy));
        return *this;
    }
    CritterRow& torque(double t) {
        setTorqueForce(t);
        return *this;
    }
    CritterRow& turned(double degrees) {
        setRotation(degrees);
        return *this;
    }
    CritterRow& spinning(double radiansPerSecond) {
        setAngularVelocity(radiansPerSecond);
        return *this;
    }
    CritterRow& mirrored() {
        setMirroredCostume(true);
        return *this;
    }
    CritterRow& living(std::int32_t frames) {
        setFrameCounter(frames);
        return *this;
    }
};

}  // namespace vlork
