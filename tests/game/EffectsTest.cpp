/*
 * Runs the poof effects inside a started game. One test inspects the finished frame lists; the
 * others call an add function and pick up the new effect at the back of game.effects2. A poof is
 * followed from its placement on mainSprite to its last frame, when it must leave both the sprite
 * and the list, and gem poofs are checked against the gem counters.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/GameContentHelper.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"

using namespace vlork;
using G = GameContentHelper;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    GameHarness h;
    void SetUp() override {
        h.startFlatLevel();
        h.frames(2);
    }
    GameContentHelper& effects() { return *h.game().gameContentHelper; }
};

}  // namespace

TEST_F(EffectsTest, ThePoofsAreDrawnOnceIntoFramesOfTheirCanvasSize) {
    const std::pair<const FrameList*, platform::Point> lists[] = {
        {&effects().poofFrames(), {G::POOF_WIDTH, G::POOF_HEIGHT}},
        {&effects().iceGemPoofFrames(), {G::GEM_POOF_WIDTH, G::GEM_POOF_HEIGHT}},
        {&effects().stoneGemPoofFrames(), {G::GEM_POOF_WIDTH, G::GEM_POOF_HEIGHT}},
        {&effects().woodGemPoofFrames(), {G::GEM_POOF_WIDTH, G::GEM_POOF_HEIGHT}},
    };
    for (const auto& [frames, size] : lists) {
        // Also guards the middle index below, which would read past the end of an empty list.
        ASSERT_GT(frames->size(), 1u);
        for (const auto& f : *frames) {
            EXPECT_EQ(f->width(), int(size.x));
            EXPECT_EQ(f->height(), int(size.y));
        }
        EXPECT_FALSE((*frames)[frames->size() / 2]->opaqueBounds().isEmpty()) << "the art is in the frames";
    }
    auto clip = platform::createAssetAs<platform::MovieClip>("PoofAnimMC");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(int(effects().poofFrames().size()), clip->totalFrames());
    // A second game shares the frames drawn by the first.
    GameHarness other;
    EXPECT_EQ(other.game().gameContentHelper->poofFrames()[0], effects().poofFrames()[0]);
}

TEST_F(EffectsTest, APoofStandsOnItsTopLeftCornerAndLeavesAtItsLastFrame) {
    VlorkMain& game = h.game();
    const std::size_t before = game.effects2.size();
    effects().addPoofAnim(400, 300, 2, 2, 30);
    ASSERT_EQ(game.effects2.size(), before + 1);
    // A copy, since a reference into effects2 would not survive the poof's removal, and it is
    // queried after that.
    const auto poof = game.effects2.back();
    // Half the unscaled canvas is taken off: 111 / 2 = 55.5 and 66 / 2 = 33. The scale of 2 does
    // not enlarge the offset.
    EXPECT_DOUBLE_EQ(poof->x(), 400 - 55.5);
    EXPECT_DOUBLE_EQ(poof->y(), 300 - 33);
    EXPECT_DOUBLE_EQ(poof->scaleX(), 2);
    EXPECT_DOUBLE_EQ(poof->rotation(), 30);
    EXPECT_EQ(poof->parent(), game.mainSprite.get());
    const platform::Rectangle box = poof->getBounds(game.mainSprite.get());
    // A turned box is w cos a + h sin a wide, here 192.3 + 66 = 258.3.
    EXPECT_NEAR(box.width, 222 * std::cos(30 * 3.14159265358979 / 180) + 132 * std::sin(30 * 3.14159265358979 / 180),
                1) << "222 x 132 at scale 2";

    const int frames = poof->frameCount();
    // Removal comes after frameCount() - 1 steps in all: a poof of 10 frames is still there after
    // 8 and gone after the 9th.
    h.frames(frames - 2);
    EXPECT_EQ(poof->parent(), game.mainSprite.get());
    h.frame();
    EXPECT_EQ(poof->parent(), nullptr) << "taken off at its last frame";
    EXPECT_EQ(std::count(game.effects2.begin(), game.effects2.end(), poof), 0);
}

TEST_F(EffectsTest, AGemPoofAwardsExactlyOneGem) {
    VlorkMain& game = h.game();
    const int total = game.gemsNumTotal(), level = game.levelNumGems();
    effects().addStoneGemPoofAnim(500, 450, 1.5, 1.5);
    EXPECT_EQ(game.gemsNumTotal(), total + 1);
    EXPECT_EQ(game.levelNumGems(), level + 1);
    const auto gem = game.effects2.back();
    EXPECT_DOUBLE_EQ(gem->x(), 500 - 62);
    EXPECT_DOUBLE_EQ(gem->y(), 450 - 192);
    EXPECT_DOUBLE_EQ(gem->scaleY(), 1.5);
    effects().addIceGemPoofAnim(500, 450);
    effects().addWoodGemPoofAnim(500, 450);
    EXPECT_EQ(game.gemsNumTotal(), total + 3);
}
