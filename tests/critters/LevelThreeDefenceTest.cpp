/*
 * Plays one defence round of level 3 on a harness that steps the game frame by frame. SetUp opens
 * the level, gives its defence checkpoint a trigger that makes four bears, and holds the right key
 * until the hero is in building mode. The test then places a block for every item on offer,
 * launches the critters and steps frames until the defending ends. The list of bears is filled by
 * the trigger, so it stays empty until the launch.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameHarness.h"
#include "game/GameContentHelper.h"
#include "game/GameReport.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/critters/Critter.h"
#include "game/actor/item/Block.h"
#include "game/manager/UiManager.h"
#include "platform/Input.h"

using namespace vlork;
using C = CritterInfo;

namespace {

// Level 3 as shipped, played through the game's input: the hero walks to the defence point,
// builds a shelter from the bar's items, and the defence confirm launches a wave made like
// level 3's: four polar bears rolling in from the right.
class LevelThreeDefenceTest : public ::testing::Test {
protected:
    GameHarness h;
    CheckPointPtr defencePoint;
    std::vector<CritterPtr> bears;

    VlorkMain& game() { return h.game(); }
    UiManager& ui() { return *game().uiManager; }

    // Steps a frame before each check, so a condition that already holds still costs one frame and
    // gives 1. Returns the number of frames stepped, or -1 when the limit runs out first, which is
    // why callers test for more than 0.
    int frameUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            h.frame();
            if (done()) return i;
        }
        return -1;
    }
    void SetUp() override {
        ui().doLevel(3);
        h.frames(5);
        for (const auto& a : *game().checkPointActors)
            if (auto cp = std::dynamic_pointer_cast<CheckPoint>(a); cp && cp->kind() == CheckPoint::TYPE_DEFENSE)
                defencePoint = cp;
        ASSERT_NE(defencePoint, nullptr);
        defencePoint->setTriggerFunction([this] {
            struct Bear {
                double x, y, scale, vx, vy, torque;
            };
            // The order of the rows matters: the test reads critters[1] of the report and expects
            // the scale 1.2 of the second row.
            for (const Bear& b : {Bear{1030, 260, 1, -4, 5, -4000}, Bear{1100, 160, 1.2, -3, 3, -3700},
                                  Bear{1120, 200, 0.8, -2, 4, -4400}, Bear{1150, 200, 0.7, -1, 2, -4500}}) {
                CritterInfo info(C::POLAR_BEAR, b.x, b.y, b.scale);
                info.setVelocity(b2Vec2(float(b.vx), float(b.vy)));
                info.setTorqueForce(b.torque);
                info.setFrameCounter(120);
                bears.push_back(game().gameContentHelper->addEnemyCritter(game().mainSprite, info));
            }
            game().okToEndDefense = true;
        });
        // The key stays held over many frames and is let go before the assertion, so a hero who
        // never arrives does not leave it pressed.
        h.pressKey(platform::Keys::RIGHT);
        const int started = frameUntil([&] { return game().playerIsBuilding; }, 600);
        h.releaseKey(platform::Keys::RIGHT);
        ASSERT_GT(started, 0) << "the hero reaches the defence point";
        h.frames(3);
    }
    // The press of an item, the drag to the spot and the release, as a finger does them.
    BlockPtr place(const ItemInfoPtr& info, double x, double y) {
        // The finger goes down at the target spot, not on the bar, and createItem is called while
        // it is held, so the moves and the release that follow act on the new item. An item that
        // is no Block gives a null pointer, which the test checks after placing.
        h.touchBegin(x, y);
        h.frame();
        auto block = std::dynamic_pointer_cast<Block>(game().createItem(info));
        h.touchMove(x, y);
        h.frames(5);
        h.touchEnd(x, y);
        h.frame();
        return block;
    }
};

}  // namespace

TEST_F(LevelThreeDefenceTest, FourPolarBearsStrikeTheShelterOrTheHeroAndTheDefenceEndsWhenNoneIsLeft) {
    EXPECT_STREQ(game().buildMode(), "defence");
    const platform::Point hero = h.heroOnScreen();
    const auto& offered = ui().itemsBar->items();
    ASSERT_FALSE(offered.empty());
    std::vector<BlockPtr> shelter;
    // The blocks go up to the right of the hero at two alternating heights: item 0 at +70, -40,
    // item 1 at +120, -100, item 2 at +170, -40.
    for (std::size_t i = 0; i < offered.size(); ++i)
        shelter.push_back(place(offered[i]->itemInfo(), hero.x + 70 + 50 * double(i), hero.y - 40 - 60 * double(i % 2)));
    h.frames(20);
    for (const auto& b : shelter) ASSERT_TRUE(b && !b->isDestroyed());

    game().launchCritters();
    ASSERT_EQ(bears.size(), 4u);
    EXPECT_STREQ(game().buildMode(), "defending");
    const auto report = GameReport::report(game());
    ASSERT_EQ(report["critters"].size(), 4u);
    EXPECT_EQ(report["critters"][1]["kind"], "PolarBear");
    EXPECT_DOUBLE_EQ(report["critters"][1]["scale"], 1.2);

    // Read after the launch but before another frame is stepped, so no blow has yet been counted.
    const double hpBefore = h.hero().hp();
    const int ended = frameUntil([&] { return !game().playerIsDefending; }, 200);
    ASSERT_GT(ended, 0) << "every bear is gone within its 121 updates";
    int knockedOut = 0;
    for (const auto& bear : bears) {
        EXPECT_TRUE(bear->isDestroyed());
        knockedOut += bear->knockedOut();
    }
    EXPECT_GT(knockedOut, 0) << "some bear struck the shelter or the hero";
    // Either outcome of a strike is enough: a bear counted as defeated, or hit points lost by the
    // hero.
    EXPECT_GE(game().crittersDefeated() + (h.hero().hp() < hpBefore ? 1 : 0), 1);
    EXPECT_TRUE(game().enemyActors.empty());
    EXPECT_TRUE(game().itemActors.empty()) << "the shelter broke at the end";
    for (const auto& b : shelter) EXPECT_TRUE(b->isDestroyed());
    EXPECT_FALSE(game().vlorkLocked);

    // The hero must cover more than 40 in 40 frames, which shows that input moves him again once
    // the defence is over.
    const double x = h.hero().costumeX();
    h.pressKey(platform::Keys::RIGHT);
    h.frames(40);
    h.releaseKey(platform::Keys::RIGHT);
    EXPECT_GT(h.hero().costumeX(), x + 40) << "the hero walks on";
}
