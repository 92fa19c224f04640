// Written by vlork-terrain-table (tools/terrain) from the terrain silhouettes in
// src/art/terrain/TerrainSilhouettes.cpp. Do not edit: change the silhouettes and run
//   build/tools/terrain/vlork-terrain-table src/game/pe/PhysicsDataTable.cpp
#include "game/pe/PhysicsDataTable.h"

namespace vlork::physics_table {

// {vertex count, {x, y} in pixels}
const Polygon POLYGONS[] = {
    // Terrain37
    {5, {{86, 162}, {13, 151}, {14, 91}, {58, 54}, {125, 81}}},
    {5, {{546, 236}, {560, 208}, {677, 110}, {662, 215}, {588, 274}}},
    {5, {{677, 110}, {560, 208}, {561, 67}, {631, 53}, {668, 62}}},
    {5, {{86, 162}, {252, 347}, {256, 362}, {122, 261}, {13, 151}}},
    {4, {{546, 236}, {378, 339}, {377, 331}, {560, 208}}},
    {4, {{252, 347}, {314, 306}, {317, 315}, {256, 362}}},
    {4, {{377, 331}, {378, 339}, {317, 315}, {314, 306}}},
    // Water1
    {4, {{478, 94}, {84, 92}, {83.6666641235352, 67.3333282470703}, {479, 68.6666717529297}}},
};

// density, friction, restitution, category, mask, group, sensor, shape kind, first polygon,
// polygon count
const Record RECORDS[] = {
    {2, 0, 0, 1u, 65535u, 0, false, "POLYGON", 0, 7},  // Terrain37
    {2, 0, 0, 1u, 65535u, 0, true, "POLYGON", 7, 1},  // Water1
};

const Entry ENTRIES[] = {
    {"Terrain37", 0, 1},
    {"Water1", 1, 1},
};

const std::size_t ENTRY_COUNT = sizeof(ENTRIES) / sizeof(ENTRIES[0]);

}  // namespace vlork::physics_table
