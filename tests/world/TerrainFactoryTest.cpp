#include <gtest/gtest.h>

#include "WorldStandIns.h"
#include "art/ArtLibrary.h"
#include "game/actor/terrain/TerrainFactory.h"
#include "game/actor/terrain/TerrainInfo.h"
#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "platform/Bitmap.h"
#include "platform/MovieClip.h"
#include "platform/PlatformFixture.h"

using namespace vlork;

namespace {

// Members are built from top to bottom and destroyed in reverse, so the layer and the factory go
// before the physics world, and that before the platform. Pieces held by a test body are released
// earlier still, before TearDown runs.
struct TerrainFactoryTest : ::testing::Test {
    PlatformFixture platform;
    PhysicsWorld physics;
    std::unique_ptr<TerrainFactory> factory;
    platform::SpritePtr layer = std::make_shared<platform::Sprite>();

    void SetUp() override {
        world_test::registerStandInArt();
        world_test::useStandInTerrainArt();
        factory = world_test::standInFactory();
    }
    // The asset registry is shared by the whole process, so without this the plain slabs would
    // stay in place for later tests.
    void TearDown() override { art::registerAllArt(); }
    int bodies() { return physics.world().GetBodyCount(); }
};

// Box2D keeps a body's fixtures in a linked list and offers no count, so the list is walked.
int fixtureCount(const b2Body* body) {
    int n = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

}  // namespace

// The names come from static functions, so no factory, art or physics world is needed. Water shows
// that the art name is not just the outline name with "MC" added: "Water1" goes with
// "WaterAnim1MC". An id without a piece gives empty strings for both.
TEST(TerrainPieceNames, EveryIdNamesItsOutlineAndArtAndTheGapsNameNothing) {
    struct Case {
        int id;
        const char* body;
        const char* art;
    };
    const Case cases[] = {
        {TerrainInfo::TERRAIN_1, "Terrain1", "Terrain1MC"},    {TerrainInfo::TERRAIN_5, "Terrain5", "Terrain5MC"},
        {TerrainInfo::TERRAIN_7, "Terrain7", "Terrain7MC"},    {TerrainInfo::TERRAIN_31, "Terrain31", "Terrain31MC"},
        {TerrainInfo::TERRAIN_33, "Terrain33", "Terrain33MC"}, {TerrainInfo::TERRAIN_37, "Terrain37", "Terrain37MC"},
        {TerrainInfo::WATER_1, "Water1", "WaterAnim1MC"},      {TerrainInfo::TERRAIN_2, "", ""},
        {TerrainInfo::TERRAIN_6, "", ""},                      {TerrainInfo::TERRAIN_32, "", ""},
        {TerrainInfo::TERRAIN_38, "", ""},                     {TerrainInfo::TERRAIN_40, "", ""},
        {1000, "", ""},                                        {2002, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerrainFactory::bodyName(c.id), c.body) << c.id;
        EXPECT_EQ(TerrainFactory::artName(c.id), c.art) << c.id;
    }
}

TEST_F(TerrainFactoryTest, AnIdWithoutAPieceOrWithoutAnOutlineMakesNothing) {
    const int before = bodies();
    for (int id : {TerrainInfo::TERRAIN_6, TerrainInfo::TERRAIN_39, TerrainInfo::TERRAIN_5, 0}) {
        EXPECT_EQ(factory->createTerrainPiece(layer, 10, 10, id), nullptr) << id;
        EXPECT_FALSE(factory->knowsOutline(id));
    }
    // A refused id must leave nothing half made: no body in the world and no art in the layer.
    EXPECT_EQ(bodies(), before);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(TerrainFactoryTest, ATerrainPieceIsAStaticBodyAtItsPlacementWithItsArtInNoContainer) {
    // A fractional and negative placement shows that nothing is rounded to whole pixels or clamped
    // at zero: -300.5 / 30 is about -10.017 metres and 12.25 / 30 about 0.408.
    auto piece = factory->createTerrainPiece(nullptr, -300.5, 12.25, TerrainInfo::TERRAIN_3);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->type(), Actor::TYPE_TERRAIN);
    b2Body* body = piece->body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(Actor::fromBody(body), piece.get());
    EXPECT_FLOAT_EQ(body->GetPosition().x, float(-300.5 / 30));
    EXPECT_FLOAT_EQ(body->GetPosition().y, float(12.25 / 30));
    EXPECT_EQ(body->GetAngle(), 0);

    const auto& costume = piece->costume();
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->parent(), nullptr);
    EXPECT_NEAR(costume->x(), -300.5, 1e-3);
    EXPECT_NEAR(costume->y(), 12.25, 1e-3);
    // The art as one bitmap of the drawing's own size, as the only child of the costume.
    auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(costume.get());
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->numChildren(), 1);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(holder->getChildAt(0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData()->width(), 420);
    EXPECT_EQ(bitmap->bitmapData()->height(), 120);
    // The top byte is alpha. Point (10, 10) is inside the drawing but above the outline, so an
    // opaque pixel there comes from the art.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(10, 10) >> 24, 0xffu);
    EXPECT_TRUE(bitmap->smoothing());
    EXPECT_TRUE(bitmap->pixelSnapping());
}

