#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "platform/Input.h"

using namespace vlork;

namespace {

// Walks the hero right (or left) until the content starts to slide, then lets the slide end.
double walkUntilTheCameraJumps(GameHarness& h, int key, int maxFrames = 400) {
    auto& content = *h.game().gameContentSprite;
    const double x0 = content.x();
    h.pressKey(key);
    int f = 0;
    while (content.x() == x0 && !platform::Tweener::isTweening(&content) && f++ < maxFrames) h.frame();
    h.releaseKey(key);
    h.frames(25);
    return content.x();
}

}  // namespace

TEST(Camera, JumpsByTheScreenWidthLess330AtTheRightMargin) {
    GameHarness h;
    h.startFlatLevel();
    EXPECT_DOUBLE_EQ(walkUntilTheCameraJumps(h, platform::Keys::RIGHT), -694);
    EXPECT_EQ(h.game().gameContentSprite->y(), 0);
    EXPECT_DOUBLE_EQ(walkUntilTheCameraJumps(h, platform::Keys::LEFT), 0);
}

TEST(Camera, NeverGoesPastTheEndsOfTheTerrain) {
    struct Case {
        double terrainWidth, groundRight;
        int key;
        double expected;
    };
    const Case cases[] = {
        {1500, 1500, platform::Keys::RIGHT, 1024 - 1500.0},  // cut short at the right end
        {800, 2000, platform::Keys::RIGHT, 1024 - 800.0},    // narrower than the screen: the algorithm holds
        {4000, 4000, platform::Keys::LEFT, 0},               // never above 0
    };
    for (const Case& c : cases) {
        GameHarness h;
        GameHarness::FlatLevel level;
        level.width = c.terrainWidth;
        level.groundRight = c.groundRight;
        level.startX = 300;
        h.startFlatLevel(level);
        walkUntilTheCameraJumps(h, c.key);
        // A hero left inside the margin starts a new slide every frame; they converge.
        h.frames(200);
        EXPECT_NEAR(h.game().gameContentSprite->x(), c.expected, 1e-6) << c.terrainWidth;
    }
}

TEST(Camera, AZoomReachesItsEndValuesAndTheCameraDoesNotFollowMeanwhile) {
    GameHarness h;
    h.startFlatLevel();
    auto& game = h.game();
    game.zoomGameContent(0.5, 100, 50);
    EXPECT_TRUE(game.isZooming);
    // The hero at the right margin does not move the camera while the zoom runs.
    h.frames(20);
    game.scrollCanvas();
    h.frames(25);
    EXPECT_FALSE(game.isZooming);
    auto& content = *game.gameContentSprite;
    EXPECT_DOUBLE_EQ(content.scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(content.scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(content.x(), 100);
    EXPECT_DOUBLE_EQ(content.y(), 50);
    EXPECT_DOUBLE_EQ(game.currentZoomPercent(), 0.5);
    EXPECT_DOUBLE_EQ(game.centerOffsetX(), 100);
    EXPECT_DOUBLE_EQ(game.centerOffsetY(), 50);
    // The next zoom starts from the last offsets.
    game.zoomGameContent(1, 0, 0);
    h.frames(45);
    EXPECT_DOUBLE_EQ(content.x(), 100);
    EXPECT_DOUBLE_EQ(game.centerOffsetX(), 0);
}

TEST(Camera, TheMidBackgroundMovesOnlyWithZoomsOfOneOrBelowNinetyPercent) {
    struct Case {
        double factor, scale, x;
    };
    const Case cases[] = {{1, 1, -200}, {0.5, 0.55, -10}, {0.95, 1, 0}};
    for (const Case& c : cases) {
        GameHarness h;
        h.game().levelManager->catalogue = [](int, LevelDescription& d) {
            d.midBg = std::make_shared<platform::Sprite>();
            d.startPos = {300, 300};
            d.terrainDim = {4000, 800};
        };
        h.game().uiManager->doLevel(1);
        h.game().gameContentSprite->setX(-200);
        h.game().zoomGameContent(c.factor);
        h.frames(45);
        EXPECT_DOUBLE_EQ(h.game().midBg->scaleX(), c.scale) << c.factor;
        EXPECT_DOUBLE_EQ(h.game().midBg->x(), c.x) << c.factor;
    }
}
