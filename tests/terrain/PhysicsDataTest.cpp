// The body-shape table and its body builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/pe/PhysicsData.h"

namespace {

// No test here steps the world, so the gravity has no effect; a fresh world lets each test count
// bodies from zero.
std::unique_ptr<b2World> newWorld() { return std::make_unique<b2World>(b2Vec2(0, 10)); }

TEST(PhysicsData, WaterStripIsTheGivenSensorPolygon) {
    vlork::PhysicsData table;
    // A missing entry is a null pointer, hence the fatal assertion before it is dereferenced.
    const auto* water = table.entry("Water1");
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->size(), 1u);
    const auto& rec = (*water)[0];
    EXPECT_TRUE(rec.isSensor);
    EXPECT_EQ(rec.groupIndex, 0);
    EXPECT_EQ(rec.shapeKind, "POLYGON");
    ASSERT_EQ(rec.polygons.size(), 1u);
    // Corners in pixels. The table holds metres at 30 px each, so they are divided in double and
    // rounded to float once before the comparison.
    const double px[4][2] = {{478, 94}, {84, 92}, {83.6666641235352, 67.3333282470703}, {479, 68.6666717529297}};
    ASSERT_EQ(rec.polygons[0].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rec.polygons[0][i].x, float(px[i][0] / 30));
        EXPECT_FLOAT_EQ(rec.polygons[0][i].y, float(px[i][1] / 30));
    }
}

TEST(PhysicsData, BasinIsSevenFrictionlessPolygons) {
    vlork::PhysicsData table;
    auto world = newWorld();
    b2Body* body = table.createBody("Terrain37", world.get(), b2_staticBody);
    ASSERT_NE(body, nullptr);
    int fixtures = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ++fixtures;
        // Table values must reach every fixture, since each polygon becomes a fixture with its own
        // friction, filter and sensor flag.
        EXPECT_EQ(f->GetFriction(), 0.0f);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
        EXPECT_FALSE(f->IsSensor());
    }
    EXPECT_EQ(fixtures, 7);
    // The builder leaves the body at the world's origin; moving it to a placement is up to the
    // caller.
    EXPECT_EQ(body->GetPosition(), b2Vec2(0, 0));
}

TEST(PhysicsData, NameWithoutEntryBuildsNothing) {
    vlork::PhysicsData table;
    auto world = newWorld();
    // The lookup is exact and case-sensitive: "terrain1" finds nothing although "Terrain1" exists.
    // The body count shows that a failed lookup does not leave an empty body behind.
    for (const char* name : {"Terrain6", "Terrain2", "Terrain32", "", "terrain1"}) {
        EXPECT_EQ(table.createBody(name, world.get(), b2_staticBody), nullptr) << name;
        EXPECT_EQ(world->GetBodyCount(), 0) << name;
    }
    // "Water1" does have an entry, so this null result comes from the missing world alone.
    EXPECT_EQ(table.createBody("Water1", nullptr, b2_staticBody), nullptr);
}

TEST(PhysicsData, BodyCarriesTypeAndUserData) {
    vlork::PhysicsData table;
    auto world = newWorld();
    // Only the address matters; the value is not read.
    int marker = 0;
    b2Body* body = table.createBody("Water1", world.get(), b2_staticBody, &marker);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(&marker));
    EXPECT_EQ(world->GetBodyCount(), 1);
}

}  // namespace

