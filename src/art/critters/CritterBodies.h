#pragma once

#include <string_view>
#include <vector>

#include "platform/Geometry.h"

// The bodies of the six critter kinds as their costumes are drawn around them: pixels at
// scale 1, relative to the spawn point, for a critter that is not mirrored (it faces left).
// Plain data, like the terrain's outlines: the art fits its pictures to it, and the game's
// critters may build their bodies from it.
namespace art::critters {

struct Body {
    enum class Shape { Circle, Box, Polygon };
    Shape shape;
    platform::Point centre;
    double radius = 0;                      // a circle
    double halfWidth = 0, halfHeight = 0;   // a box
    std::vector<platform::Point> vertices;  // a polygon, about the centre
};

struct CritterKind {
    std::string_view liveClip, knockedOutClip;
    std::vector<Body> bodies;
    // Where the costume's origin sits, relative to the spawn point: the body that carries the
    // costume (for the ram, 8 px below its main box).
    platform::Point costumeOrigin;
};

// Bear, polar bear, penguin, ram, beaver, fish.
const std::vector<CritterKind>& critterKinds();
// The kind that wears the clip, live or knocked out; null for any other name.
const CritterKind* findCritterKind(std::string_view clip);

// The bounding box of a kind's bodies in its costume's space.
platform::Rectangle costumeBounds(const CritterKind& kind);

}  // namespace art::critters
