// vlork-terrain-table [--allow-missing] FILE
// Checks every terrain silhouette, partitions it into the convex polygons of the body-shape
// table and writes the table's source to FILE (src/game/pe/PhysicsDataTable.cpp).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "game/pe/TerrainTableBuilder.h"

namespace tt = vlork::terrain_table;

// Runs in one pass: parse arguments, build the table in memory, optionally filter its entries,
// write the source, then print polygon counts beside the target ones. The exit status is 2 without
// a path and 1 on build errors or a failed write; a census mismatch is only printed.
int main(int argc, char** argv) {
    bool allowMissing = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--allow-missing") == 0) allowMissing = true;
        else path = argv[i];
    }
    if (!path) {
        std::fprintf(stderr, "usage: vlork-terrain-table [--allow-missing] FILE\n");
        return 2;
    }
    tt::BuildResult result = tt::buildCommittedTable();
    for (auto& e : result.errors) std::fprintf(stderr, "vlork-terrain-table: %s\n", e.c_str());
    // Returning before the output is opened leaves an existing table file untouched.
    if (!result.errors.empty() && !allowMissing) return 1;
    if (allowMissing) {
        // Keep only the entries whose every record was built.
        std::vector<tt::BuiltEntry> complete;
        for (auto& e : result.entries) {
            bool ok = true;
            // One short record drops its whole entry: 2 polygons built where the definition says 3
            // clears ok for good.
            for (auto& r : e.records) ok = ok && int(r.polygons.size()) == r.def.polygons;
            if (ok) complete.push_back(e);
        }
        result.entries = complete;
    }
    // Binary mode keeps line endings identical across platforms.
    std::ofstream out(path, std::ios::binary);
    out << tt::writeTableSource(result.entries);
    if (!out) {
        std::fprintf(stderr, "vlork-terrain-table: cannot write %s\n", path);
        return 1;
    }
    tt::Census got = tt::censusOf(result.entries), want = tt::targetCensus();
    std::printf("%zu entries written to %s\npolygons by vertex count 3..8: ", result.entries.size(), path);
    // Slot i counts polygons with i + 3 vertices, so slot 0 is triangles.
    for (int i = 0; i < 6; ++i) std::printf("%d%s", got[i], i < 5 ? " " : "");
    std::printf(" (table census ");
    for (int i = 0; i < 6; ++i) std::printf("%d%s", want[i], i < 5 ? " " : ")\n");
    return 0;
}
