#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace vlork {

// Builders of physics bodies from sizes and outlines in pixels, and time formatting.
// Every builder makes the body in the one world (PhysVals::world()), at angle 0, with the
// given fixture settings on each of its fixtures.
class UtilFunc {
public:
    // Whole pixels: real arguments are cut toward zero before the division by 30.
    static b2Body* createDynamicBox(double x, double y, double halfWidth, double halfHeight, b2FixtureDef& fixture);
    static b2Body* createDynamicCircle(double x, double y, double radius, b2FixtureDef& fixture);
    // Vertices in metres, relative to the body's origin, in the given order (at most 8).
    static b2Body* createDynamicPolygon(double x, double y, const std::vector<b2Vec2>& vertices, b2FixtureDef& fixture);
    // One polygon fixture per outline; outline points in pixels relative to the body's origin.
    static b2Body* createCompositeBoodyFromCoords(const std::vector<std::vector<platform::Point>>& outlines,
                                                  platform::Point position, b2FixtureDef& fixture, b2BodyType type);

    // "00:00", "mm:ss" or "hh:mm:ss"
    static std::string formatTime(double seconds);
};

}  // namespace vlork
