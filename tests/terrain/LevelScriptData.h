#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

// What the level scripts will add to the 25 levels once they are written: the fixed spawn
// points of their critters and their camera zooms, copied from the level descriptions. The
// terrain must already serve them. Everything else about a level (placements, start,
// checkpoints) is read from the game's own level manager.
namespace terrain_test {

enum CritterKind { BEAR = 1001, FISH = 1002, RAM = 1004, PENGUIN = 1005, BEAVER = 1006, POLAR_BEAR = 1008 };

struct CritterSpawn {
    int kind;
    double x, y;
    double scale = 1;
    bool mirrored = false;
};

// The fixed spawn points of level n's scripts and spawners (waves placed relative to the
// hero are left out).
const std::vector<CritterSpawn>& critterSpawns(int level);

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

// Level n's zooms in the order of play. Level 1's start zoom is the game's own and is not
// repeated here.
const std::vector<ScriptedZoom>& scriptedZooms(int level);

}  // namespace terrain_test