TEST_F(TerrainFactoryTest, EachPlacementOfTheSameIdIsAPieceOfItsOwn) {
    auto a = factory->createTerrainPiece(nullptr, 0, 0, TerrainInfo::TERRAIN_4);
    auto b = factory->createTerrainPiece(nullptr, 300, 0, TerrainInfo::TERRAIN_4);
    ASSERT_TRUE(a && b);
    // Two placements of one id may not share a body or a costume, or moving or destroying one
    // would affect the other.
    EXPECT_NE(a->body(), b->body());
    EXPECT_NE(a->costume(), b->costume());
}

TEST_F(TerrainFactoryTest, WaterIsALoopingSensorClipInTheContainerThatStopsWhenDestroyed) {
    auto water = factory->createTerrainPiece(layer, 500, 675, TerrainInfo::WATER_1);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->type(), Actor::TYPE_WATER);
    ASSERT_EQ(fixtureCount(water->body()), 1);
    EXPECT_TRUE(water->body()->GetFixtureList()->IsSensor());
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(water->costume());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->parent(), layer.get());
    EXPECT_NEAR(clip->x(), 500, 1e-3);
    EXPECT_TRUE(clip->isPlaying());
    const int frame = clip->currentFrame();
    platform.frame();
    EXPECT_NE(clip->currentFrame(), frame);

    // The local clip pointer keeps the costume alive after the actor lets go of it, so its state
    // can still be read.
    water->destroy();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(TerrainFactoryTest, ABasinCollidesAndItsWaterStripDoesNotStopAFallingBox) {
    auto basin = factory->createTerrainPiece(nullptr, 0, 0, TerrainInfo::TERRAIN_37);
    auto water = factory->createTerrainPiece(layer, 40, 40, TerrainInfo::WATER_1);
    ASSERT_TRUE(basin && water);
    EXPECT_EQ(fixtureCount(basin->body()), 7);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    // x 300 is over the basin's floor and within the strip, which spans 124 to 519 once moved by
    // 40. The box starts above both and is 18 pixels wide, 0.3 metres to each side.
    bd.position.Set(300.f / 30, 0);
    b2Body* box = PhysVals::createBody(bd);
    b2PolygonShape shape;
    shape.SetAsBox(0.3f, 0.3f);
    box->CreateFixture(&shape, 1);
    // 120 steps of 1/30 second give the box 4 seconds to fall and settle.
    for (int i = 0; i < 120; ++i) physics.step(1.0 / 30, 10, 10);
    // Through the strip (y about 107 to 134) and onto the basin's floor (about 306 to 362).
    EXPECT_GT(box->GetPosition().y * 30, 250);
    // Pixel y grows downwards, so a box still above 362 was held by the floor instead of falling
    // on.
    EXPECT_LT(box->GetPosition().y * 30, 362);
}

