/*
 * Drops critters onto blocks made by the game's own Block::make and follows hit points, score,
 * removal and the switch between static and dynamic bodies. placeBlock puts a block into the game,
 * topOf finds where its upper side has come to rest, and strike drops a critter there and waits
 * for the knock-out. Blocks start in the air, so the tests let frames pass until they have landed
 * before they measure or strike.
 */
#include <gtest/gtest.h>

#include "critters/CritterFixture.h"
#include "game/actor/item/Block.h"
#include "game/actor/item/ItemInfo.h"
#include "game/util/PhysVals.h"

using namespace vlork;
using C = CritterInfo;
using I = ItemInfo;

namespace {

// Critters against the real blocks: their hit points, breaking and freezing.
class BlockContactTest : public CritterFixture {
protected:
    // The block's position is 120 px above GROUND, so it has to fall first. It is also entered in
    // itemActors, the list that the tests read for removal and body types.
    BlockPtr placeBlock(int material, double x, int shape = I::SHAPE_TYPE_SQUARE) {
        auto info = std::make_shared<ItemInfo>(material, shape);
        info->setPosition(platform::Point{x, GROUND - 120});
        BlockPtr block = Block::make(game().mainSprite, info);
        game().itemActors.push_back(block);
        return block;
    }
    // y grows downward, so the lower bound of the box is the top edge. It starts at a huge value
    // that the first fixture replaces, and the result is turned from metres into pixels.
    double topOf(const BlockPtr& block) {
        b2AABB box;
        box.lowerBound.Set(1e9f, 1e9f);
        for (const b2Fixture* f = block->body()->GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
        return double(box.lowerBound.y) * PhysVals::RATIO;
    }
    // A critter of scale 1 dropped onto the block, until it is knocked out.
    CritterPtr strike(std::int32_t kind, const BlockPtr& block) {
        // The penguin starts 10 px to the left, so that the part that carries it comes down on the
        // block.
        const double dx = kind == C::PENGUIN ? -10 : 0;
        CritterPtr c = spawn(kind, block->costumeX() + dx, topOf(block) - 70);
        EXPECT_GT(frameUntil([&] { return c->knockedOut(); }, 100), 0);
        return c;
    }
    bool asleep(const ActorList& blocks) {
        for (const auto& b : blocks)
            if (b->body()->IsAwake()) return false;
        return true;
    }
    bool allOfType(b2BodyType type) {
        for (const auto& b : game().itemActors)
            if (b->body()->GetType() != type) return false;
        return true;
    }
};

}  // namespace

TEST_F(BlockContactTest, ABearOfScaleOneBreaksAFullBlockOfAnyMaterialInOneHit) {
    for (int material : {I::MATERIAL_TYPE_WOOD, I::MATERIAL_TYPE_ICE, I::MATERIAL_TYPE_STONE}) {
        SCOPED_TRACE(testing::Message() << "material " << material);
        start();
        BlockPtr block = placeBlock(material, 1000);
        h.frames(30);
        const int score = game().score();
        strike(C::BEAR, block);
        // 300 points times the bear's multiplier of 4 make 1200. The remainder of -400 is not
        // raised to zero.
        EXPECT_DOUBLE_EQ(block->hp(), 800 - 1200);
        EXPECT_EQ(lastScorePop(), 75);
        EXPECT_EQ(game().score(), score + 75);
        EXPECT_EQ(game().crittersDefeated(), 1);
        // Destruction and removal from the list are read one frame after the blow.
        h.frame();
        EXPECT_TRUE(block->isDestroyed());
        EXPECT_TRUE(game().itemActors.empty());
    }
}

TEST_F(BlockContactTest, APenguinOfScaleOneNeedsThreeHitsOnWoodOrStoneAndTwoOnIce) {
    // With 300 points a hit, wood and stone go 800, 500, 200, -100: three hits. Ice takes double,
    // 800, 200, -400: two.
    for (auto [material, hits] : {std::pair{I::MATERIAL_TYPE_WOOD, 3}, std::pair{I::MATERIAL_TYPE_STONE, 3},
                                  std::pair{I::MATERIAL_TYPE_ICE, 2}}) {
        SCOPED_TRACE(testing::Message() << "material " << material);
        start();
        BlockPtr block = placeBlock(material, 1000);
        h.frames(30);
        for (int i = 1; i <= hits; ++i) {
            EXPECT_FALSE(block->isDestroyed()) << "before hit " << i;
            // EXPECT does not stop the test, and strike needs the block's body, so the loop ends
            // here once the block is gone.
            if (block->isDestroyed()) break;
            strike(C::PENGUIN, block);
            h.frames(30);  // the knocked-out penguin leaves
        }
        EXPECT_TRUE(block->isDestroyed());
        EXPECT_EQ(game().crittersDefeated(), hits);
    }
}

TEST_F(BlockContactTest, APenguinHittingTheHeroTakes80AndIsNotCounted) {
    CritterPtr penguin = spawn(C::PENGUIN, 290, 340);
    ASSERT_GT(frameUntil([&] { return penguin->knockedOut(); }, 100), 0);
    // The hero has 500 hit points and the penguin takes 80.
    EXPECT_DOUBLE_EQ(h.hero().hp(), 420);
    EXPECT_EQ(game().crittersDefeated(), 0);
    EXPECT_EQ(lastScorePop(), 50);
}

TEST_F(BlockContactTest, FrozenBlocksWokenByACritterFreezeAgainWhileTheStaticPassIsPendingButNotAfter) {
    BlockPtr a = placeBlock(I::MATERIAL_TYPE_WOOD, 900);
    BlockPtr b = placeBlock(I::MATERIAL_TYPE_STONE, 1100);
    BlockPtr restless = placeBlock(I::MATERIAL_TYPE_ICE, 1500);
    h.frames(30);
    // A block that never settles keeps the pass pending.
    auto frameKeepingOneAwake = [&](int limit, const std::function<bool()>& done) {
        return frameUntil([&] {
            // Inside the condition, so the block is woken again with each check and cannot fall
            // asleep between them.
            if (restless->body()) restless->body()->SetAwake(true);
            return done();
        }, limit);
    };
    auto frozen = [](const BlockPtr& x) { return x->body()->GetType() == b2_staticBody; };
    game().makeAllItemsInPlayStatic();
    ASSERT_GT(frameKeepingOneAwake(400, [&] { return frozen(a) && frozen(b); }), 0);
    ASSERT_TRUE(game().staticPassPending());

    // 14 px is about the bear's reach below its middle at scale 0.3. The extra 1 px starts it
    // inside the block, so they touch in the first step.
    spawn(C::BEAR, 900, topOf(a) - 14 + 1, 0.3);
    h.frame();
    EXPECT_TRUE(allOfType(b2_dynamicBody)) << "every placed block woke";
    EXPECT_TRUE(a->body()->IsBullet()) << "the one it touched is fast";
    EXPECT_FALSE(b->body()->IsBullet());
    EXPECT_GT(frameKeepingOneAwake(600, [&] { return frozen(a) && frozen(b); }), 0) << "frozen again once asleep";

    // Waits without the wake-up call, so the restless block may sleep and the pass can finish.
    ASSERT_GT(frameUntil([&] { return !game().staticPassPending(); }, 600), 0);
    ASSERT_TRUE(allOfType(b2_staticBody));
    spawn(C::BEAR, 1100, topOf(b) - 14 + 1, 0.3);
    h.frame();
    EXPECT_TRUE(allOfType(b2_dynamicBody));
    ASSERT_GT(frameUntil([&] { return asleep(game().itemActors); }, 600), 0);
    // Time in which a pending pass would have frozen the sleeping blocks again.
    h.frames(40);
    EXPECT_TRUE(allOfType(b2_dynamicBody)) << "with the pass finished they stay loose";
}
