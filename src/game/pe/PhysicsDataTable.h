#pragma once

#include <cstddef>
#include <cstdint>

// The literal body-shape table, in pixels of each piece's art (origin at its top-left,
// x right, y down). PhysicsDataTable.cpp is written by tools/terrain (vlork-terrain-table)
// from the terrain silhouettes; PhysicsData converts it to metres once.
namespace vlork::physics_table {

struct Vertex {
    double x, y;
};

struct Polygon {
    int count;  // 3..8
    Vertex v[8];
};

struct Record {
    double density, friction, restitution;
    std::uint32_t categoryBits, maskBits;
    std::int32_t groupIndex;
    bool isSensor;
    const char* shapeKind;
    std::size_t firstPolygon, polygonCount;  // into POLYGONS
};

struct Entry {
    const char* name;
    std::size_t firstRecord, recordCount;  // into RECORDS
};

extern const Polygon POLYGONS[];
extern const Record RECORDS[];
extern const Entry ENTRIES[];
extern const std::size_t ENTRY_COUNT;

}  // namespace vlork::physics_table
