#pragma once

#include <string_view>
#include <vector>

#include "platform/Geometry.h"

// The authored shapes of the terrain pieces: one or a few simple outlines per piece, in
// pixels of the piece's art (origin at its top-left, x right, y down). The art is drawn from
// them, and the body-shape table of the game is made from them (tools/terrain), so picture
// and collision cannot drift apart. Plain data: both the art and the game may read it.
namespace art::terrain {

enum class Surface { Rock, Ice, Snow };

struct Outline {
    std::vector<platform::Point> points;  // a simple polygon, whole or half pixels
    int record = 0;                       // the fixture record of the piece's table entry
    bool drawn = true;                    // false: collision only, outside the art
    Surface surface = Surface::Rock;
};

struct Silhouette {
    const char* name;  // the body name, "Terrain14"
    std::vector<Outline> outlines;
};

// Every terrain piece (Terrain1, 3..5, 7..31, 33..37), in that order. Terrain37's outline is
// the boundary of its given polygons.
const std::vector<Silhouette>& terrainSilhouettes();
const Silhouette* findSilhouette(std::string_view name);

}  // namespace art::terrain
