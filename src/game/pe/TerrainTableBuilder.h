#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The core of the terrain table tool (tools/terrain): turns the authored terrain silhouettes
// into the literal body-shape table that the game compiles. Lives in the game library so
// that a test can check the committed table against what the silhouettes make.
namespace vlork::terrain_table {

struct Pt {
    double x = 0, y = 0;
    bool operator==(const Pt&) const = default;
};
using Poly = std::vector<Pt>;

struct RecordSpec {
    double density, friction, restitution;
    std::uint32_t categoryBits, maskBits;
    std::int32_t groupIndex;
    bool isSensor;
    int polygons;  // how many convex polygons the record holds
};

struct EntrySpec {
    std::string name;
    std::vector<RecordSpec> records;
    // Outlines that are part of the table as they stand (per record); empty: made from the
    // entry's silhouettes.
    std::vector<std::vector<Poly>> given;
};

// The 35 entries of the table in table order, with their fixture values and counts.
const std::vector<EntrySpec>& entrySpecs();

// A silhouette outline of an entry and the record it belongs to.
struct SourceOutline {
    Poly points;
    int record = 0;
};
using OutlineSource = std::function<std::vector<SourceOutline>(const std::string& name)>;
// The outlines of the committed silhouettes (src/art/terrain).
std::vector<SourceOutline> silhouetteOutlines(const std::string& name);

struct BuiltRecord {
    RecordSpec def;
    std::vector<Poly> polygons;
};
struct BuiltEntry {
    std::string name;
    std::vector<BuiltRecord> records;
};

// Count of polygons with 3..8 vertices, index 0 being triangles.
using Census = std::array<int, 6>;
// The census that the whole table should reach, given outlines included.
Census targetCensus();
Census censusOf(const std::vector<BuiltEntry>& entries);

struct BuildResult {
    std::vector<BuiltEntry> entries;
    std::vector<std::string> errors;  // empty when every entry could be built
};
BuildResult buildTable(const std::vector<EntrySpec>& defs, const OutlineSource& outlines);
BuildResult buildCommittedTable();

// The source text of PhysicsDataTable.cpp for a built table.
std::string writeTableSource(const std::vector<BuiltEntry>& entries);

// --- the geometry, exposed for the tool's checks and tests ---

// Rounds every coordinate to the nearest half pixel.
Poly snapToHalfPixels(const Poly& p);
// Why the outline cannot be used (too few points, repeated or collinear points, crossing
// edges, no area), or "" when it is a simple polygon.
std::string checkOutline(const Poly& p);
// Shoelace sum over (x right, y down); positive for the winding the engine needs.
double signedArea(const Poly& p);
// Strictly convex with the positive winding, 3..8 vertices, no repeated vertex.
bool isStrictlyConvex(const Poly& p);
// A partition of a simple outline (half pixels, either winding) into strictly convex
// polygons of at most 8 vertices, with the positive winding, using only the outline's own
// vertices. `trial` picks one of many such partitions; trial 0 is always the same.
std::vector<Poly> decomposeConvex(const Poly& outline, unsigned trial);

}  // namespace vlork::terrain_table
