/*
 * Plays the block-building part of the game through a simulated game: descriptors are offered in
 * the items bar, a build is started, fingers take, drag and release blocks, and the results are
 * read from the game, its physics world and its report. The helpers of the base fixture form the
 * path the tests share: a flat level, then an offer, then a build request, then take, move and let
 * go. Frames must run between these steps, because requests, dragging, settling and freezing take
 * effect as the game updates. The derived fixture replaces the flat level with level 3 and walks
 * the hero to its defence point, so its tests begin inside a defence build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameHarness.h"
#include "game/GameReport.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/item/Block.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"
#include "platform/Input.h"

using namespace vlork;
using I = ItemInfo;

namespace {

// Holds one harness per test, so no blocks, joints or bar items carry over from one test to the
// next. The order of calls is startFlat, offer, startPathBuild, then take or place.
class BuildModeTest : public ::testing::Test {
protected:
    GameHarness h;

    VlorkMain& game() { return h.game(); }
    UiManager& ui() { return *game().uiManager; }

    // A flat ground with its top at y 500; the hero stands at x 300.
    void startFlat(GameHarness::FlatLevel level = {}) {
        h.startFlatLevel(level);
        // These frames run before a test makes its request: a build begins only while the hero's
        // ground sensor touches the terrain.
        h.frames(10);
    }
    // Each pair is material first, then shape. The returned pointers are the very descriptors
    // given to the bar, so a test can later check by identity that undo put the same one back.
    std::vector<ItemInfoPtr> offer(std::initializer_list<std::pair<int, int>> kinds) {
        std::vector<ItemInfoPtr> items;
        for (auto [material, shape] : kinds) items.push_back(std::make_shared<ItemInfo>(material, shape));
        ui().prepItemsBar(items, true);
        return items;
    }
    // Raises the request flag and expects the next frame to act on it, which holds only for a hero
    // already on the ground; in mid-air the request would stay pending.
    void startPathBuild() {
        game().startBuildModeOnNextUpdate = true;
        h.frame();
        ASSERT_TRUE(game().playerIsBuilding);
    }
    // The press of an item: the finger goes down and the bar hands the item to the game.
    BlockPtr take(const ItemInfoPtr& info, double x, double y) {
        // The touch comes first because createItem places the block by the finger's position.
        // Calling createItem directly skips the bar's own press handling, and a null result passes
        // through the cast as null.
        h.touchBegin(x, y);
        h.frame();
        return std::dynamic_pointer_cast<Block>(game().createItem(info));
    }
    // The default of 30 frames gives the joint time to pull the block to the finger; a caller that
    // needs only the new target can pass fewer.
    void moveTo(double x, double y, int frames = 30) {
        h.touchMove(x, y);
        h.frames(frames);
    }
    void letGo(double x, double y) {
        h.touchEnd(x, y);
        h.frame();
    }
    // Takes, holds for five frames and lets go at one spot. The release is what turns a held block
    // into a placed one and takes its item out of the bar, so the block then falls freely from
    // there.
    BlockPtr place(const ItemInfoPtr& info, double x, double y) {
        BlockPtr block = take(info, x, y);
        moveTo(x, y, 5);
        letGo(x, y);
        return block;
    }
    // Broken blocks leave their pieces as separate actors, so this count tells a block that broke
    // from one that merely vanished.
    int partsInScene() const {
        return int(std::count_if(h.main->actors.begin(), h.main->actors.end(),
                                 [](const ActorPtr& a) { return a->type() == Actor::TYPE_BROKEN_BUILDING_BLOCK; }));
    }
    // Screen pixels to content metres, as the drag does.
    b2Vec2 target(double x, double y) {
        // The 80 is taken off after dividing by the zoom, so the lift above the finger is 80
        // content pixels at any zoom; 30 pixels make a metre. With the content at 0,0 and a zoom
        // of 0.75, the finger at 700,250 gives x = 700 / 0.75 / 30 = 31.11 and y = (333.33 - 80) /
        // 30 = 8.44.
        const double zoom = game().currentZoomPercent();
        return {float((x - game().gameContentSprite->x()) / zoom / 30),
                float(((y - game().gameContentSprite->y()) / zoom - 80) / 30)};
    }
    // The condition is tested after each frame, so at least one frame runs even if it already
    // holds, and success returns 1 or more. Running out of frames gives -1, which is why callers
    // assert a result above 0.
    int frameUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            h.frame();
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace

// The checkpoint hangs 170 above the ground in the falling hero's way, so the request is raised
// before he lands and has to wait for the ground sensor.
TEST_F(BuildModeTest, ACheckpointTouchedInMidAirStartsTheBuildOnTheFirstFrameOnTheGround) {
    GameHarness::FlatLevel level;
    level.startAbove = 150;
    h.startFlatLevel(level);
    offer({{I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_BOARD}});
    auto cp = Actor::create<CheckPoint>(game(), 300, 330, CheckPoint::TYPE_PATH_BUILD);
    game().checkPointActors->push_back(cp);
    // Read before the build starts, since the start moves the button up and lets it slide back to
    // this height.
    const double undoHome = ui().undoBuildBtn->y();

    bool wasInAir = false;
    const int started = frameUntil([&] {
        // Sampled after every frame: only a frame with the request pending and no ground contact
        // proves the wait. Without it, a request raised on landing would pass too.
        if (game().startBuildModeOnNextUpdate && !h.hero().groundSensorIsTouchingTerrain()) wasInAir = true;
        return game().playerIsBuilding;
    });
    ASSERT_GT(started, 0);
    EXPECT_TRUE(wasInAir) << "the request waited while the hero fell";
    EXPECT_TRUE(h.hero().groundSensorIsTouchingTerrain());
    EXPECT_FALSE(game().startBuildModeOnNextUpdate);
    EXPECT_STREQ(game().buildMode(), "path");
    EXPECT_TRUE(ui().itemsBarEnabled());
    EXPECT_TRUE(game().vlorkLocked);
    // A static body is not moved by forces or contacts, so blocks dropped on the hero cannot push
    // him during the build.
    EXPECT_EQ(h.hero().body()->GetType(), b2_staticBody);
    for (auto& b : {ui().undoBuildBtn, ui().resetBuildBtn, ui().confirmBuildBtn1}) EXPECT_TRUE(b->visible());
    // The two confirm buttons tell the builds apart: the first shows in a path build, the second
    // in a defence build.
    EXPECT_FALSE(ui().confirmBuildBtn2->visible());
    EXPECT_LT(ui().undoBuildBtn->y(), undoHome) << "the buttons drop in from above";
    h.frames(25);
    EXPECT_DOUBLE_EQ(ui().undoBuildBtn->y(), undoHome);
}

TEST_F(BuildModeTest, ATakenBlockHangsAboveTheFingerOnAPullingJointAndFollowsIt) {
    startFlat();
    game().zoomGameContent(0.75, 0, 0);
    // Lets the zoom finish, so the positions below are worked out from a settled scale and offset.
    h.frames(45);
    auto items = offer({{I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_BOARD}});
    startPathBuild();
    // Shown on purpose, so that the check further down proves that taking a block closes it.
    ui().showItemsBarInstructionsScreen();
    // The world already holds other joints, the hero's among them, so the drag joint is counted
    // against this number and not against zero.
    const int joints = game().physics().world().GetJointCount();

    BlockPtr block = take(items[0], 500, 300);
    ASSERT_NE(block, nullptr);
    const double zoom = game().currentZoomPercent();
    ASSERT_NEAR(zoom, 0.75, 1e-9);
    // The descriptor records where the block was taken, in content pixels. With the content at 0,0
    // the finger at 500,300 gives x = 500 / 0.75 = 666.67 and y = 400 - 80 = 320.
    EXPECT_NEAR(items[0]->position()->x, (500 - game().gameContentSprite->x()) / zoom, 1e-9);
    EXPECT_NEAR(items[0]->position()->y, (300 - game().gameContentSprite->y()) / zoom - 80, 1e-9);
    EXPECT_TRUE(game().hasItemOnMouse());
    EXPECT_EQ(game().itemActors.back(), block);
    EXPECT_EQ(game().buildOrder().back(), block);
    EXPECT_DOUBLE_EQ(ui().itemsBar->alpha(), 0.5);
    EXPECT_FALSE(ui().showsItemsBarInstructionsScreen);

    b2Body* body = block->body();
    // While held, a block has a density of 1 and little friction whatever its material, so stone
    // drags as lightly as wood of the same shape. The material's own values return on release.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_FLOAT_EQ(f->GetDensity(), 1);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.1f);
    }
    const float massAtDensity1 = body->GetMass();
    EXPECT_TRUE(body->IsBullet());
    b2MouseJoint* joint = game().mouseJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(game().physics().world().GetJointCount(), joints + 1);
    EXPECT_EQ(joint->GetBodyA(), game().physics().groundBody());
    EXPECT_EQ(joint->GetBodyB(), body);
    EXPECT_FALSE(joint->GetCollideConnected());
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 700 * massAtDensity1);
    float stiffness = 0, damping = 0;
    // Turns 5 Hz and a damping ratio of 0.7 into the joint's units. The ground body has no mass,
    // so only the block's counts: stiffness is (2π · 5)² ≈ 987 times the mass and damping about 44
    // times. It has to be worked out while the density is still 1, as the mass changes on release.
    b2LinearStiffness(stiffness, damping, 5, 0.7f, joint->GetBodyA(), body);
    EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(joint->GetDamping(), damping);
    EXPECT_GT(joint->GetStiffness(), 0) << "the definition's default of 0 does not pull";

    moveTo(700, 250);
    // The target is compared exactly, since it follows the finger at once; the body trails behind
    // on the joint and gets a tolerance of 0.1 m, or 3 pixels.
    EXPECT_EQ(joint->GetTarget(), target(700, 250));
    EXPECT_NEAR(body->GetPosition().x, target(700, 250).x, 0.1);
    EXPECT_NEAR(body->GetPosition().y, target(700, 250).y, 0.1);

    letGo(700, 250);
    EXPECT_FALSE(game().hasItemOnMouse());
    EXPECT_EQ(game().mouseJoint(), nullptr);
    // The world has destroyed the drag joint by now, so the joint pointer taken above must not be
    // read past this point. The body lives on with its block.
    EXPECT_EQ(game().physics().world().GetJointCount(), joints);
    EXPECT_FALSE(game().handMode());
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_FLOAT_EQ(f->GetDensity(), float(I::STONE_DENSITY));
        EXPECT_FLOAT_EQ(f->GetFriction(), float(I::STONE_FRICTION));
    }
    // Box2D keeps the old mass after a density change until the mass data is reset, so this also
    // shows that the reset took place.
    EXPECT_FLOAT_EQ(body->GetMass(), massAtDensity1 * float(I::STONE_DENSITY));
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsBullet()) << "let go, it falls and settles where it was let go";
    EXPECT_EQ(game().itemActors.back(), block);
}

TEST_F(BuildModeTest, TheBlockKindFollowsTheDescriptorsShapeAndMaterial) {
    startFlat();
    startPathBuild();
    const struct {
        int material, shape;
        const char* kind;
    } cases[] = {
        {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_BOARD, "WoodBoard"},
        {I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_BOARD, "IceBoard"},
        {I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_BOARD, "StoneBoard"},
        {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_TRIANGLE, "WoodTriangleBlock"},
        {I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_TRIANGLE, "IceTriangleBlock"},
        {I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_TRIANGLE, "StoneTriangleBlock"},
        {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_SQUARE, "WoodSquareBlock"},
        {I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_SQUARE, "IceSquareBlock"},
        {I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_SQUARE, "StoneSquareBlock"},
        {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_CIRCLE, "WoodCircleBlock"},
        {I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_CIRCLE, "IceCircleBlock"},
        {I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_CIRCLE, "StoneCircleBlock"},
    };
    for (const auto& c : cases) {
        BlockPtr block = take(std::make_shared<ItemInfo>(c.material, c.shape), 600, 300);
        ASSERT_NE(block, nullptr) << c.kind;
        EXPECT_EQ(block->kindName(), c.kind);
        // Removing the block before the finger lifts keeps it from being placed, so the lists are
        // still empty for the checks after the loop.
        game().destroyCurrentItemOnMouse();
        letGo(600, 300);
    }
    const int joints = game().physics().world().GetJointCount();
    // The finger is down as in a real take, which leaves the descriptor as the only thing wrong.
    // An unknown material, an unknown shape and a null descriptor must all give null and leave no
    // actor, build entry or joint behind.
    h.touchBegin(600, 300);
    h.frame();
    EXPECT_EQ(game().createItem(std::make_shared<ItemInfo>(103, I::SHAPE_TYPE_BOARD)), nullptr);
    EXPECT_EQ(game().createItem(std::make_shared<ItemInfo>(I::MATERIAL_TYPE_WOOD, 199)), nullptr);
    EXPECT_EQ(game().createItem(nullptr), nullptr);
    EXPECT_FALSE(game().hasItemOnMouse());
    EXPECT_TRUE(game().itemActors.empty());
    EXPECT_TRUE(game().buildOrder().empty());
    EXPECT_EQ(game().physics().world().GetJointCount(), joints);
}

TEST_F(BuildModeTest, ABlockLetGoOverTheBarVanishesWithoutPartsAndItsItemStays) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_SQUARE}, {I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_SQUARE}});
    startPathBuild();
    // A second block, already placed, shows that destroying the held one leaves its neighbours in
    // both lists.
    BlockPtr kept = place(items[1], 700, 300);
    const int joints = game().physics().world().GetJointCount();
    BlockPtr block = take(items[0], 600, 300);
    moveTo(620, 280, 5);
    game().destroyCurrentItemOnMouse();
    EXPECT_TRUE(block->isDestroyed());
    EXPECT_FALSE(game().hasItemOnMouse());
    EXPECT_EQ(game().mouseJoint(), nullptr);
    EXPECT_EQ(game().physics().world().GetJointCount(), joints);
    EXPECT_EQ(game().itemActors, ActorList{kept});
    EXPECT_EQ(game().buildOrder(), ActorList{kept});
    // The release comes after the block is gone. It must find nothing to place, or the bar would
    // lose the item: two were offered and one was placed, so one remains.
    letGo(620, 280);
    EXPECT_EQ(partsInScene(), 0);
    EXPECT_EQ(ui().itemsBar->itemsLen(), 1) << "the bar keeps the item; only the placement took one out";
}

TEST_F(BuildModeTest, UndoBreaksTheLastBlockAndOffersItsItemAgainAtTheEndOfTheBar) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_SQUARE}, {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_CIRCLE}});
    startPathBuild();
    BlockPtr first = place(items[0], 600, 300);
    BlockPtr second = place(items[1], 750, 300);
    // Taken with both blocks placed. Undo brings the bar to this plus 1, placing the circle again
    // takes that one out, and the reset returns both blocks, which makes plus 2.
    const std::size_t barBefore = ui().itemsBar->items().size();
    game().undoLastBlock();
    EXPECT_TRUE(second->isDestroyed());
    // A broken block leaves one part for each of its outlines.
    EXPECT_EQ(partsInScene(), int(second->partOutlines().size()));
    EXPECT_EQ(game().itemActors, ActorList{first});
    EXPECT_EQ(game().buildOrder(), ActorList{first});
    ASSERT_EQ(ui().itemsBar->items().size(), barBefore + 1);
    EXPECT_EQ(ui().itemsBar->items().back()->itemInfo(), items[1]) << "the same descriptor goes back";

    place(items[1], 800, 250);
    EXPECT_NEAR(items[1]->position()->x, 800 - game().gameContentSprite->x(), 1e-9) << "placed again, a new position";
    game().resetBlocks();
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_TRUE(game().itemActors.empty());
    EXPECT_TRUE(game().buildOrder().empty());
    EXPECT_EQ(ui().itemsBar->items().size(), barBefore + 2);
    // The circle was placed last, so it goes back first and the stone square ends up at the back
    // of the bar.
    EXPECT_EQ(ui().itemsBar->items().back()->itemInfo(), items[0]) << "reset walks back last first";
}

TEST_F(BuildModeTest, WhileABlockIsHeldUndoResetAndConfirmingDoNothing) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_SQUARE}, {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_CIRCLE}});
    startPathBuild();
    BlockPtr placed = place(items[0], 600, 300);
    BlockPtr held = take(items[1], 750, 300);
    const std::size_t bar = ui().itemsBar->items().size();
    // The held block is already last in the build order. An undo now would hand back its item
    // while the finger still drags it, so all three calls have to return without effect until the
    // release.
    game().undoLastBlock();
    game().resetBlocks();
    game().endPathBuilderMode();
    EXPECT_FALSE(held->isDestroyed());
    EXPECT_FALSE(placed->isDestroyed());
    EXPECT_EQ(ui().itemsBar->items().size(), bar) << "no item offered twice";
    EXPECT_TRUE(game().playerIsBuilding);
    EXPECT_TRUE(ui().confirmBuildBtn1->visible());
    EXPECT_NE(game().mouseJoint(), nullptr);
    // The same confirming call that was ignored above succeeds once the finger is lifted, so only
    // the held block stood in its way.
    letGo(750, 300);
    game().endPathBuilderMode();
    EXPECT_FALSE(game().playerIsBuilding);
}

TEST_F(BuildModeTest, AConfirmedBuildFreezesItsBlocksOnceAsleepAndFreesTheHero) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_BOARD}, {I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_SQUARE}});
    startPathBuild();
    BlockPtr board = place(items[0], 650, 380);
    BlockPtr square = place(items[1], 650, 300);
    // The hero is freed at once, but the blocks stay dynamic until they sleep. Freezing them
    // immediately would leave them hanging where they were dropped.
    game().endPathBuilderMode();
    EXPECT_FALSE(game().playerIsBuilding);
    EXPECT_STREQ(game().buildMode(), "none");
    EXPECT_FALSE(game().vlorkLocked);
    EXPECT_FALSE(ui().itemsBarEnabled());
    for (auto& b : {ui().undoBuildBtn, ui().resetBuildBtn, ui().confirmBuildBtn1}) EXPECT_FALSE(b->visible());
    EXPECT_EQ(h.hero().body()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(game().staticPassPending()) << "they are still falling";
    EXPECT_EQ(board->body()->GetType(), b2_dynamicBody);

    const int frozen = frameUntil([&] { return !game().staticPassPending(); });
    ASSERT_GT(frozen, 0) << "the pass ends once every block sleeps";
    EXPECT_EQ(board->body()->GetType(), b2_staticBody);
    EXPECT_EQ(square->body()->GetType(), b2_staticBody);
    // The ground's top is at 500 and the board rests with its costume's y 8 above that, at about
    // 492.
    EXPECT_NEAR(board->costumeY(), 500 - 8, 1.5) << "it settled on the ground";

    // A block woken while the pass is pending is frozen again by a later pass.
    game().makeAllItemsInPlayDynamic();
    // Asking for static blocks freezes nothing on the spot: it opens a new pass, which again waits
    // for the blocks to fall asleep.
    game().makeAllItemsInPlayStatic();
    EXPECT_TRUE(game().staticPassPending());
    ASSERT_GT(frameUntil([&] { return !game().staticPassPending(); }), 0);
    EXPECT_EQ(square->body()->GetType(), b2_staticBody);
}

TEST_F(BuildModeTest, EachPathBuildWalksBackOnlyItsOwnBlocks) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_SQUARE}, {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_SQUARE}});
    startPathBuild();
    BlockPtr early = place(items[0], 600, 350);
    game().endPathBuilderMode();
    // The early block has to be frozen before the second build begins, so that the last check can
    // tell whether that build or its reset set it moving again.
    ASSERT_GT(frameUntil([&] { return !game().staticPassPending(); }), 0);

    startPathBuild();
    // Starting a path build empties the order but not the list of blocks in play. Undo and reset
    // walk the order, so blocks of an earlier build are out of their reach.
    EXPECT_TRUE(game().buildOrder().empty());
    BlockPtr late = place(items[1], 750, 350);
    game().resetBlocks();
    EXPECT_TRUE(late->isDestroyed());
    EXPECT_FALSE(early->isDestroyed());
    EXPECT_EQ(game().itemActors, ActorList{early});
    EXPECT_EQ(early->body()->GetType(), b2_staticBody);
}

TEST_F(BuildModeTest, ABlockThatLeavesTheSceneWhileHeldIsForgottenWithItsJoint) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_CIRCLE}, {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_SQUARE}});
    startPathBuild();
    BlockPtr other = place(items[1], 600, 350);
    BlockPtr held = take(items[0], 700, 300);
    held->toBeRemovedOnUpdate = true;  // as a critter's last hit would
    // The removal takes effect during this frame's update. Box2D destroys a body's joints along
    // with it, so the game's own pointer to the drag joint has to be cleared too.
    h.frame();
    EXPECT_TRUE(held->isDestroyed());
    EXPECT_EQ(game().mouseJoint(), nullptr);
    EXPECT_TRUE(game().hasItemOnMouse()) << "until the finger is lifted";
    // The finger still moves and lifts after the block has gone, so both steps have to cope with a
    // missing joint.
    moveTo(720, 300, 2);
    letGo(720, 300);
    EXPECT_FALSE(game().hasItemOnMouse());
    EXPECT_EQ(game().buildOrder(), (ActorList{other, held})) << "the build order keeps blocks that left";

    const std::size_t bar = ui().itemsBar->items().size();
    // Counted before the undo, so the later comparison covers only what the undo adds. It returns
    // the descriptor of the departed block but must not break that block again.
    const int parts = partsInScene();
    game().undoLastBlock();
    EXPECT_EQ(ui().itemsBar->items().size(), bar + 1);
    EXPECT_EQ(ui().itemsBar->items().back()->itemInfo(), items[0]);
    EXPECT_EQ(partsInScene(), parts) << "not broken a second time";
    EXPECT_EQ(game().itemActors, ActorList{other});
    EXPECT_EQ(game().buildOrder(), ActorList{other});
}

TEST_F(BuildModeTest, ClearingTheLevelWhileDraggingDestroysTheHeldBlockOnceWithoutParts) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_STONE, I::SHAPE_TYPE_CIRCLE}, {I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_SQUARE}});
    startPathBuild();
    BlockPtr placed = place(items[1], 600, 350);
    BlockPtr held = take(items[0], 700, 300);
    // Clearing comes in the middle of a drag, when the held block is known to the game both as an
    // actor in play and as the item on the finger. Both references must be dropped.
    game().clearLevel();
    EXPECT_TRUE(held->isDestroyed());
    EXPECT_TRUE(placed->isDestroyed());
    EXPECT_FALSE(game().hasItemOnMouse());
    EXPECT_EQ(game().mouseJoint(), nullptr);
    EXPECT_EQ(game().itemOnMouse(), nullptr);
    EXPECT_TRUE(game().itemActors.empty());
    EXPECT_TRUE(game().buildOrder().empty());
    EXPECT_EQ(partsInScene(), 0);
    EXPECT_EQ(game().physics().world().GetJointCount(), 0) << "the hero went too";
    // A late release must be harmless once the level and its block are gone.
    letGo(700, 300);
}

TEST_F(BuildModeTest, TheReportNamesTheBuildAndListsThePlacedBlocks) {
    startFlat();
    auto items = offer({{I::MATERIAL_TYPE_ICE, I::SHAPE_TYPE_TRIANGLE}});
    // The gem is set on the descriptor before the block is made from it; the report later shows it
    // on the placed block.
    items[0]->setHasGem(true);
    EXPECT_EQ(GameReport::report(game())["build"], "none");
    EXPECT_EQ(GameReport::report(game())["blocks"], nlohmann::json::array());
    startPathBuild();
    EXPECT_EQ(GameReport::report(game())["build"], "path");
    BlockPtr block = place(items[0], 650, 350);
    game().endPathBuilderMode();
    // The entry is expected to be static and at rest, so the report is read only after the
    // freezing pass has ended.
    ASSERT_GT(frameUntil([&] { return !game().staticPassPending(); }), 0);
    const auto report = GameReport::report(game());
    EXPECT_EQ(report["build"], "none");
    ASSERT_EQ(report["blocks"].size(), 1u);
    const auto& entry = report["blocks"][0];
    EXPECT_EQ(entry["kind"], "IceTriangleBlock");
    EXPECT_DOUBLE_EQ(entry["x"].get<double>(), block->costumeX());
    EXPECT_DOUBLE_EQ(entry["y"].get<double>(), block->costumeY());
    EXPECT_NEAR(entry["angle"].get<double>(), block->costume()->rotation(), 1e-3);
    EXPECT_EQ(entry["hp"], 800);
    EXPECT_EQ(entry["static"], true);
    EXPECT_EQ(entry["gem"], true);
    const auto trace = GameReport::trace(game());
    EXPECT_EQ(trace["blocks"], 1);
    EXPECT_EQ(trace["parts"], 0);
}

namespace {

// Level 3 as shipped: walk on to its defence point.
class DefenceTest : public BuildModeTest {
protected:
    // The point found in level 3 by its kind. It stays null if there is none, and the set-up then
    // stops.
    CheckPointPtr defencePoint;
    bool launchedAsDefending = false;

    // Loads the level, swaps the defence point's attack for a short one, then holds the right key
    // until the build starts. The swap has to come before the walk, and a failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        ui().doLevel(3);
        h.frames(5);
        for (const auto& a : *game().checkPointActors)
            if (auto cp = std::dynamic_pointer_cast<CheckPoint>(a); cp && cp->kind() == CheckPoint::TYPE_DEFENSE)
                defencePoint = cp;
        ASSERT_NE(defencePoint, nullptr);
        // The level's own attack comes with its script; this one lets the defence end at once.
        defencePoint->setTriggerFunction([this] {
            // Captures the flags at the moment the attack is triggered; looking at them after the
            // launch could not show which came first.
            launchedAsDefending = game().playerIsDefending && !game().playerIsBuilding;
            // This lets the defence finish on the next frame, with no critters to wait for.
            game().okToEndDefense = true;
        });
        h.pressKey(platform::Keys::RIGHT);
        const int started = frameUntil([&] { return game().playerIsBuilding; }, 600);
        h.releaseKey(platform::Keys::RIGHT);
        ASSERT_GT(started, 0) << "the hero reaches the defence point";
        h.frames(3);
    }
};

}  // namespace

TEST_F(DefenceTest, ABuildUpAtTheDefencePointLaunchesAndItsEndBreaksEveryPlacedBlockWithoutAGem) {
    EXPECT_EQ(game().currDefenseCheckPoint, defencePoint);
    EXPECT_STREQ(game().buildMode(), "defence");
    EXPECT_TRUE(h.hero().cautious());
    EXPECT_TRUE(game().vlorkLocked);
    EXPECT_FALSE(game().okToEndDefense);
    EXPECT_EQ(h.hero().body()->GetType(), b2_staticBody);
    EXPECT_TRUE(ui().confirmBuildBtn2->visible());
    EXPECT_FALSE(ui().confirmBuildBtn1->visible());

    const auto& offered = ui().itemsBar->items();
    ASSERT_EQ(offered.size(), 3u);
    // The walk can scroll the level, so drop places are measured from where the hero appears on
    // screen and not from fixed pixels.
    const platform::Point hero = h.heroOnScreen();
    std::vector<BlockPtr> blocks;
    for (std::size_t i = 0; i < offered.size(); ++i)
        blocks.push_back(place(offered[i]->itemInfo(), hero.x + 120 + 70 * double(i), hero.y - 60));
    h.frames(20);
    for (const auto& b : blocks) ASSERT_FALSE(b->isDestroyed());

    // Launching waits while a block is held.
    BlockPtr held = take(std::make_shared<ItemInfo>(I::MATERIAL_TYPE_WOOD, I::SHAPE_TYPE_SQUARE), hero.x + 300, hero.y - 100);
    game().launchCritters();
    EXPECT_FALSE(game().playerIsDefending);
    // The extra block is removed before the real launch. It would block that launch, and it is not
    // among the blocks whose parts are counted below.
    game().destroyCurrentItemOnMouse();
    letGo(hero.x + 300, hero.y - 100);

    const int gems = game().gemsNumTotal();
    game().launchCritters();
    EXPECT_TRUE(launchedAsDefending) << "the flags are up before the attack runs";
    EXPECT_STREQ(game().buildMode(), "defending");
    EXPECT_FALSE(ui().itemsBarEnabled());
    EXPECT_EQ(h.hero().body()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(game().vlorkLocked) << "held until the defence ends";
    // Launching lets the blocks be knocked about: they are to become dynamic again and lose the
    // bullet flag they had while being placed.
    for (const auto& b : blocks) {
        EXPECT_EQ(PhysVals::pendingType(b->body()), b2_dynamicBody);
        EXPECT_FALSE(PhysVals::pendingBullet(b->body()));
    }

    // The outlines are summed before the next frame, which ends the defence and breaks the blocks.
    int expectedParts = 0;
    for (const auto& b : blocks) expectedParts += int(b->partOutlines().size());
    h.frame();
    EXPECT_FALSE(game().playerIsDefending);
    EXPECT_FALSE(game().vlorkLocked);
    EXPECT_FALSE(h.hero().cautious());
    for (const auto& b : blocks) EXPECT_TRUE(b->isDestroyed());
    EXPECT_TRUE(game().itemActors.empty());
    EXPECT_TRUE(game().buildOrder().empty());
    EXPECT_EQ(partsInScene(), expectedParts);
    EXPECT_EQ(game().gemsNumTotal(), gems) << "two of the blocks carry gems; breaking at the end awards none";
    for (auto& b : {ui().undoBuildBtn, ui().resetBuildBtn, ui().confirmBuildBtn2}) EXPECT_FALSE(b->visible());
    EXPECT_STREQ(game().buildMode(), "none");
}

// The build from the set-up is already running, so the second defence request arrives with a block
// in the order. That block would be lost if the defence start cleared the order as a path build
// does.
TEST_F(DefenceTest, TheDefenceBuildOrderIsNotEmptiedAtItsStart) {
    // The start of a build-up keeps the order; only a path build starts a fresh one.
    BlockPtr block = place(ui().itemsBar->items()[0]->itemInfo(), 500, 300);
    game().startDefenseModeOnNextUpdate = true;
    h.frame();
    EXPECT_EQ(game().buildOrder(), ActorList{block});
}