namespace {

// Every entry of the table as the game lists it.
namespace table_spec {

// The expected values of one record. Its polygons are given as a count, while their shapes are
// checked by rules and by the entry's bounds.
struct Rec {
    double density, friction, restitution;
    // Kept at 32 bits because the first record of Terrain1 holds 4294967295, which does not fit
    // the 16-bit mask of a Box2D filter.
    std::uint32_t mask;
    int group;
    bool sensor;
    int polygons;
};
struct Entry {
    const char* name;
    std::vector<Rec> records;
    // Bounds over all records of the entry, in whole pixels rounded outward. Water1 spans x 83.67
    // to 479 and y 67.33 to 94, which gives 83, 479, 67, 94.
    int minX, maxX, minY, maxY;
};

// The defaults suit the solid pieces. In Box2D two fixtures that share a positive group always
// collide, whatever their masks; Terrain37 and Water1 pass group 0, which leaves the decision to
// category and mask.
Rec r(double d, double f, double rest, int polygons, std::uint32_t mask = 65535, int group = 1, bool sensor = false) {
    return {d, f, rest, mask, group, sensor, polygons};
}

// The order of records within an entry matters, as the fixtures of a built body are matched to
// them in turn. The order of the entries does not, since they are looked up by name.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> e = {
        {"Terrain1", {r(2, 0.9, 0.1, 5, 4294967295u), r(2, 0.8, 0.1, 17)}, 187, 1953, 19, 676},
        {"Terrain3", {r(10, 0.8, 0.1, 16)}, 4, 423, 21, 399},
        {"Terrain4", {r(10, 0.8, 0.1, 9)}, 2, 199, 3, 255},
        {"Terrain5", {r(10, 0.9, 0.1, 8)}, 32, 647, 2, 296},
        {"Terrain7", {r(20, 0.9, 0.1, 18)}, 3, 628, 47, 474},
        {"Terrain8", {r(2, 0.9, 0.1, 20)}, 17, 632, 130, 563},
        {"Terrain9", {r(20, 0.8, 0.1, 10)}, 22, 270, 41, 496},
        {"Terrain10", {r(20, 0.7, 0.1, 22)}, 3, 1531, 6, 454},
        {"Terrain11", {r(20, 0.9, 0.1, 12)}, 6, 1040, 83, 515},
        {"Terrain12", {r(20, 0.8, 0.1, 11)}, 4, 481, 6, 472},
        {"Terrain13", {r(20, 0.8, 0.1, 13)}, 0, 483, 6, 473},
        {"Terrain14", {r(20, 0.8, 0.1, 4)}, 2, 156, 15, 183},
        {"Terrain15", {r(2, 0.9, 0.1, 13)}, 23, 1319, -135, 395},
        {"Terrain16", {r(20, 0.8, 0.1, 15)}, 18, 1753, 2, 877},
        {"Terrain17", {r(20, 0.7, 0.1, 19)}, 1, 875, 3, 519},
        {"Terrain18", {r(20, 0.7, 0.1, 15)}, 1, 746, 24, 275},
        {"Terrain19", {r(20, 0.9, 0.1, 17)}, 10, 556, 11, 295},
        {"Terrain20", {r(20, 0.9, 0.1, 28)}, -1, 1184, 45, 754},
        {"Terrain21", {r(2, 0, 0, 20)}, 43, 307, 14, 620},
        {"Terrain22", {r(20, 0.8, 0.1, 14)}, 5, 224, 18, 411},
        {"Terrain23", {r(8, 0.7, 0.2, 5)}, 1, 59, 2, 97},
        {"Terrain24", {r(20, 0.8, 0.1, 33)}, 47, 1326, 116, 1136},
        {"Terrain25", {r(20, 0.9, 0.1, 9)}, 6, 350, 19, 320},
        {"Terrain26", {r(20, 0.8, 0.1, 5)}, 17, 296, 40, 413},
        {"Terrain27", {r(20, 0.8, 0.1, 9)}, 5, 281, 24, 442},
        {"Terrain28", {r(20, 0.8, 0.1, 20), r(20, 0.8, 0.1, 7), r(20, 0.8, 0.1, 18)}, 8, 1303, 4, 891},
        {"Terrain29", {r(20, 0.8, 0.1, 12)}, 6, 357, 4, 158},
        {"Terrain30", {r(20, 0.8, 0.1, 8)}, 1, 363, 37, 275},
        {"Terrain31", {r(2, 0.8, 0.1, 19)}, 6, 626, 4, 395},
        {"Terrain33", {r(2, 0.7, 0.2, 5)}, 6, 59, 1, 112},
        {"Terrain34", {r(20, 0.9, 0.1, 13)}, 3, 432, 21, 437},
        {"Terrain35", {r(2, 0.8, 0.1, 12)}, 3, 456, 18, 442},
        {"Terrain36", {r(20, 0.8, 0.1, 13)}, 5, 457, 9, 434},
        {"Terrain37", {r(2, 0, 0, 7, 65535, 0)}, 13, 677, 53, 362},
        {"Water1", {r(2, 0, 0, 1, 65535, 0, true)}, 83, 479, 67, 94},
    };
    return e;
}

}  // namespace table_spec

// Signed area over (x right, y down) in square pixels; positive is the engine's winding.
double shoelace(const std::vector<b2Vec2>& p) {
    // The square (0,0), (10,0), (10,10), (0,10) in pixels sums to 200 and returns 100; listed the
    // other way round it gives -100.
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % p.size()];
        s += double(a.x) * 30 * double(b.y) * 30 - double(b.x) * 30 * double(a.y) * 30;
    }
    return s / 2;
}

bool convex(const std::vector<b2Vec2>& p) {
    // Each corner must turn the same way as a positive shoelace area. At (10,0) of a 10 px square
    // the cross product is 10 * 10 - 0 * 0 = 100. Zero fails too, so a vertex on a straight edge
    // or a repeated neighbour is refused.
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The size is added before subtracting 1, so that index 0 wraps to the last vertex instead
        // of underflowing.
        const b2Vec2& a = p[(i + p.size() - 1) % p.size()];
        const b2Vec2& b = p[i];
        const b2Vec2& c = p[(i + 1) % p.size()];
        double cross = double(b.x - a.x) * double(c.y - b.y) - double(b.y - a.y) * double(c.x - b.x);
        if (cross <= 0) return false;
    }
    return true;
}

