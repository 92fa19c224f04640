/*
 * Plays levels through the harness: the hero walks by held keys to a win or a loss, and headless
 * renderings are checked for the parts a level should show. The walking tests let the level run
 * some frames first and then steer with walkUntilTheEnd, which jumps where the hero is stuck. The
 * picture tests take one full picture and then hide one part at a time, so take has to come before
 * shows, with no frame run in between. One second of play is 40 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "GameHarness.h"
#include "WorldStandIns.h"
#include "game/GameReport.h"
#include "game/manager/LevelManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/UiManager.h"
#include "game/util/UtilFunc.h"
#include "platform/Renderer.h"

using namespace vlork;
using platform::Keys::LEFT;
using platform::Keys::RIGHT;
using platform::Keys::UP;

namespace {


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
            // Counts frames in a row that moved the hero less than half a pixel; one real movement
            // starts the count again.
            stuck = std::abs(hero().costumeX() - lastX) < 0.5 ? stuck + 1 : 0;
            lastX = hero().costumeX();
            // Eight such frames are a fifth of a second. The ground check holds the jump back in
            // the air, so a count reached there waits for the landing.
            if (stuck >= 8 && hero().groundSensorIsTouchingTerrain()) {
                h->pressKey(UP);
                // The direction key stays down during the jump. These three frames are not counted
                // in f, and a level end during them is noticed after the next frame of the loop.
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
    game().uiManager->doLevel(1);
    h->frames(60);
    EXPECT_TRUE(hero().groundSensorIsTouchingTerrain());
    EXPECT_NEAR(hero().costumeX(), 510, 20);
    EXPECT_LT(std::abs(hero().body()->GetLinearVelocity().y), 0.1);
    EXPECT_FALSE(game().levelEnded());
}

TEST_F(LevelOneTest, TheWalkingMessageShowsFromTheFirstFrameAndTheLevelZoomsOut) {
    game().uiManager->doLevel(1);
    h->frame();
    EXPECT_TRUE(game().uiManager->msgScreen->visible());
    EXPECT_EQ(game().uiManager->messageShown(), "Touch the screen to the right or to the left of Vlork to walk that way.");
    EXPECT_TRUE(game().isZooming);
    h->frames(45);
    EXPECT_DOUBLE_EQ(game().currentZoomPercent(), 0.75);
    using Music = SoundManager::Music;
    using State = SoundManager::TrackState;
    const SoundManager& sound = *game().soundManager;
    EXPECT_EQ(sound.trackState(Music::Travels), State::Playing);
    EXPECT_EQ(sound.trackState(Music::Menu), State::Stopped);
    game().uiManager->leaveLevel();
    // Read with no frame in between: the menu track starts at once while the level's track is
    // still fading.
    EXPECT_EQ(sound.trackState(Music::Travels), State::FadingOut);
    EXPECT_EQ(sound.trackState(Music::Menu), State::Playing);
}

TEST_F(LevelOneTest, WalkingRightAndJumpingWhereNeededReachesTheWinStoneAndWinsOnce) {
    game().uiManager->doLevel(1);
    h->frames(60);
    const int frames = walkUntilTheEnd(RIGHT, 40 * 60);
    ASSERT_GE(frames, 0) << "the hero got stuck at x " << hero().costumeX();
    EXPECT_TRUE(game().levelWon());
    EXPECT_EQ(GameReport::screen(game()), "win");
    EXPECT_NEAR(hero().costumeX(), 1442, 80);
    // The stone stays; walking on behind the win screen changes nothing.
    h->pressKey(RIGHT);
    h->frames(80);
    EXPECT_TRUE(game().levelWon());
    EXPECT_EQ(GameReport::screen(game()), "win");
}

TEST_F(LevelOneTest, WalkingOffTheLeftEndLosesBelowTheFallOffLine) {
    game().uiManager->doLevel(1);
    h->frames(60);
    ASSERT_GE(walkUntilTheEnd(LEFT, 40 * 60), 0);
    EXPECT_FALSE(game().levelWon());
    EXPECT_EQ(GameReport::screen(game()), "lose");
    // y grows downwards, so a greater value is further below the line.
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
    EXPECT_EQ(GameReport::screen(game()), "lose");
    EXPECT_TRUE(hero().knockedOut());
    // The strip starts at x 516 + 84 = 600 and spans y 440 to 467, which leaves 33 px between it
    // and the ground. The hero walks into its left edge and must be found near there.
    EXPECT_GT(hero().costumeX(), 560);
    EXPECT_LT(hero().costumeX(), 660);
}

// Each part of a picture is found by hiding it: the picture must change within its bounds.
struct LevelPictureTest : LevelOneTest {
    // Does not call the base SetUp: real content has to be chosen when the harness is built, so
    // this one builds its own.
    void SetUp() override {
        world_test::registerStandInArt();
        GameHarness::Options real;
        real.realContent = true;
        h = std::make_unique<GameHarness>(real);
    }
    std::unique_ptr<platform::Renderer> renderer = platform::Renderer::headless(1024, 768);
    std::shared_ptr<platform::BitmapData> full;

    std::shared_ptr<platform::BitmapData> picture() {
        renderer->render(*h->runtime.stage());
        return renderer->captureFrame();
    }
    void take(const char* fileName) {
        ASSERT_NE(renderer, nullptr);
        full = picture();
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(renderer->saveScreenshot((std::filesystem::path(VLORK_BINARY_DIR) / fileName).string()));
    }
    void shows(platform::DisplayObject& part, const char* what) {
        // Bounds in stage pixels, cut to the 1024 by 768 picture so that no pixel outside it is
        // read.
        const platform::Rectangle r = part.getBounds(h->runtime.stage().get()).intersect({0, 0, 1024, 768});
        ASSERT_FALSE(r.isEmpty()) << what << " is off the screen";
        // No frame runs between the two renderings, so a differing pixel comes from this part
        // alone. It is made visible again at once, as the next part is compared with the same full
        // picture.
        part.setVisible(false);
        auto without = picture();
        part.setVisible(true);
        int changed = 0;
        for (int y = int(r.y); y < int(r.bottom()); y += 2)
            for (int x = int(r.x); x < int(r.right()); x += 2)
                if (full->getPixel32(x, y) != without->getPixel32(x, y)) ++changed;
        // One pixel in four is looked at, every second one in both directions: a part 20 px square
        // gives 100 samples, and more than 20 must differ. A part wholly covered by others fails.
        EXPECT_GT(changed, 20) << what;
    }
};

TEST_F(LevelPictureTest, LevelOneShowsTheBackgroundsTheTerrainTheCheckpointsAndTheHero) {
    game().uiManager->doLevel(1);
    h->frames(60);  // settled, and the level's zoom done
    take("level1.png");
    shows(*game().farBg, "the far background");
    shows(*game().midBg, "the mid background");
    shows(*game().closeBg, "the close background");
    int checkpointsSeen = 0;
    for (const auto& cp : *game().checkPointActors) {
        if (cp->costume()->localToGlobal({0, 0}).x >= 1024) continue;  // the win stone lies beyond
        shows(*cp->costume(), "a checkpoint");
        ++checkpointsSeen;
    }
    // Level one has four checkpoints; the win stone is skipped above, which leaves three.
    EXPECT_EQ(checkpointsSeen, 3);
    shows(*game().vlork()->costume(), "the hero");
    shows(*game().terrainSprite, "the terrain");
}

TEST_F(LevelPictureTest, LevelTwoShowsItsWater) {
    // Plain stand-in pieces: what is checked is where the level puts water and terrain.
    game().terrainFactory = world_test::standInFactory();
    game().uiManager->doLevel(2);
    h->frames(2);
    take("level2.png");
    // Stays null if the level has no water; with several pieces the last one is used.
    ActorPtr water;
    for (const auto& a : game().actors)
        if (a->type() == Actor::TYPE_WATER) water = a;
    ASSERT_NE(water, nullptr);
    shows(*water->costume(), "the water");
    shows(*game().terrainSprite, "the terrain");
}
