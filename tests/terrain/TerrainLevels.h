#pragma once

#include <string>
#include <vector>

namespace terrain_test {

// What the terrain of a level has to serve: its placements, start, checkpoints, fixed
// critter spawn points and items. A local copy of the level data until the level manager
// lands; `levelLayouts()` is the one place to switch to the real descriptions.
struct Placement {
    int id;  // 1001..1037 terrain, 2001 water
    double x, y;
};

enum CheckpointKind { CP_WIN = 1, CP_DEFENSE = 2, CP_INFO = 3, CP_TRIGGER = 4, CP_PATH_BUILD = 5,
                      CP_SPECIAL = 123467 };

struct Checkpoint {
    int kind;
    double x, y;
};

enum CritterKind { BEAR = 1001, FISH = 1002, RAM = 1004, PENGUIN = 1005, BEAVER = 1006, POLAR_BEAR = 1008 };

struct Spawn {
    int kind;
    double x, y;
    double scale = 1;
    bool mirrored = false;
};

enum Material { WOOD = 100, STONE = 101, ICE = 102 };
enum ShapeKind { SQUARE = 200, BOARD = 201, TRIANGLE = 202, CIRCLE = 203 };

struct Item {
    int material, shape;
    double scale;
};

struct LevelLayout {
    int number;
    double width, height;  // terrain bitmap
    double startX, startY;
    std::vector<Placement> terrain;
    std::vector<Checkpoint> checkpoints;
    std::vector<Spawn> spawns;  // fixed spawn points of scripts and spawners
    std::vector<Item> items;
};

// The 25 levels, by level number (index 0 is level 1).
const std::vector<LevelLayout>& levelLayouts();
const LevelLayout& levelLayout(int number);

// Body name of a piece id: "Terrain14", "Water1", or "" for an id that names no piece.
std::string bodyNameOf(int id);

}  // namespace terrain_test
