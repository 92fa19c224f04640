#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameHarness.h"
#include "WorldStandIns.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"

using namespace vlork;
using platform::Keys::LEFT;
using platform::Keys::RIGHT;
using platform::Keys::UP;

namespace {

constexpr const char* NO_TERRAIN_1 = "the outline of level 1's terrain (Terrain1) is not in the body-shape table yet";

struct LevelOneTest : ::testing::Test {
    std::unique_ptr<GameHarness> h;
    void SetUp() override {
        world_test::registerStandInArt();
        h = std::make_unique<GameHarness>();
    }
    VlorkMain& game() { return h->game(); }
    VlorkActor& hero() { return h->hero(); }

    // Holds a direction key and jumps whenever the hero stands stuck, until the level ends.
    // Returns the frames it took, or -1 when the level did not end within `limit`.
    int walkUntilTheEnd(int key, int limit) {
        h->pressKey(key);
        double lastX = hero().costumeX();
        int stuck = 0;
        for (int f = 0; f < limit; ++f) {
            h->frame();
            if (game().levelEnded()) {
                h->releaseKey(key);
                return f;
            }
            stuck = std::abs(hero().costumeX() - lastX) < 0.5 ? stuck + 1 : 0;
            lastX = hero().costumeX();
            if (stuck >= 8 && hero().groundSensorIsTouchingTerrain()) {
                h->pressKey(UP);
                h->frames(3);
                h->releaseKey(UP);
                stuck = 0;
            }
        }
        h->releaseKey(key);
        return -1;
    }
};

}  // namespace

TEST_F(LevelOneTest, TheHeroStandsOnTheTerrainAtTheStart) {
    if (!world_test::realTableHas(TerrainInfo::TERRAIN_1)) GTEST_SKIP() << NO_TERRAIN_1;
    game().uiManager->doLevel(1);
    h->frames(60);
    EXPECT_TRUE(hero().groundSensorIsTouchingTerrain());
    EXPECT_NEAR(hero().costumeX(), 510, 20);
    EXPECT_LT(std::abs(hero().body()->GetLinearVelocity().y), 0.1);
    EXPECT_FALSE(game().levelEnded());
}

TEST_F(LevelOneTest, WalkingRightAndJumpingWhereNeededReachesTheWinStoneAndWinsOnce) {
    if (!world_test::realTableHas(TerrainInfo::TERRAIN_1)) GTEST_SKIP() << NO_TERRAIN_1;
    game().uiManager->doLevel(1);
    h->frames(60);
    const int frames = walkUntilTheEnd(RIGHT, 40 * 60);
    ASSERT_GE(frames, 0) << "the hero got stuck at x " << hero().costumeX();
    EXPECT_TRUE(game().levelWon());
    EXPECT_EQ(game().uiManager->screen(), "win");
    EXPECT_NEAR(hero().costumeX(), 1442, 80);
    // The stone stays; walking on behind the win screen changes nothing.
    h->pressKey(RIGHT);
    h->frames(80);
    EXPECT_TRUE(game().levelWon());
    EXPECT_EQ(game().uiManager->screen(), "win");
}

TEST_F(LevelOneTest, WalkingOffTheLeftEndLosesBelowTheFallOffLine) {
    if (!world_test::realTableHas(TerrainInfo::TERRAIN_1)) GTEST_SKIP() << NO_TERRAIN_1;
    game().uiManager->doLevel(1);
    h->frames(60);
    ASSERT_GE(walkUntilTheEnd(LEFT, 40 * 60), 0);
    EXPECT_FALSE(game().levelWon());
    EXPECT_EQ(game().uiManager->screen(), "lose");
    EXPECT_GT(hero().costumeY(), Actor::MAX_Y_LIMIT);
}

// Water freezes the hero at its first touch, which loses the level.
TEST_F(LevelOneTest, WalkingIntoTheWaterLosesTheLevel) {
    game().terrainFactory = world_test::standInFactory();
    h->startFlatLevel();  // ground top at y 500, the hero at x 300
    // The strip (84 to 479 and 67 to 94 px from its origin) across the hero's way.
    game().addActor(game().terrainFactory->createTerrainPiece(game().mainSprite, 516, 373, TerrainInfo::WATER_1));
    h->frames(20);
    ASSERT_FALSE(game().levelEnded());
    const int frames = walkUntilTheEnd(RIGHT, 400);
    ASSERT_GE(frames, 0);
    EXPECT_FALSE(game().levelWon());
    EXPECT_EQ(game().uiManager->screen(), "lose");
    EXPECT_TRUE(hero().knockedOut());
    EXPECT_GT(hero().costumeX(), 560);
    EXPECT_LT(hero().costumeX(), 660);
}

TEST_F(LevelOneTest, AScreenshotShowsTheLevel) {
    game().uiManager->doLevel(1);
    h->frames(60);
    const auto file = std::filesystem::path(VLORK_BINARY_DIR) / "level1.png";
    if (!h->saveScreenshot(file.string())) GTEST_SKIP() << "the headless renderer is not part of this build yet";
    EXPECT_TRUE(std::filesystem::exists(file));
}