TEST(PhysicsData, EveryEntryIsTheTablesEntry) {
    vlork::PhysicsData table;
    // Equal sizes, together with finding every expected name below, rule out extra entries in the
    // table.
    EXPECT_EQ(table.entries().size(), table_spec::entries().size());
    // Indexed by vertex count, so it needs slots up to 8.
    int census[9] = {};
    int polygons = 0;
    for (const auto& want : table_spec::entries()) {
        SCOPED_TRACE(want.name);
        const auto* got = table.entry(want.name);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->size(), want.records.size());
        // The bounds start inside out, so that the first vertex sets all four.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (std::size_t i = 0; i < want.records.size(); ++i) {
            const auto& g = (*got)[i];
            const auto& w = want.records[i];
            EXPECT_DOUBLE_EQ(g.density, w.density);
            EXPECT_DOUBLE_EQ(g.friction, w.friction);
            EXPECT_DOUBLE_EQ(g.restitution, w.restitution);
            EXPECT_EQ(g.categoryBits, 1u);
            EXPECT_EQ(g.maskBits, w.mask);
            EXPECT_EQ(g.groupIndex, w.group);
            EXPECT_EQ(g.isSensor, w.sensor);
            EXPECT_EQ(g.shapeKind, "POLYGON");
            EXPECT_EQ(int(g.polygons.size()), w.polygons);
            for (const auto& poly : g.polygons) {
                ++polygons;
                ASSERT_GE(poly.size(), 3u);
                // Eight is Box2D's usual limit for a polygon. This must stay fatal and ahead of
                // the census, whose index it keeps in range.
                ASSERT_LE(poly.size(), 8u);
                ++census[poly.size()];
                EXPECT_GT(shoelace(poly), 0);
                EXPECT_TRUE(convex(poly));
                // Every pair is compared, not just neighbours, because Box2D merges equal points
                // and the polygon would lose a vertex.
                for (std::size_t a = 0; a < poly.size(); ++a)
                    for (std::size_t b = a + 1; b < poly.size(); ++b) EXPECT_FALSE(poly[a] == poly[b]);
                // The engine takes the hull of what it is given; it must keep every vertex.
                b2PolygonShape shape;
                shape.Set(poly.data(), int32(poly.size()));
                EXPECT_EQ(shape.m_count, int32(poly.size()));
                for (auto& v : poly) {
                    minX = std::min(minX, double(v.x) * 30), maxX = std::max(maxX, double(v.x) * 30);
                    minY = std::min(minY, double(v.y) * 30), maxY = std::max(maxY, double(v.y) * 30);
                }
            }
        }
        // Whole pixels, rounded outward; the metres are single precision.
        EXPECT_EQ(int(std::floor(minX + 1e-3)), want.minX);
        // The margin absorbs float error: 479 px stored in metres may come back as 479.00001,
        // which a bare ceil would turn into 480.
        EXPECT_EQ(int(std::ceil(maxX - 1e-3)), want.maxX);
        EXPECT_EQ(int(std::floor(minY + 1e-3)), want.minY);
        EXPECT_EQ(int(std::ceil(maxY - 1e-3)), want.maxY);
    }
    // The census below adds up to the same total: 135 + 166 + 98 + 53 + 33 + 17 = 502. A changed
    // outline usually means updating both.
    EXPECT_EQ(polygons, 502);
    const int wantCensus[9] = {0, 0, 0, 135, 166, 98, 53, 33, 17};
    for (int n = 3; n <= 8; ++n) EXPECT_EQ(census[n], wantCensus[n]) << n << " vertices";
}

TEST(PhysicsData, BodiesCarryTheirRecordsValues) {
    vlork::PhysicsData table;
    auto world = newWorld();
    for (const auto& want : table_spec::entries()) {
        SCOPED_TRACE(want.name);
        b2Body* body = table.createBody(want.name, world.get(), b2_staticBody);
        ASSERT_NE(body, nullptr);
        // Box2D keeps fixtures newest first.
        std::vector<b2Fixture*> fixtures;
        // Inserting at the front restores the order of creation, which is the order of records and
        // their polygons.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
        // Runs on across the records. For Terrain1, fixtures 0 to 4 belong to the first record
        // with friction 0.9 and 5 to 21 to the second with 0.8.
        std::size_t k = 0;
        for (const auto& rec : want.records)
            for (int i = 0; i < rec.polygons; ++i, ++k) {
                // Fatal, as the next line would read past the end if the body had too few
                // fixtures.
                ASSERT_LT(k, fixtures.size());
                b2Fixture* f = fixtures[k];
                EXPECT_FLOAT_EQ(f->GetDensity(), float(rec.density));
                EXPECT_FLOAT_EQ(f->GetFriction(), float(rec.friction));
                EXPECT_FLOAT_EQ(f->GetRestitution(), float(rec.restitution));
                EXPECT_EQ(f->GetFilterData().categoryBits, 1);
                EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);  // the 32-bit all-ones mask as well
                EXPECT_EQ(f->GetFilterData().groupIndex, rec.group);
                EXPECT_EQ(f->IsSensor(), rec.sensor);
                EXPECT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
            }
        // Catches surplus fixtures, which the loop above would not reach.
        EXPECT_EQ(k, fixtures.size());
        // Static bodies: the densities give no mass.
        EXPECT_EQ(body->GetMass(), 0.0f);
    }
    // All bodies were built in one world, so a stray extra body from any entry shows up here.
    EXPECT_EQ(world->GetBodyCount(), int(table_spec::entries().size()));
}

}  // namespace