// With the game's own table, every piece it outlines is built with its records' fixtures, in
// the records' order and with each record's values.
TEST(TerrainFactoryTable, EveryOutlinedPieceIsBuiltWithItsRecordsFixtures) {
    PlatformFixture platform;
    PhysicsWorld physics;
    world_test::registerStandInArt();
    TerrainFactory factory;
    // A record stands for a run of consecutive fixtures with equal values; polygons is the length
    // of that run.
    struct Record {
        float density, friction, restitution;
        int group, polygons;
    };
    struct Entry {
        int id;
        std::vector<Record> records;
    };
    // Shorthand for a piece with a single record in group 1. Pieces with several records or with
    // group 0 are written out in full.
    auto one = [](float d, float f, float r, int polygons) { return std::vector<Record>{{d, f, r, 1, polygons}}; };
    const std::vector<Entry> entries = {
        {1001, {{2, 0.9f, 0.1f, 1, 5}, {2, 0.8f, 0.1f, 1, 17}}},
        {1003, one(10, 0.8f, 0.1f, 16)}, {1004, one(10, 0.8f, 0.1f, 9)},  {1005, one(10, 0.9f, 0.1f, 8)},
        {1007, one(20, 0.9f, 0.1f, 18)}, {1008, one(2, 0.9f, 0.1f, 20)},  {1009, one(20, 0.8f, 0.1f, 10)},
        {1010, one(20, 0.7f, 0.1f, 22)}, {1011, one(20, 0.9f, 0.1f, 12)}, {1012, one(20, 0.8f, 0.1f, 11)},
        {1013, one(20, 0.8f, 0.1f, 13)}, {1014, one(20, 0.8f, 0.1f, 4)},  {1015, one(2, 0.9f, 0.1f, 13)},
        {1016, one(20, 0.8f, 0.1f, 15)}, {1017, one(20, 0.7f, 0.1f, 19)}, {1018, one(20, 0.7f, 0.1f, 15)},
        {1019, one(20, 0.9f, 0.1f, 17)}, {1020, one(20, 0.9f, 0.1f, 28)}, {1021, one(2, 0, 0, 20)},
        {1022, one(20, 0.8f, 0.1f, 14)}, {1023, one(8, 0.7f, 0.2f, 5)},   {1024, one(20, 0.8f, 0.1f, 33)},
        {1025, one(20, 0.9f, 0.1f, 9)},  {1026, one(20, 0.8f, 0.1f, 5)},  {1027, one(20, 0.8f, 0.1f, 9)},
        {1028, {{20, 0.8f, 0.1f, 1, 20}, {20, 0.8f, 0.1f, 1, 7}, {20, 0.8f, 0.1f, 1, 18}}},
        {1029, one(20, 0.8f, 0.1f, 12)}, {1030, one(20, 0.8f, 0.1f, 8)},  {1031, one(2, 0.8f, 0.1f, 19)},
        {1033, one(2, 0.7f, 0.2f, 5)},   {1034, one(20, 0.9f, 0.1f, 13)}, {1035, one(2, 0.8f, 0.1f, 12)},
        {1036, one(20, 0.8f, 0.1f, 13)}, {1037, {{2, 0, 0, 0, 7}}},       {2001, {{2, 0, 0, 0, 1}}},
    };
    int outlined = 0;
    for (const Entry& e : entries) {
        // Skipping keeps a missing outline from ending the test here; the count after the loop
        // catches it, since all 35 entries must have been outlined.
        if (!factory.knowsOutline(e.id)) continue;
        ++outlined;
        SCOPED_TRACE(TerrainFactory::bodyName(e.id));
        auto piece = factory.createTerrainPiece(nullptr, 0, 0, e.id);
        ASSERT_NE(piece, nullptr);
        // The engine lists the newest fixture first.
        std::vector<const b2Fixture*> fixtures;
        // Inserting at the front turns the list back into creation order, which the records are
        // compared in.
        for (const b2Fixture* f = piece->body()->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
        // Runs on across the records: for 1001 the first covers fixtures 0 to 4 with friction 0.9,
        // and the second starts at 5 with 0.8.
        std::size_t next = 0;
        for (const Record& r : e.records) {
            for (int i = 0; i < r.polygons && next < fixtures.size(); ++i, ++next) {
                const b2Fixture* f = fixtures[next];
                EXPECT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
                EXPECT_FLOAT_EQ(f->GetDensity(), r.density);
                EXPECT_FLOAT_EQ(f->GetFriction(), r.friction);
                EXPECT_FLOAT_EQ(f->GetRestitution(), r.restitution);
                EXPECT_EQ(f->GetFilterData().categoryBits, 1);
                EXPECT_EQ(f->GetFilterData().maskBits, 0xffff);
                // In Box2D two fixtures with the same positive group always collide, whatever
                // their masks say; group 0 leaves the decision to category and mask.
                EXPECT_EQ(f->GetFilterData().groupIndex, r.group);
                EXPECT_EQ(f->IsSensor(), e.id == TerrainInfo::WATER_1);
            }
        }
        EXPECT_EQ(fixtures.size(), next);
        EXPECT_EQ(piece->body()->GetType(), b2_staticBody);
        piece->destroy();
    }
    EXPECT_EQ(outlined, 35);
}
