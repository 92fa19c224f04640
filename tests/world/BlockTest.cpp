/*
 * Runs real blocks in the game harness and checks them from creation to break-up. place() makes a
 * Block from a descriptor and adds it to itemActors, from which the frame loop takes it once it is
 * destroyed; damage lowers its hit points, picks its look and sound, and at last marks it for
 * removal. Breaking turns it into BrokenBlockPart actors, which parts() collects from the main
 * actor list. Expected shapes come from kKinds and the BlockPartsCoords tables and are compared in
 * pixels. The sound log is shared state that blockSounds() empties at each look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "WorldStandIns.h"
#include "game/ContactListener.h"
#include "game/GameContentHelper.h"
#include "game/actor/item/Block.h"
#include "game/actor/item/BrokenBlockPart.h"
#include "game/pe/BlockPartsCoords.h"
#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "game/util/Randomizer.h"

using namespace vlork;
using I = ItemInfo;
using Outline = BlockPartsCoords::Outline;

namespace {

constexpr int WOOD = I::MATERIAL_TYPE_WOOD, ICE = I::MATERIAL_TYPE_ICE, STONE = I::MATERIAL_TYPE_STONE;
constexpr int BOARD = I::SHAPE_TYPE_BOARD, SQUARE = I::SHAPE_TYPE_SQUARE, TRIANGLE = I::SHAPE_TYPE_TRIANGLE,
              CIRCLE = I::SHAPE_TYPE_CIRCLE;

// What place() needs to make one kind of block, and what must come of it. Half-extents are cut
// after scaling: StoneBoard's 140 x 1.32 = 184.8 gives 184, and 7 x 1.32 = 9.24 gives 9.
struct KindCase {
    const char* kind;
    int material, shape;
    double scale;
    // Whole-pixel half-extents of the box, or the circle's radius as halfWidth; unused for triangles.
    double halfWidth, halfHeight;
    int parts;
};

// One row per kind, with size factors that the levels use and whose products cut to whole
// pixels in double (in float, 30 x 2.1 would give 62).
const KindCase kKinds[] = {
    {"WoodBoard", WOOD, BOARD, 1.2, 168, 9, 5},
    {"IceBoard", ICE, BOARD, 0.8, 112, 5, 5},
    {"StoneBoard", STONE, BOARD, 1.32, 184, 9, 5},
    {"WoodSquareBlock", WOOD, SQUARE, 1.1, 33, 33, 4},
    {"IceSquareBlock", ICE, SQUARE, 1, 30, 30, 4},
    {"StoneSquareBlock", STONE, SQUARE, 2.1, 63, 63, 5},
    {"WoodTriangleBlock", WOOD, TRIANGLE, 1, 0, 0, 4},
    {"IceTriangleBlock", ICE, TRIANGLE, 1.4, 0, 0, 4},
    {"StoneTriangleBlock", STONE, TRIANGLE, 0.8, 0, 0, 5},
    {"WoodCircleBlock", WOOD, CIRCLE, 1, 30, 0, 5},
    {"IceCircleBlock", ICE, CIRCLE, 0.5, 15, 0, 4},
    {"StoneCircleBlock", STONE, CIRCLE, 2.1, 63, 0, 5},
};

struct MaterialValues {
    double density, friction, restitution;
};

MaterialValues valuesOf(int material) {
    if (material == WOOD) return {I::WOOD_DENSITY, I::WOOD_FRICTION, I::WOOD_RESTITUTION};
    if (material == ICE) return {I::ICE_DENSITY, I::ICE_FRICTION, I::ICE_RESTITUTION};
    return {I::STONE_DENSITY, I::STONE_FRICTION, I::STONE_RESTITUTION};
}

// The corners are in the body's own frame, so neither its position nor its angle enters, and they
// keep the order in which Box2D stored them.
std::vector<platform::Point> pixelsOf(const b2PolygonShape& poly) {
    std::vector<platform::Point> out;
    for (int i = 0; i < poly.m_count; ++i)
        out.push_back({double(poly.m_vertices[i].x) * PhysVals::RATIO, double(poly.m_vertices[i].y) * PhysVals::RATIO});
    return out;
}

// Shoelace sum with the sign dropped, so it holds for either winding: the corners (0,0), (2,0),
// (2,2), (0,2) add up to 0 + 4 + 4 + 0 = 8, giving 4.
double area(const std::vector<platform::Point>& outline) {
    double a = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& p = outline[i];
        const auto& q = outline[(i + 1) % outline.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) / 2;
}

// Every corner of one outline is a corner of the other, within a tolerance of float metres.
bool sameCorners(const std::vector<platform::Point>& a, const std::vector<platform::Point>& b) {
    // With equal counts, looking from a to b is enough as long as the corners of an outline lie
    // further apart than the tolerance. Order is ignored because Box2D may start its hull at
    // another corner.
    if (a.size() != b.size()) return false;
    for (const auto& p : a) {
        const bool found = std::any_of(b.begin(), b.end(), [&](const platform::Point& q) {
            return std::abs(p.x - q.x) < 1e-3 && std::abs(p.y - q.y) < 1e-3;
        });
        if (!found) return false;
    }
    return true;
}

struct BlockTest : ::testing::Test {
    std::unique_ptr<GameHarness> h;

    void SetUp() override {
        world_test::registerStandInArt();
        h = std::make_unique<GameHarness>();
        h->startFlatLevel();  // ground from x 0 to 4000 with its top at y 500
        h->frames(5);
        h->runtime.sound().clearLog();
    }

    VlorkMain& game() { return h->game(); }

    // The position goes into the descriptor before make is called with it. An unknown material or
    // shape gives a null block, which is returned but kept out of itemActors.
    BlockPtr place(int material, int shape, double scale, platform::Point at, bool gem = false, double rotation = 0) {
        auto info = std::make_shared<ItemInfo>(material, shape, scale, gem, rotation);
        info->setPosition(at);
        BlockPtr block = Block::make(game().mainSprite, info);
        if (block) game().itemActors.push_back(block);
        return block;
    }
    BlockPtr place(const KindCase& c, platform::Point at = {1000, 300}) {
        return place(c.material, c.shape, c.scale, at);
    }

    // Takes earlier parts out, so that the next parts() sees only those of the next break-up.
    // parts() returns its own vector, so destroying actors does not disturb the loop.
    void clearParts() {
        for (const auto& p : parts()) p->destroy();
        std::erase_if(h->main->actors, [](const ActorPtr& a) { return a->isDestroyed(); });
    }

    // The parts come in the order of the actor list, and the break-up test relies on that order
    // matching the outline table. The shared pointers keep a part readable after the game has
    // dropped it.
    std::vector<std::shared_ptr<BrokenBlockPart>> parts() const {
        std::vector<std::shared_ptr<BrokenBlockPart>> out;
        for (const auto& a : h->main->actors)
            if (auto p = std::dynamic_pointer_cast<BrokenBlockPart>(a)) out.push_back(p);
        return out;
    }

    // Sounds played since the last look whose name starts with one of the block sound names.
    std::vector<platform::SoundMixer::PlayRecord> blockSounds() {
        // Looking empties the whole log, other sounds included, so each call reports just what was
        // played since the one before.
        std::vector<platform::SoundMixer::PlayRecord> out;
        for (const auto& r : h->runtime.sound().log())
            for (const char* prefix : {"Wood", "Ice", "Stone"})
                if (r.name.rfind(prefix, 0) == 0) out.push_back(r);
        h->runtime.sound().clearLog();
        return out;
    }
};

}  // namespace

TEST_F(BlockTest, EachKindHasItsBodyOfWholePixelsItsMaterialAndItsContactKind) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        // No frame is run in this test, so the twelve blocks can share one spot without pushing
        // each other. The fractions in the position must be cut off, not rounded.
        BlockPtr block = place(c, {1000.9, 300.7});
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->kindName(), c.kind);
        EXPECT_EQ(block->type(), Actor::TYPE_BUILDING_BLOCK);
        EXPECT_EQ(block->contactCheckType(), c.material);
        EXPECT_EQ(block->hp(), 800);
        EXPECT_EQ(block->damageFrame(), 1);
        EXPECT_DOUBLE_EQ(block->costume()->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(block->costume()->scaleY(), c.scale);

        b2Body* body = block->body();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        const b2Fixture* f = body->GetFixtureList();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetNext(), nullptr);
        const MaterialValues m = valuesOf(c.material);
        EXPECT_FLOAT_EQ(f->GetDensity(), float(m.density));
        EXPECT_FLOAT_EQ(f->GetFriction(), float(m.friction));
        EXPECT_FLOAT_EQ(f->GetRestitution(), float(m.restitution));
        EXPECT_FALSE(f->IsSensor());
        // 1 and 0xFFFF are Box2D's default category and mask, so by its filter a block accepts all
        // categories.
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);

        if (c.shape == CIRCLE) {
            ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_circle);
            EXPECT_NEAR(f->GetShape()->m_radius * PhysVals::RATIO, c.halfWidth, 1e-4);
        } else {
            ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
            const auto corners = pixelsOf(*static_cast<const b2PolygonShape*>(f->GetShape()));
            if (c.shape == TRIANGLE) {
                const double s = c.scale;
                // Triangle corners are scaled but not cut, unlike those of boxes: at 0.8 the base
                // lies at 18 x 0.8 = 14.4.
                EXPECT_TRUE(sameCorners(corners, {{0, -40 * s}, {40 * s, 18 * s}, {-40 * s, 18 * s}}));
            } else {
                const double w = c.halfWidth, hh = c.halfHeight;
                EXPECT_TRUE(sameCorners(corners, {{-w, -hh}, {w, -hh}, {w, hh}, {-w, hh}}))
                    << corners[1].x << " x " << corners[2].y;
            }
        }
        // The position is cut to whole pixels too.
        EXPECT_NEAR(body->GetPosition().x * PhysVals::RATIO, 1000, 1e-3);
        EXPECT_NEAR(body->GetPosition().y * PhysVals::RATIO, 300, 1e-3);
        EXPECT_NEAR(block->costumeX(), 1000, 1e-3);
    }
}

TEST_F(BlockTest, OnlyTheTwelveShapeAndMaterialPairsMakeABlock) {
    EXPECT_EQ(place(103, BOARD, 1, {1000, 300}), nullptr);
    EXPECT_EQ(place(WOOD, 204, 1, {1000, 300}), nullptr);
    EXPECT_EQ(place(ICE, BOARD, 1, {1000, 300})->kindName(), "IceBoard") << "ice is 102, stone 101";
    EXPECT_EQ(place(STONE, BOARD, 1, {1000, 300})->kindName(), "StoneBoard");
}

TEST_F(BlockTest, ATurnedDescriptorTurnsTheBodyAndTheArt) {
    BlockPtr block = place(WOOD, BOARD, 1, {1000, 300}, false, 90);
    // The descriptor and the art count in degrees, the body in radians: 90 becomes about 1.5708
    // and must read back as 90 within float error.
    EXPECT_NEAR(block->body()->GetAngle(), std::numbers::pi / 2, 1e-6);
    EXPECT_NEAR(block->costume()->rotation(), 90, 1e-4);
}

TEST_F(BlockTest, EveryKindBreaksAlongItsOutlinesIntoPartsThatLiveApartFromLiveCritters) {
    for (double scale : {1.0, 2.0}) {
        for (const KindCase& c : kKinds) {
            SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(scale));
            BlockPtr block = place(c.material, c.shape, scale, {1000, 300});
            const auto& table = BlockPartsCoords::outlines(BlockPartsCoords::documentOf(c.material, c.shape));
            ASSERT_EQ(int(table.size()), c.parts);
            ASSERT_EQ(block->partOutlines().size(), table.size());
            // Parts of the kind before must go first. The art's position is read ahead of destroy,
            // which leaves body() null.
            clearParts();
            const double artX = block->costumeX(), artY = block->costumeY();
            block->destroy(true);
            // No frame runs here to drop the destroyed block from the list, so it is taken out by
            // hand.
            std::erase(game().itemActors, block);
            EXPECT_EQ(block->body(), nullptr);

            const auto made = parts();
            ASSERT_EQ(int(made.size()), c.parts);
            const MaterialValues m = valuesOf(c.material);
            for (std::size_t k = 0; k < made.size(); ++k) {
                SCOPED_TRACE("part " + std::to_string(k + 1));
                Outline outline;
                // The table is for scale 1: WOOD_BOARD's first corner, (-140, -6.5), must come out
                // as (-280, -13) at scale 2.
                for (const auto& p : table[k]) outline.push_back({p.x * scale, p.y * scale});
                EXPECT_TRUE(sameCorners(block->partOutlines()[k], outline));

                const auto& part = *made[k];
                EXPECT_EQ(part.type(), Actor::TYPE_BROKEN_BUILDING_BLOCK);
                b2Body* body = part.body();
                ASSERT_NE(body, nullptr);
                EXPECT_EQ(body->GetType(), b2_dynamicBody);
                // The outlines are already laid out around the block's origin, so each part's body
                // starts at that one point, and the pieces fit together without offsets of their
                // own.
                EXPECT_EQ(body->GetAngle(), 0);
                EXPECT_NEAR(body->GetPosition().x * PhysVals::RATIO, artX, 1e-3);
                EXPECT_NEAR(body->GetPosition().y * PhysVals::RATIO, artY, 1e-3);
                EXPECT_DOUBLE_EQ(part.costume()->scaleX(), scale);
                EXPECT_DOUBLE_EQ(part.costume()->scaleY(), scale);

                // Box2D would silently take the hull of a concave outline: each fixture must be
                // one convex piece of the outline, and together they cover its whole area.
                const auto pieces = BlockPartsCoords::convexPieces(outline);
                int fixtures = 0;
                double fixtureArea = 0;
                for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
                    EXPECT_EQ(f->GetFilterData().categoryBits, PhysVals::CATEGORY_NON_PLAY);
                    // With group 0 Box2D goes by these bits alone: a part touches only fixtures of
                    // these two categories, and only if their mask accepts CATEGORY_NON_PLAY.
                    EXPECT_EQ(f->GetFilterData().maskBits, PhysVals::CATEGORY_NON_PLAY | PhysVals::CATEGORY_TERRAIN);
                    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
                    EXPECT_FLOAT_EQ(f->GetDensity(), float(m.density));
                    EXPECT_FLOAT_EQ(f->GetFriction(), float(m.friction));
                    EXPECT_FLOAT_EQ(f->GetRestitution(), float(m.restitution));
                    ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
                    const auto corners = pixelsOf(*static_cast<const b2PolygonShape*>(f->GetShape()));
                    fixtureArea += area(corners);
                    // Box2D puts a new fixture at the head of the list, so its order need not
                    // follow that of the pieces; a fixture passes if some piece matches it.
                    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                            [&](const Outline& piece) { return sameCorners(corners, piece); }));
                }
                EXPECT_EQ(fixtures, int(pieces.size()));
                // Area grows with the square of the scale, and so does the error allowed: 0.01 at
                // scale 1, 0.04 at scale 2.
                EXPECT_NEAR(fixtureArea, area(outline), 1e-2 * scale * scale);
                EXPECT_GT(body->GetMass(), 0);
            }
        }
    }
}

TEST_F(BlockTest, PartsTakeTheBlocksVelocityAndComeOutUnturnedAtItsPosition) {
    BlockPtr block = place(STONE, SQUARE, 1.5, {1000, 200}, false, 90);
    block->body()->SetLinearVelocity({3, -2});
    block->body()->SetAngularVelocity(1.5f);
    h->frame();
    // The step may have changed the values set above, so they are read back here, and before
    // destroy takes the body away.
    const b2Vec2 v = block->body()->GetLinearVelocity();
    const float w = block->body()->GetAngularVelocity();
    const double x = block->costumeX(), y = block->costumeY();
    // With an unturned block, the zero angle of the parts would show nothing.
    ASSERT_NE(block->body()->GetAngle(), 0);
    block->destroy(true);
    ASSERT_EQ(parts().size(), 5u);
    for (const auto& part : parts()) {
        // Compared exactly: each part takes the block's velocities as they are, with no share
        // added for the spin.
        EXPECT_EQ(part->body()->GetLinearVelocity(), v);
        EXPECT_EQ(part->body()->GetAngularVelocity(), w);
        EXPECT_EQ(part->body()->GetAngle(), 0);
        EXPECT_NEAR(part->costumeX(), x, 1e-3);
        EXPECT_NEAR(part->costumeY(), y, 1e-3);
    }
}

TEST_F(BlockTest, APartLivesThirtyOneToFiftyOneUpdatesAndLeavesInAPoof) {
    Randomizer::seed(99);
    // &c - kKinds is the row's index, so the blocks break 250 pixels apart, from x 300 to 300 +
    // 250 x 11 = 3050, all above the ground.
    for (const KindCase& c : kKinds) place(c, {300 + 250 * double(&c - kKinds), 100})->destroy(true);
    game().itemActors.clear();
    const auto made = parts();
    ASSERT_EQ(made.size(), 55u);
    std::vector<int> lifetime;
    // A counter of n runs out in update n + 1, so counters of 30 to 50 give lives of 31 to 51
    // updates.
    for (const auto& p : made) lifetime.push_back(p->removeFramesCount() + 1);
    EXPECT_GE(*std::min_element(lifetime.begin(), lifetime.end()), 31);
    EXPECT_LE(*std::max_element(lifetime.begin(), lifetime.end()), 51);
    EXPECT_GE(std::set<int>(lifetime.begin(), lifetime.end()).size(), 10u) << "drawn, not fixed";

    const bool poofArt = !game().gameContentHelper->poofFrames().empty();
    // 0 stands for a part that is not gone yet; the first frame that finds it destroyed is kept.
    // The 60 frames below outlast the longest life of 51, so no entry should stay 0.
    std::vector<int> goneAfter(made.size(), 0);
    for (int frame = 1; frame <= 60; ++frame) {
        h->frame();
        bool left = false;
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (goneAfter[i] || !made[i]->isDestroyed()) continue;
            goneAfter[i] = frame;
            left = true;
        }
        if (left && poofArt) {
            EXPECT_FALSE(game().effects2.empty()) << "each part leaves a poof";
        }
    }
    EXPECT_EQ(goneAfter, lifetime) << "a part is first updated in the frame after its breakage";
    EXPECT_TRUE(parts().empty());
}

TEST_F(BlockTest, HitPointsPickTheDamageLookAndTheSoundByMaterial) {
    // Damage times multiplier comes off the 800: 300 x 2 leaves 200, which is look 3, while the
    // volume follows the bare 300, 0.8 x 300 / 200 = 1.2. Damage of 799.5 leaves 0.5, which is
    // under 1 and so removes the block. A crush plays at 0.8 whatever the damage.
    struct Case {
        double damage, multiplier;
        int frame;  // 0: removed
        const char* sound;
        double volume;
    };
    // 800 hit points to begin with; the hit sound's volume is 0.8 x damage / 200, before the
    // multiplier and uncapped.
    const Case cases[] = {
        {150, 1, 1, "Hit", 0.6},     {200, 1, 1, "Hit", 0.8},       {400, 1, 2, "Hit", 1.6},
        {300, 2, 3, "Hit", 1.2},     {799, 1, 3, "Hit", 3.196},     {799.5, 1, 0, "Crush", 0.8},
        {300, 4, 0, "Crush", 0.8},
    };
    const struct {
        int material;
        const char* name;
        const char* hit;
    } materials[] = {{WOOD, "Wood", "WoodHit"}, {ICE, "Ice", "IceHit"}, {STONE, "Stone", "StoneHitAndGrind"}};
    for (const auto& mat : materials) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mat.name) + " " + std::to_string(c.damage) + " x " + std::to_string(c.multiplier));
            BlockPtr block = place(mat.material, SQUARE, 1, {1000, 300});
            // This look also empties the log. From the second round on it shows, too, that
            // destroy(false) at the end of the round before played no block sound.
            EXPECT_TRUE(blockSounds().empty()) << "a new block makes no sound";
            block->applyDamage(c.damage, c.multiplier);
            EXPECT_EQ(block->toBeRemovedOnUpdate, c.frame == 0);
            if (c.frame) {
                EXPECT_EQ(block->damageFrame(), c.frame);
            }
            const auto sounds = blockSounds();
            ASSERT_EQ(sounds.size(), 1u);
            // One of the variants: the prefix, a digit and "SFX" (not the contact rules' "WoodHitShort").
            const std::string prefix = c.frame ? mat.hit : std::string(mat.name) + "Crush";
            const std::string& name = sounds[0].name;
            EXPECT_TRUE(name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 4 &&
                        std::isdigit(static_cast<unsigned char>(name[prefix.size()])) && name.ends_with("SFX"))
                << name;
            EXPECT_NEAR(sounds[0].volume, c.volume, 1e-9);
            // A block marked for removal takes no more damage.
            const double hp = block->hp();
            block->applyDamage(100);
            // After 799 the block has 1 point left and is not marked, so the extra 100 takes it to
            // -99; after 799.5 it is marked and stays at 0.5.
            EXPECT_EQ(block->hp(), c.frame ? hp - 100 : hp);
            // Throws away the extra hit's sound, which the next round would otherwise take for the
            // new block's.
            blockSounds();
            block->destroy(false);
            std::erase(game().itemActors, block);
        }
    }
}

TEST_F(BlockTest, ExactlyOneHitPointLeftKeepsTheBlockOnItsLastLook) {
    // The hits leave 650, 250, 1 and 0.5 points in turn. Removal begins below 1 and not at 0, so a
    // block with exactly 1 point stays.
    BlockPtr block = place(WOOD, CIRCLE, 1, {1000, 300});
    block->applyDamage(150);
    EXPECT_EQ(block->damageFrame(), 1);
    block->applyDamage(400);
    EXPECT_EQ(block->damageFrame(), 2) << "250 left";
    block->applyDamage(249);
    EXPECT_EQ(block->hp(), 1);
    EXPECT_EQ(block->damageFrame(), 3);
    EXPECT_FALSE(block->toBeRemovedOnUpdate);
    block->applyDamage(0.5);
    EXPECT_TRUE(block->toBeRemovedOnUpdate);
}

namespace {

// Forwards to the game's contact rules; the first post-solve of the block against anything
// stands for two critters hitting it in the same step.
struct TwoHitsInOneStep : b2ContactListener {
    b2ContactListener& rules;
    Block* block;
    int hits = 0;
    platform::Point artAtHit;
    TwoHitsInOneStep(b2ContactListener& r, Block* b) : rules(r), block(b) {}
    void BeginContact(b2Contact* c) override { rules.BeginContact(c); }
    void EndContact(b2Contact* c) override { rules.EndContact(c); }
    void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
        rules.PostSolve(c, impulse);
        // The block may be on either side of the contact, so both fixtures are looked at. Once
        // hits is set, later contacts are only passed on to the rules.
        const bool ours = Actor::fromBody(c->GetFixtureA()->GetBody()) == block ||
                          Actor::fromBody(c->GetFixtureB()->GetBody()) == block;
        if (!ours || hits > 0) return;
        // The art's position is kept from the moment of the hits, since the gem effect is placed
        // by it. If the contact itself took nothing, the first hit leaves 200 of 800 and the
        // second takes the block to -400. Box2D's world is locked during this callback, so the
        // block can only be marked here; its body has to go after the step.
        artAtHit = {block->costumeX(), block->costumeY()};
        block->applyDamage(300, 2);
        block->applyDamage(300, 2);
        hits = 2;
    }
};

}  // namespace

TEST_F(BlockTest, TwoHitsInOneStepThatRunAGemBlockOutGiveOneGemAndOneCrush) {
    for (int material : {WOOD, ICE, STONE}) {
        SCOPED_TRACE(material);
        // The triangle's base lies 18 pixels below its origin, at 478, so the block drops 22
        // pixels before it meets the ground at 500.
        BlockPtr block = place(material, TRIANGLE, 1, {1000, 460}, true);
        ASSERT_TRUE(block->holdsGem()) << "squares, triangles and circles carry their gem";
        const int gems = game().gemsNumTotal(), levelGems = game().levelNumGems();
        TwoHitsInOneStep listener(*game().contactListener(), block.get());
        game().physics().setContactListener(&listener);
        for (int i = 0; i < 40 && listener.hits == 0; ++i) h->frame();
        // The game's listener is put back before the next assertion: a failing ASSERT returns at
        // once, and the world would be left pointing at a local listener that is gone.
        game().physics().setContactListener(game().contactListener());
        ASSERT_EQ(listener.hits, 2);
        EXPECT_EQ(game().gemsNumTotal(), gems + 1);
        EXPECT_EQ(game().levelNumGems(), levelGems + 1);
        // The gem rises from where the block was, its clip's origin on the block's.
        const int gemPoofs = int(std::count_if(game().effects2.begin(), game().effects2.end(), [&](const auto& e) {
            // Other effects may be in the list as well, so only those whose place fits the gem
            // clip are counted.
            return std::abs(e->x() - (listener.artAtHit.x - GameContentHelper::GEM_POOF_ORIGIN_X)) < 1e-6 &&
                   std::abs(e->y() - (listener.artAtHit.y - GameContentHelper::GEM_POOF_ORIGIN_Y)) < 1e-6;
        }));
        EXPECT_EQ(gemPoofs, 1);
        int crushes = 0;
        for (const auto& s : blockSounds()) crushes += s.name.find("Crush") != std::string::npos;
        EXPECT_EQ(crushes, 1);
        EXPECT_TRUE(block->isDestroyed()) << "the frame loop took it out in the same pass";
        EXPECT_FALSE(parts().empty());
        // Parts live 51 updates at most, so 60 frames clear them; leftovers would satisfy the next
        // material's check for parts by themselves.
        for (int i = 0; i < 60; ++i) h->frame();
    }
}

TEST_F(BlockTest, AGemIsOnlyInTheArtOfABlockThatCarriesOne) {
    BlockPtr plain = place(WOOD, SQUARE, 1, {1000, 300}, false);
    EXPECT_FALSE(plain->holdsGem());
    EXPECT_EQ(std::static_pointer_cast<platform::MovieClip>(plain->costume())->getChildByName("gemMC"), nullptr);
    const int gems = game().gemsNumTotal();
    // 900 is more than the 800 points a block starts with, so this single hit crushes it, and
    // still the gem total must not move.
    plain->applyDamage(900);
    EXPECT_EQ(game().gemsNumTotal(), gems);
    BlockPtr withGem = place(ICE, CIRCLE, 1, {1200, 300}, true);
    auto gem = std::static_pointer_cast<platform::MovieClip>(withGem->costume())->getChildByName("gemMC");
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->visible());
}

TEST_F(BlockTest, ABlockFallingBelowTheWorldBreaksWithoutASoundOrAGem) {
    // The gem gives the unchanged total below its meaning: a gem is earned when damage runs the
    // block out, not by the break-up itself.
    BlockPtr block = place(STONE, CIRCLE, 1, {1000, 1560}, true);
    const int gems = game().gemsNumTotal();
    int frames = 0;
    // The bound makes a block that is never taken out fail the assertion below instead of hanging
    // the test.
    while (!block->isDestroyed() && frames < 100) {
        h->frame();
        ++frames;
    }
    ASSERT_TRUE(block->isDestroyed());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(game().gemsNumTotal(), gems);
    EXPECT_TRUE(blockSounds().empty());
    // The parts are counted right after the frame of the break-up, long before the 31 updates that
    // even the shortest-lived one gets.
    EXPECT_EQ(parts().size(), 5u);
    EXPECT_TRUE(game().itemActors.empty());
}

TEST_F(BlockTest, TheHitSoundLatchHoldsForFortyUpdates) {
    BlockPtr block = place(ICE, BOARD, 1, {1000, 300});
    block->flag2 = true;
    // update() is called directly, so only this block's own updates are counted. The flag survives
    // 40 of them; the next one clears it and leaves the counter at HIT_SOUND_LATCH, ready for
    // another hit.
    for (int i = 1; i <= 40; ++i) {
        block->update();
        ASSERT_TRUE(block->flag2) << i;
    }
    block->update();
    EXPECT_FALSE(block->flag2) << "cleared by the 41st update that finds it set";
    EXPECT_EQ(block->hitSoundLatchCount(), Block::HIT_SOUND_LATCH);
    // A frozen block counts down too.
    PhysVals::setBodyType(block->body(), b2_staticBody);
    block->flag2 = true;
    for (int i = 0; i < 41; ++i) block->update();
    EXPECT_FALSE(block->flag2);
}
