/*
 * Checks the body builders, the time formatter, the random ranges and the time step. The builders
 * take pixels and the world works in metres at 30 pixels each, so expected values are divided by
 * 30, or shapes multiplied back. A PhysicsWorld must exist before a builder is called, because the
 * body is created in the current world. Boxes and circles cut their arguments to whole pixels,
 * while composite bodies keep fractions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/Randomizer.h"
#include "game/manager/TimeManager.h"
#include "game/util/UtilFunc.h"

using namespace vlork;

namespace {

// Bounds of the polygon's own vertices (an AABB would add Box2D's skin).
b2AABB fixtureBox(const b2Body* body) {
    // The cast is unchecked: the body must have a fixture, and the first one must be a polygon.
    // The result is in metres, relative to the body.
    auto* poly = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    b2AABB box{poly->m_vertices[0], poly->m_vertices[0]};
    for (int i = 1; i < poly->m_count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, poly->m_vertices[i]);
        box.upperBound = b2Max(box.upperBound, poly->m_vertices[i]);
    }
    return box;
}

}  // namespace

TEST(UtilFunc, BoxOfHalfSizes14And30Is28By60Pixels) {
    PhysicsWorld pw;
    b2FixtureDef fd;
    fd.density = 50;
    fd.friction = 0.5f;
    fd.restitution = 0.2f;
    b2Body* body = UtilFunc::createDynamicBox(300, 90, 14, 30, fd);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 3.0f);
    EXPECT_EQ(body->GetAngle(), 0.0f);
    b2AABB box = fixtureBox(body);
    // The size arguments are half extents, so 14 and 30 give a full 28 by 60.
    EXPECT_NEAR((box.upperBound.x - box.lowerBound.x) * 30.0, 28.0, 1e-4);
    EXPECT_NEAR((box.upperBound.y - box.lowerBound.y) * 30.0, 60.0, 1e-4);
    const b2Fixture* f = body->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetDensity(), 50.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.2f);
    // The caller's definition never points at the builder's shape, which is gone by now.
    EXPECT_EQ(fd.shape, nullptr);
}

TEST(UtilFunc, WholePixelArgumentsAreCutTowardZero) {
    PhysicsWorld pw;
    b2FixtureDef fd;
    // Cutting differs from rounding down for negatives: -12.5 becomes -12, not -13. The half sizes
    // 34.5 and 10.9 become 34 and 10, hence 68 by 20.
    b2Body* box = UtilFunc::createDynamicBox(12.5, -12.5, 34.5, 10.9, fd);
    // The body stores floats, so the expected value is rounded to float too before the strict
    // comparison.
    EXPECT_DOUBLE_EQ(box->GetPosition().x, float(12.0 / 30));
    EXPECT_DOUBLE_EQ(box->GetPosition().y, float(-12.0 / 30));
    b2AABB bb = fixtureBox(box);
    EXPECT_NEAR((bb.upperBound.x - bb.lowerBound.x) * 30.0, 68.0, 1e-4);
    EXPECT_NEAR((bb.upperBound.y - bb.lowerBound.y) * 30.0, 20.0, 1e-4);

    b2Body* circle = UtilFunc::createDynamicCircle(-45.9, 60.2, 16.7, fd);
    EXPECT_DOUBLE_EQ(circle->GetPosition().x, float(-45.0 / 30));
    EXPECT_DOUBLE_EQ(circle->GetPosition().y, float(60.0 / 30));
    EXPECT_FLOAT_EQ(circle->GetFixtureList()->GetShape()->m_radius, float(16.0 / 30));
}

TEST(UtilFunc, PolygonKeepsTheGivenVertexOrder) {
    PhysicsWorld pw;
    b2FixtureDef fd;
    // Counter-clockwise in Box2D's sense, starting at a corner Box2D would not start at.
    std::vector<b2Vec2> v = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // The position is in pixels, but the vertices are already in metres and go in undivided.
    // Box2D's own hull building would reorder them to start at (1, -1).
    b2Body* body = UtilFunc::createDynamicPolygon(30, 60, v, fd);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 2.0f);
    auto* shape = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    ASSERT_EQ(shape->m_count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(shape->m_vertices[i].x, v[std::size_t(i)].x);
        EXPECT_FLOAT_EQ(shape->m_vertices[i].y, v[std::size_t(i)].y);
    }
    // Normals still point outward: a point just outside each edge is outside.
    EXPECT_FALSE(shape->TestPoint(b2Transform(b2Vec2(0, 0), b2Rot(0)), b2Vec2(0, 1.01f)));
    // The inside point matters as well: with normals turned inward it would count as outside.
    EXPECT_TRUE(shape->TestPoint(b2Transform(b2Vec2(0, 0), b2Rot(0)), b2Vec2(0, 0.99f)));
}

TEST(UtilFunc, CompositeBodyHasOneFixturePerOutlineAndSkipsBadOnes) {
    PhysicsWorld pw;
    b2FixtureDef fd;
    fd.friction = 0.7f;
    std::vector<std::vector<platform::Point>> outlines = {
        {{0, 0}, {60, 0}, {60, 30}, {0, 30}},
        {{60, 0}, {90, 0}, {60, 30}},
        {{0, 0}, {30, 0}},                     // too few points
        {{0, 0}, {30, 0}, {60, 0}},            // no area
    };
    b2Body* body = UtilFunc::createCompositeBoodyFromCoords(outlines, {15.5, 45}, fd, b2_staticBody);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_DOUBLE_EQ(body->GetPosition().x, float(15.5 / 30));  // reals, not cut
    int count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ++count;
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.7f);
    }
    // Of the four outlines, the two-point one and the one on a straight line add nothing, without
    // spoiling the others.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(fd.shape, nullptr);
}

TEST(UtilFunc, DegenerateSizesMakeABodyWithoutAFixture) {
    PhysicsWorld pw;
    b2FixtureDef fd;
    // A half width of 0.5 is cut to 0, which leaves no area. The body is still returned, so a
    // caller cannot take a non-null body as proof of a fixture.
    b2Body* box = UtilFunc::createDynamicBox(0, 0, 0.5, 10, fd);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFixtureList(), nullptr);
    // Nine points exceed Box2D's default limit of 8, and since they all coincide they span no area
    // either.
    std::vector<b2Vec2> many(9, b2Vec2(0, 0));
    EXPECT_EQ(UtilFunc::createDynamicPolygon(0, 0, many, fd)->GetFixtureList(), nullptr);
}

TEST(UtilFunc, FormatTime) {
    const std::pair<double, const char*> cases[] = {
        {-5, "00:00"},   {0, "00:00"},     {0.9, "00:00"},       {1, "00:01"},        {13, "00:13"},
        {59, "00:59"},   {60, "01:00"},    {65, "01:05"},        {100, "01:40"},      {119, "01:59"},
        {3599, "59:59"}, {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"}, {NAN, "00:00"},
    };
    // Fractions are dropped, and negative or NaN input gives zero. Hours appear only from 3600 on
    // and may outgrow two digits: 360000 / 3600 = 100.
    for (auto& [seconds, text] : cases) EXPECT_EQ(UtilFunc::formatTime(seconds), text) << seconds;
}

TEST(Randomizer, RangesAndSeeding) {
    Randomizer::seed(7);
    int counts[2] = {0, 0};
    bool aboveTop = false;
    for (int i = 0; i < 4000; ++i) {
        int r = Randomizer::randIntInRange(0, 1);
        ASSERT_TRUE(r == 0 || r == 1);
        ++counts[r];
        EXPECT_EQ(Randomizer::randIntInRange(5, 5), 5);
        int c = Randomizer::randIntInRange(160, 240);
        ASSERT_GE(c, 160);
        ASSERT_LE(c, 240);
        // The real-valued range runs past its upper bound by up to one, so 700.5 is a valid
        // result; the integer range above stops at its bound.
        double d = Randomizer::randNumberInRange(500, 700);
        ASSERT_GE(d, 500.0);
        ASSERT_LT(d, 701.0);
        aboveTop = aboveTop || d > 700;
    }
    // Around 2000 of 4000 draws are expected, with a standard deviation near 32, so 200 is a wide
    // margin. The fixed seed makes the outcome repeatable.
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_TRUE(aboveTop);

    Randomizer::seed(42);
    double a = Randomizer::random();
    Randomizer::seed(42);
    EXPECT_EQ(Randomizer::random(), a);
}

TEST(TimeManager, StepsAThirtiethOfASecond) {
    TimeManager tm;
    EXPECT_EQ(tm.rate(), 30);
    // Written with 1.0 because the integer division 1 / 30 would be 0.
    EXPECT_DOUBLE_EQ(tm.getTimeStep(), 1.0 / 30);
}
