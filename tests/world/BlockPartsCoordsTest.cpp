/*
 * Checks the break-up outlines that BlockPartsCoords reads from its twelve documents, one per
 * material and shape. Each row of tables() holds the figures one document must give, and the
 * parameterised tests run over the rows: first on the outlines as read, then on the convex pieces
 * cut from them, handed to Box2D at 30 pixels to the metre. The plain tests cover the parsing, the
 * choice of document and a real body built from a concave part. Coordinates are pixels around the
 * body's origin, with y down.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "game/actor/item/ItemInfo.h"
#include "game/pe/BlockPartsCoords.h"

using vlork::BlockPartsCoords;
using vlork::ItemInfo;
using Outline = BlockPartsCoords::Outline;

namespace {

// The area between each edge and the x axis, added up: positive for corners that run
// clockwise on screen (y down).
double area(const Outline& p) {
    // The square (0,0), (2,0), (2,2), (0,2) gives s = -8 and so an area of 4. With j starting on
    // the last corner, the closing edge is counted too.
    double s = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += (p[i].x - p[j].x) * (p[i].y + p[j].y);
    return -s / 2;
}

// The turn at corner i: positive where a positive outline is convex.
double turn(const Outline& p, std::size_t i) {
    // Adding n before taking one away keeps the unsigned index from wrapping at corner 0. The
    // result is the cross product of the edges into and out of the corner, so a corner on a
    // straight edge gives 0 and passes neither the convex nor the reflex check.
    const std::size_t n = p.size();
    const auto& a = p[(i + n - 1) % n];
    const auto& b = p[i];
    const auto& c = p[(i + 1) % n];
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

struct Table {
    const char* name;
    const char* document;
    std::vector<std::size_t> corners;  // per part
    double xFrom, xTo, yFrom, yTo;
    double area;       // over the body's area, to two decimals
    double bodyArea;
    std::map<std::size_t, std::size_t> reflex;  // part -> corner, both from 1
};

const double BOARD16 = 280 * 16, BOARD14 = 280 * 14, TRIANGLE = 80 * 58 / 2.0, SQUARE = 60 * 60,
             CIRCLE = std::numbers::pi * 30 * 30;

const std::vector<Table>& tables() {
    static const std::vector<Table> t = {
        {"WOOD_BOARD", BlockPartsCoords::WOOD_BOARD, {4, 4, 4, 4, 4}, -140, 140, -7, 7, 0.81, BOARD16, {}},
        {"ICE_BOARD", BlockPartsCoords::ICE_BOARD, {4, 4, 4, 4, 4}, -140, 140, -7, 6.5, 0.94, BOARD14, {}},
        {"STONE_BOARD", BlockPartsCoords::STONE_BOARD, {4, 4, 4, 4, 4}, -140, 140, -6, 7, 0.93, BOARD14, {}},
        {"WOOD_TRIANGLE", BlockPartsCoords::WOOD_TRIANGLE, {3, 5, 3, 6}, -42, 42, -42, 19, 1.01, TRIANGLE, {{4, 3}}},
        {"ICE_TRIANGLE", BlockPartsCoords::ICE_TRIANGLE, {4, 5, 6, 4}, -42, 42, -43, 19, 1.14, TRIANGLE, {}},
        {"STONE_TRIANGLE", BlockPartsCoords::STONE_TRIANGLE, {4, 4, 5, 5, 4}, -42, 42, -42, 20, 1.05, TRIANGLE, {}},
        {"WOOD_SQUARE", BlockPartsCoords::WOOD_SQUARE, {4, 4, 4, 3}, -29, 29, -29, 29, 0.87, SQUARE, {}},
        {"ICE_SQUARE", BlockPartsCoords::ICE_SQUARE, {5, 4, 5, 4}, -29, 29, -29, 29, 0.93, SQUARE, {{3, 3}}},
        {"STONE_SQUARE", BlockPartsCoords::STONE_SQUARE, {5, 3, 4, 5, 4}, -29, 29, -29, 29, 0.93, SQUARE, {}},
        {"WOOD_CIRCLE", BlockPartsCoords::WOOD_CIRCLE, {4, 5, 6, 6, 6}, -29.5, 30, -29.5, 29.5, 0.80, CIRCLE, {}},
        {"ICE_CIRCLE", BlockPartsCoords::ICE_CIRCLE, {7, 6, 6, 4}, -29, 30, -29, 28, 0.94, CIRCLE, {}},
        {"STONE_CIRCLE", BlockPartsCoords::STONE_CIRCLE, {6, 5, 4, 8, 5}, -29, 30, -30, 28.5, 0.88, CIRCLE, {{4, 4}}},
    };
    return t;
}

// GoogleTest finds this through the argument's namespace, so it must stay beside Table; without it
// a failing row would be printed as raw bytes.
void PrintTo(const Table& t, std::ostream* os) { *os << t.name; }

class BlockPartsTable : public ::testing::TestWithParam<Table> {};

TEST_P(BlockPartsTable, MeetsItsCountsExtentsAreaWindingAndConvexity) {
    const Table& t = GetParam();
    const auto& parts = BlockPartsCoords::outlines(t.document);
    // The count must hold before the loop, which uses k to index t.corners as well.
    ASSERT_EQ(parts.size(), t.corners.size());
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9, total = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Outline& p = parts[k];
        SCOPED_TRACE("part " + std::to_string(k + 1));
        EXPECT_EQ(p.size(), t.corners[k]);
        EXPECT_GE(p.size(), 3u);
        EXPECT_LE(p.size(), std::size_t(b2_maxPolygonVertices));
        EXPECT_GT(area(p), 0) << "corners must run clockwise on screen";
        total += area(p);
        for (std::size_t i = 0; i < p.size(); ++i) {
            xMin = std::min(xMin, p[i].x), xMax = std::max(xMax, p[i].x);
            yMin = std::min(yMin, p[i].y), yMax = std::max(yMax, p[i].y);
            auto reflex = t.reflex.find(k + 1);
            // k and i count from 0, the table from 1: WOOD_TRIANGLE's {4, 3} is met at k = 3, i =
            // 2.
            if (reflex != t.reflex.end() && reflex->second == i + 1) EXPECT_LT(turn(p, i), 0) << "corner " << i + 1;
            else EXPECT_GT(turn(p, i), 0) << "corner " << i + 1;
        }
    }
    EXPECT_EQ(xMin, t.xFrom);
    EXPECT_EQ(xMax, t.xTo);
    EXPECT_EQ(yMin, t.yFrom);
    EXPECT_EQ(yMax, t.yTo);
    // Both sides are rounded to hundredths, so an expected 0.81 accepts ratios from 0.805 up to
    // just under 0.815.
    EXPECT_EQ(std::lround(total / t.bodyArea * 100), std::lround(t.area * 100)) << total / t.bodyArea;
}

// Box2D's Set silently takes the convex hull of what it is given, so a piece that is not
// convex, or has a corner on a straight edge, would lose corners without a word.
TEST_P(BlockPartsTable, EveryConvexPieceReachesTheEngineWholeAndThePiecesCoverTheOutline) {
    const Table& t = GetParam();
    const auto& parts = BlockPartsCoords::outlines(t.document);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE("part " + std::to_string(k + 1));
        const auto pieces = BlockPartsCoords::convexPieces(parts[k]);
        EXPECT_EQ(pieces.size(), t.reflex.count(k + 1) ? 2u : 1u);
        double covered = 0;
        for (const Outline& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            ASSERT_LE(piece.size(), std::size_t(b2_maxPolygonVertices));
            EXPECT_GT(area(piece), 0);
            for (std::size_t i = 0; i < piece.size(); ++i) EXPECT_GT(turn(piece, i), 0);
            std::vector<b2Vec2> v;
            for (const auto& q : piece) v.push_back({float(q.x / 30), float(q.y / 30)});
            b2PolygonShape shape;
            shape.Set(v.data(), int(v.size()));
            ASSERT_EQ(shape.m_count, int(v.size()));
            // Set may start the hull at another corner, so the corners are looked up in any order.
            // Exact equality works because Set copies the floats it is given.
            for (const b2Vec2& corner : v)
                EXPECT_TRUE(std::any_of(shape.m_vertices, shape.m_vertices + shape.m_count,
                                        [&](const b2Vec2& s) { return s.x == corner.x && s.y == corner.y; }));
            covered += area(piece);
        }
        // The cut may neither add nor lose area. The sums are all in double, so the tolerance can
        // be this tight.
        EXPECT_NEAR(covered, area(parts[k]), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(TwelveKinds, BlockPartsTable, ::testing::ValuesIn(tables()),
                         [](const ::testing::TestParamInfo<Table>& p) { return std::string(p.param.name); });

TEST(BlockPartsCoords, FiftyFiveOutlinesOfTwoHundredFiftyCornersParsedOnce) {
    std::size_t outlines = 0, corners = 0;
    for (const Table& t : tables()) {
        const auto& parts = BlockPartsCoords::outlines(t.document);
        // The same address on both calls shows that outlines returns a reference to a stored
        // result instead of parsing into a new one.
        EXPECT_EQ(&parts, &BlockPartsCoords::outlines(t.document)) << t.name;
        outlines += parts.size();
        for (const auto& p : parts) corners += p.size();
    }
    EXPECT_EQ(outlines, 55u);
    EXPECT_EQ(corners, 250u);
}

TEST(BlockPartsCoords, DecimalCornersAreReadExactly) {
    const auto& board = BlockPartsCoords::outlines(BlockPartsCoords::WOOD_BOARD);
    ASSERT_EQ(board.size(), 5u);
    // -97.8 has no exact binary form, so equality needs the reader to arrive at the same nearest
    // double as the literal; a detour through float would give about -97.800003.
    const Outline expected{{-140, -6.5}, {-97.8, -7}, {-112, 6}, {-140, 6}};
    ASSERT_EQ(board[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(board[0][i].x, expected[i].x) << i;
        EXPECT_EQ(board[0][i].y, expected[i].y) << i;
    }
    // The next piece meets the first along the slanted break.
    EXPECT_EQ(board[1].front().x, -97.8);
    EXPECT_EQ(board[1].front().y, -7);
    EXPECT_EQ(board[1].back().x, -112);
    EXPECT_EQ(board[1].back().y, 6);
}

TEST(BlockPartsCoords, ACommentedOutCornerIsNotRead) {
    // Makes sure the document still holds a commented-out corner, without which the count of 6
    // would prove nothing.
    EXPECT_NE(std::string(BlockPartsCoords::ICE_CIRCLE).find("<!-- <vertex>"), std::string::npos);
    const auto& circle = BlockPartsCoords::outlines(BlockPartsCoords::ICE_CIRCLE);
    ASSERT_EQ(circle.size(), 4u);
    EXPECT_EQ(circle[2].size(), 6u);
}

TEST(BlockPartsCoords, DocumentOfEachMaterialAndShapeAndNoneForOtherCodes) {
    using B = BlockPartsCoords;
    const std::int32_t W = ItemInfo::MATERIAL_TYPE_WOOD, I = ItemInfo::MATERIAL_TYPE_ICE,
                       S = ItemInfo::MATERIAL_TYPE_STONE;
    // These compare addresses: documentOf hands back the constant itself, and nullptr for a
    // material or shape code it does not know.
    EXPECT_EQ(B::documentOf(W, ItemInfo::SHAPE_TYPE_BOARD), B::WOOD_BOARD);
    EXPECT_EQ(B::documentOf(I, ItemInfo::SHAPE_TYPE_TRIANGLE), B::ICE_TRIANGLE);
    EXPECT_EQ(B::documentOf(S, ItemInfo::SHAPE_TYPE_SQUARE), B::STONE_SQUARE);
    EXPECT_EQ(B::documentOf(S, ItemInfo::SHAPE_TYPE_CIRCLE), B::STONE_CIRCLE);
    EXPECT_EQ(B::documentOf(W, ItemInfo::SHAPE_TYPE_CIRCLE), B::WOOD_CIRCLE);
    EXPECT_EQ(B::documentOf(103, ItemInfo::SHAPE_TYPE_BOARD), nullptr);
    EXPECT_EQ(B::documentOf(W, 204), nullptr);
    EXPECT_TRUE(B::outlines("<woodBoardRoot/>").empty());
    EXPECT_TRUE(B::outlines(nullptr).empty());
}

// A body made of the pieces of a concave outline is solid inside the outline and empty in
// its notch, which the convex hull of the corners would fill.
TEST(BlockPartsCoords, AConcavePartIsSolidAlongItsTrueOutlineNotItsHull) {
    // Part 4 of STONE_CIRCLE, whose reflex corner is number 4 in the table and so index 3 here.
    const Outline& outline = BlockPartsCoords::outlines(BlockPartsCoords::STONE_CIRCLE)[3];
    b2World world({0, 0});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The world is never stepped, so the body stays unturned at the origin and outline coordinates
    // over 30 are world coordinates.
    b2Body* body = world.CreateBody(&def);
    for (const Outline& piece : BlockPartsCoords::convexPieces(outline)) {
        std::vector<b2Vec2> v;
        for (const auto& q : piece) v.push_back({float(q.x / 30), float(q.y / 30)});
        b2PolygonShape shape;
        shape.Set(v.data(), int(v.size()));
        // CreateFixture clones the shape, so the local one may go out of scope. At density 1 the
        // body's mass equals its area in square metres.
        body->CreateFixture(&shape, 1);
    }
    auto solid = [&](platform::Point p) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (f->TestPoint({float(p.x / 30), float(p.y / 30)})) return true;
        return false;
    };
    // The reflex corner and its two neighbours: just beside the corner, toward the chord of
    // its neighbours, lies the notch.
    const auto& a = outline[2];
    const auto& r = outline[3];
    const auto& b = outline[4];
    const platform::Point chordMid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Three tenths of the way from the reflex corner to the chord's middle, where a hull would be
    // solid; the mirrored point on the far side must lie inside the part.
    const platform::Point inNotch{r.x + (chordMid.x - r.x) * 0.3, r.y + (chordMid.y - r.y) * 0.3};
    const platform::Point behind{r.x - (chordMid.x - r.x) * 0.3, r.y - (chordMid.y - r.y) * 0.3};
    EXPECT_FALSE(solid(inNotch));
    EXPECT_TRUE(solid(behind));
    // One square metre is 30 x 30 pixels. Overlapping pieces or a filled notch would make the body
    // too heavy.
    EXPECT_NEAR(body->GetMass() * 30 * 30, area(outline), 0.5);
}

}  // namespace
