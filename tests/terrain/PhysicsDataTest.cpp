// The body-shape table and its body builder.
#include <gtest/gtest.h>

#include <memory>

#include "game/pe/PhysicsData.h"

namespace {

std::unique_ptr<b2World> newWorld() { return std::make_unique<b2World>(b2Vec2(0, 10)); }

TEST(PhysicsData, WaterStripIsTheGivenSensorPolygon) {
    vlork::PhysicsData table;
    const auto* water = table.entry("Water1");
    ASSERT_NE(water, nullptr);
    ASSERT_EQ(water->size(), 1u);
    const auto& rec = (*water)[0];
    EXPECT_TRUE(rec.isSensor);
    EXPECT_EQ(rec.groupIndex, 0);
    EXPECT_EQ(rec.shapeKind, "POLYGON");
    ASSERT_EQ(rec.polygons.size(), 1u);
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
        EXPECT_EQ(f->GetFriction(), 0.0f);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
        EXPECT_FALSE(f->IsSensor());
    }
    EXPECT_EQ(fixtures, 7);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0, 0));
}

TEST(PhysicsData, NameWithoutEntryBuildsNothing) {
    vlork::PhysicsData table;
    auto world = newWorld();
    for (const char* name : {"Terrain6", "Terrain2", "Terrain32", "", "terrain1"}) {
        EXPECT_EQ(table.createBody(name, world.get(), b2_staticBody), nullptr) << name;
        EXPECT_EQ(world->GetBodyCount(), 0) << name;
    }
    EXPECT_EQ(table.createBody("Water1", nullptr, b2_staticBody), nullptr);
}

TEST(PhysicsData, BodyCarriesTypeAndUserData) {
    vlork::PhysicsData table;
    auto world = newWorld();
    int marker = 0;
    b2Body* body = table.createBody("Water1", world.get(), b2_staticBody, &marker);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(&marker));
    EXPECT_EQ(world->GetBodyCount(), 1);
}

}  // namespace
