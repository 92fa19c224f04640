// The geometry of the terrain table tool: outline checks and convex partitions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/pe/TerrainTableBuilder.h"

namespace tt = vlork::terrain_table;

namespace {

// Adds signed areas on purpose: a piece wound the other way would subtract from the sum, so
// comparing the total with a positive area also checks the winding of the pieces.
double totalArea(const std::vector<tt::Poly>& polys) {
    double a = 0;
    for (auto& p : polys) a += tt::signedArea(p);
    return a;
}

TEST(TerrainTableBuilder, OutlineChecksNameTheFault) {
    struct Case {
        tt::Poly outline;
        const char* fault;  // part of the message, or "" for a good outline
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, ""},
        {{{0, 0}, {10, 0}}, "fewer than 3"},
        {{{0, 0}, {10, 0}, {10, 10}, {10, 0}, {0, 10}}, "repeats"},
        {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, "line of its neighbours"},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, "cross"},
        {{{0, 0}, {10, 0}, {10, 10}, {5, -3}, {0, 10}}, "cross"},
    };
    for (auto& c : cases) {
        std::string why = tt::checkOutline(c.outline);
        // A good outline needs its own exact comparison, because searching for an empty string
        // succeeds in any message.
        if (std::string(c.fault).empty()) EXPECT_EQ(why, "");
        else EXPECT_NE(why.find(c.fault), std::string::npos) << why;
    }
}

TEST(TerrainTableBuilder, PartitionsAreConvexAndCoverTheOutline) {
    // A comb: deep notches force many pieces. Given clockwise on screen and anticlockwise.
    tt::Poly comb = {{0, 0}, {20, 0}, {20, 60}, {40, 60}, {40, 0}, {60, 0}, {60, 60}, {80, 60}, {80, 0},
                     {100, 0}, {100, 100}, {0, 100}};
    // The same shape wound the other way, since the partition must work for either direction.
    tt::Poly reversed(comb.rbegin(), comb.rend());
    tt::Poly island = {{2, 30}, {40, 15.5}, {90, 12}, {150, 18}, {156, 40}, {120, 90}, {80, 183}, {60, 120},
                       {20, 80}};
    for (const tt::Poly* outline : {&comb, &reversed, &island}) {
        double area = std::abs(tt::signedArea(*outline));
        // Every trial value has to give a valid partition; whether two trials differ is not
        // tested.
        for (unsigned trial : {0u, 1u, 7u, 31u}) {
            auto parts = tt::decomposeConvex(*outline, trial);
            ASSERT_FALSE(parts.empty());
            for (auto& p : parts) EXPECT_TRUE(tt::isStrictlyConvex(p));
            EXPECT_NEAR(totalArea(parts), area, 1e-9);
        }
    }
    // An outline that is already convex must stay in one piece.
    EXPECT_EQ(tt::decomposeConvex({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0).size(), 1u);
}

TEST(TerrainTableBuilder, RecordsGetExactlyTheirPolygonCount) {
    // The last number asks for nine polygons. The 200 by 50 rectangle below is convex and could be
    // a single piece, so the builder has to split it further without losing any of its 10000
    // square pixels.
    tt::EntrySpec def{"Probe", {{20, 0.8, 0.1, 1, 65535, 1, false, 9}}, {}};
    auto source = [](const std::string&) {
        return std::vector<tt::SourceOutline>{{{{0, 0}, {200, 0}, {200, 50}, {0, 50}}, 0}};
    };
    tt::BuildResult r = tt::buildTable({def}, source);
    ASSERT_EQ(r.entries.size(), 1u);
    const auto& polys = r.entries[0].records[0].polygons;
    EXPECT_EQ(polys.size(), 9u);
    for (auto& p : polys) EXPECT_TRUE(tt::isStrictlyConvex(p));
    EXPECT_NEAR(totalArea(polys), 200 * 50, 1e-9);

    // The opposite case: a notched outline can't be one convex polygon, so a count of 1 has to be
    // reported as an error.
    def.records[0].polygons = 1;
    auto comb = [](const std::string&) {
        return std::vector<tt::SourceOutline>{
            {{{0, 0}, {20, 0}, {20, 60}, {40, 60}, {40, 0}, {60, 0}, {60, 100}, {0, 100}}, 0}};
    };
    r = tt::buildTable({def}, comb);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("needs"), std::string::npos) << r.errors[0];
}

TEST(TerrainTableBuilder, SnapsToHalfPixels) {
    // Each coordinate goes to the nearest multiple of 0.5: 2.74 becomes 2.5 and -0.3 becomes -0.5.
    // Halves are exact in binary, so plain equality is enough below.
    tt::Poly p = tt::snapToHalfPixels({{1.2, 2.74}, {-0.3, 7.9}});
    EXPECT_EQ(p[0], (tt::Pt{1, 2.5}));
    EXPECT_EQ(p[1], (tt::Pt{-0.5, 8}));
}

TEST(TerrainTableBuilder, CommittedTableIsWhatTheSilhouettesMake) {
    tt::BuildResult built = tt::buildCommittedTable();
    for (auto& e : built.errors) ADD_FAILURE() << e;
    // Binary mode keeps line endings as they are, for a comparison byte by byte.
    std::ifstream in(std::string(VLORK_SOURCE_DIR) + "/src/game/pe/PhysicsDataTable.cpp", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream committed;
    committed << in.rdbuf();
    // Comparing inside EXPECT_TRUE keeps a failure from printing both sources in full.
    EXPECT_TRUE(committed.str() == tt::writeTableSource(built.entries))
        << "src/game/pe/PhysicsDataTable.cpp is out of date: run vlork-terrain-table on it";
    EXPECT_EQ(tt::censusOf(built.entries), tt::targetCensus());
}

}  // namespace
