#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace vlork {
class VlorkMain;
}

// What the level scripts add to a level: the fixed spawn points of their critters and their
// camera zooms, which the terrain must serve. They are read from the game's own level
// description (its scripts, and the rounds of the spawners they start); a level whose scripts
// are not written yet keeps copies taken from its level data until they are.
namespace terrain_test {

enum CritterKind { BEAR = 1001, FISH = 1002, RAM = 1004, PENGUIN = 1005, BEAVER = 1006, POLAR_BEAR = 1008 };

struct CritterSpawn {
    int kind;
    double x, y;
    double scale = 1;
    bool mirrored = false;
};

// The fixed spawn points of the scripts and spawners of the level the game has built (waves
// placed beside the hero are left out).
std::vector<CritterSpawn> critterSpawns(const vlork::VlorkMain& game);

// One body of a critter: its shape (metres, around its own centre) and where that centre
// lies, in pixels.
struct PlacedShape {
    std::unique_ptr<b2Shape> shape;
    b2Vec2 centre;
};

// The bodies a critter kind builds around its spawn point, at whole pixels as the body
// builders take them (the beaver's outline is not rounded).
std::vector<PlacedShape> critterShapes(const CritterSpawn& spawn);

// A zoom of the camera that a level's script starts: at the level start, or when the hero
// touches the checkpoint of that kind at (x, y).
struct ScriptedZoom {
    static constexpr int AT_START = 0;
    int checkpointKind;
    double x, y;
    double factor, offsetX, offsetY;
};

// The zooms of the level the game has built, in the order of its scripts.
std::vector<ScriptedZoom> scriptedZooms(const vlork::VlorkMain& game);
// Whether the game's own scripts make those zooms; otherwise they are copies, which a test
// has to make itself.
bool levelIsScripted(const vlork::VlorkMain& game);

}  // namespace terrain_test
