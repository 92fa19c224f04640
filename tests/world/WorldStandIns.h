#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/actor/terrain/TerrainFactory.h"
#include "platform/Geometry.h"

// Stand-ins for what the world pieces need from elsewhere: a small body-shape table and
// plain art for the backgrounds, checkpoints, water and the stand-in terrain pieces.
namespace world_test {

struct StandInEntry {
    std::string name;
    bool sensor;
    std::vector<std::vector<platform::Point>> polygons;  // pixels from the piece's origin
};

// "Terrain3" and "Terrain4" (plain slabs), "Water1" and "Terrain37" (their given outlines).
const std::vector<StandInEntry>& standInEntries();
vlork::TerrainFactory::BodyShapes standInShapes();
std::unique_ptr<vlork::TerrainFactory> standInFactory();

// Registers plain art under every name the world pieces create that nobody registered yet.
// A checkpoint's art is a coloured square; the info totem has its glow and totem children,
// the win stone its background child.
void registerStandInArt();
// Plain slabs of one colour each for "Terrain3MC" and "Terrain4MC", in place of their art, so
// that a picture shows which piece lies over which. `art::registerAllArt()` puts the art back.
void useStandInTerrainArt();


}  // namespace world_test
