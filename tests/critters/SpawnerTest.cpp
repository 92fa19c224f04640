/*
 * Checks on which frames the fish, penguin pair and sliding penguin spawners add critters, and how
 * pausing, stopping and clearing the level change that. A test starts a spawner through the
 * helper, then spawnFrames steps the game and notes each frame on which the enemy list grew. The
 * running counts live in the fixture, so a test that starts the game anew has to set them back to
 * zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "critters/CritterFixture.h"
#include "game/actor/critters/Penguin.h"

using namespace vlork;
using C = CritterInfo;

namespace {

// The spawners run on the game's own frame loop; each frame below is one displayed frame.
class SpawnerTest : public CritterFixture {
protected:
    // The frames (counted from 1 after the start) on which the number of critters grew.
    std::vector<int> spawnFrames(int frames, const std::function<void(int)>& each = {}) {
        // The callback runs before the frame is stepped, so a pause made for frame f already holds
        // during f. A frame is noted when the list ends it longer than before; a shrinking list
        // adds nothing but still sets the size for the next comparison.
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            const std::size_t before = made_;
            if (each) each(f);
            h.frame();
            made_ += game().enemyActors.size() > last_ ? game().enemyActors.size() - last_ : 0;
            last_ = game().enemyActors.size();
            if (made_ > before) at.push_back(f);
        }
        return at;
    }
    // Both values outlast a call, so a second spawnFrames does not take critters left from the
    // first for new ones.
    std::size_t made_ = 0, last_ = 0;
};

}  // namespace

TEST_F(SpawnerTest, JumpingFishComeInFoursOnThe61stUnpausedFrameThenEvery181) {
    helper().startContinuousFishTricks();
    EXPECT_TRUE(helper().isRunningContFishTricks());
    // The run is 423 frames long and ends exactly on the third spawn: 61, 61 + 181 = 242, 242 +
    // 181 = 423.
    EXPECT_EQ(spawnFrames(61 + 181 * 2), (std::vector<int>{61, 242, 423}));
    ASSERT_GE(game().enemyActors.size(), 4u);
    const auto& first = game().enemyActors;
    EXPECT_EQ(first[0]->contactCheckType(), C::FISH);
    EXPECT_NEAR(first[0]->costumeX(), 1495, 40);
    helper().stopContinuousFishTricks();
    EXPECT_FALSE(helper().isRunningContFishTricks());
    // 400 frames span more than two periods of 181, so a spawner still running would show up.
    EXPECT_TRUE(spawnFrames(400).empty());
}

TEST_F(SpawnerTest, EveryFourFishLeapWithTheirOwnSizesSpinsAndFacing) {
    helper().startContinuousFishTricks();
    h.frames(60);
    // The size just before the 61st frame is also the index of the first new fish, since new
    // critters are added at the end of the list.
    const std::size_t before = game().enemyActors.size();
    h.frame();
    ASSERT_EQ(game().enemyActors.size(), before + 4);
    struct Want {
        double scale, vy, spin;
        bool mirrored;
    };
    const Want want[] = {{0.8, -17, -0.5, false}, {0.9, -18, -0.45, false}, {1, -19, -0.4, false}, {1.1, -20, 0.5, true}};
    for (int i = 0; i < 4; ++i) {
        auto fish = std::dynamic_pointer_cast<Critter>(game().enemyActors[before + std::size_t(i)]);
        EXPECT_DOUBLE_EQ(fish->scale(), want[i].scale);
        EXPECT_FLOAT_EQ(fish->body()->GetLinearVelocity().y, float(want[i].vy));
        EXPECT_FLOAT_EQ(fish->body()->GetAngularVelocity(), float(want[i].spin));
        EXPECT_EQ(fish->mirroredCostume(), want[i].mirrored);
    }
}

TEST_F(SpawnerTest, PenguinPairsComeOnThe161stAnd201stFramesThenEvery241AndLive200Frames) {
    helper().startContinuousPenguin24();
    EXPECT_TRUE(helper().isRunningContPeng24());
    // Both pairs of a cycle repeat after 241 frames: 161 + 241 = 402 and 201 + 241 = 442.
    EXPECT_EQ(spawnFrames(201 + 241), (std::vector<int>{161, 201, 402, 442}));
    helper().stopContinuousPenguin24();
    h.frame();
    EXPECT_FALSE(helper().isRunningContPeng24());
    EXPECT_TRUE(spawnFrames(300).empty());
}

TEST_F(SpawnerTest, APairPenguinLivesItsTwoHundredFramesAndFacesByItsTable) {
    helper().startContinuousPenguin24();
    h.frames(160);
    const std::size_t before = game().enemyActors.size();
    h.frame();
    ASSERT_EQ(game().enemyActors.size(), before + 2);
    auto a = std::dynamic_pointer_cast<Penguin>(game().enemyActors[before]);
    auto b = std::dynamic_pointer_cast<Penguin>(game().enemyActors[before + 1]);
    EXPECT_EQ(a->frameCounter(), GameContentHelper::PAIR_LIFETIME) << "made after the frame's critter pass";
    EXPECT_TRUE(a->mirroredCostume());
    EXPECT_FALSE(b->mirroredCostume());
    // The two penguins are pushed in opposite directions, the mirrored one towards positive x.
    EXPECT_FLOAT_EQ(a->push()->x, 2);
    EXPECT_FLOAT_EQ(b->push()->x, -2);
}

TEST_F(SpawnerTest, SlidingPenguinsCome40msAfterTheStartThenEvery4000msUntilAStop) {
    helper().startContinuousPenguinSlide();
    EXPECT_TRUE(helper().spawnsPenguinSlider());
    // 40 ms is the second frame after the start; 4000 ms are 160 frames.
    EXPECT_EQ(spawnFrames(2 + 160 * 2), (std::vector<int>{2, 162, 322}));
    auto p = std::dynamic_pointer_cast<Penguin>(game().enemyActors.front());
    ASSERT_TRUE(p && p->push());
    EXPECT_FLOAT_EQ(p->push()->x, -10);
    EXPECT_FLOAT_EQ(p->push()->y, 10);
    // A stop one second after a completion lets the timer run out, with no penguin.
    h.frames(40);
    // The last penguin came at 322 and the stop comes at 362. The running wait would end at 482,
    // well inside the 400 frames watched next.
    helper().stopContinuousPenguinSlide();
    EXPECT_TRUE(spawnFrames(400).empty());
    // The stopped timer stays in the list after it has run out, so its state is checked and not
    // its absence.
    EXPECT_FALSE(game().runningTimers().empty());
    EXPECT_FALSE(game().runningTimers().back().timer()->running());
}

TEST_F(SpawnerTest, PausingForNFramesShiftsTheNextSpawnOfEverySpawnerByExactlyNFrames) {
    const int N = 37;
    auto pausedBetween = [&](int from) {
        // The values are copied into the inner function because it is used after pausedBetween has
        // returned. With from 30 and N 37 the pause covers frames 30 to 66, exactly 37 frames.
        return [this, from, N](int f) {
            if (f == from) game().pauseGame();
            if (f == from + N) game().unpauseGame();
        };
    };
    helper().startContinuousFishTricks();
    // The pause falls before the first spawn, so both are late by 37: 98 and 279.
    EXPECT_EQ(spawnFrames(61 + N + 181, pausedBetween(30)), (std::vector<int>{61 + N, 61 + N + 181}));
    helper().stopContinuousFishTricks();

    start();
    // The new start has an empty enemy list, and a stale last_ would hide the first critters of
    // the next spawner.
    made_ = last_ = 0;
    helper().startContinuousPenguin24();
    EXPECT_EQ(spawnFrames(201 + N, pausedBetween(100)), (std::vector<int>{161 + N, 201 + N}));
    helper().stopContinuousPenguin24();

    start();
    made_ = last_ = 0;
    helper().startContinuousPenguinSlide();
    // The penguin of frame 2 comes before the pause at 50 and keeps its frame; the next moves from
    // 162 to 199.
    EXPECT_EQ(spawnFrames(162 + N, pausedBetween(50)), (std::vector<int>{2, 162 + N}));
}

TEST_F(SpawnerTest, AClearingStopsEverySpawner) {
    helper().startContinuousFishTricks();
    helper().startContinuousPenguin24();
    helper().startContinuousPenguinSlide();
    // By the third frame the slider has spawned once and its next wait is running, so the clear
    // meets a spawner in mid-cycle.
    h.frames(3);
    game().clearLevel();
    EXPECT_FALSE(helper().isRunningContFishTricks());
    EXPECT_FALSE(helper().isRunningContPeng24());
    EXPECT_FALSE(helper().spawnsPenguinSlider());
    start();
    made_ = last_ = 0;
    // 500 frames reach past the first spawn of each spawner, at 2, 61 and 161.
    EXPECT_TRUE(spawnFrames(500).empty());
}
