// The waves of the level scripts: groups of critters at their times on registered pausable
// timers, with their cries and flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/GameReport.h"
#include "game/actor/critters/Critter.h"
#include "game/actor/critters/CritterRow.h"
#include "game/actor/critters/CritterWave.h"
#include "game/manager/LevelManager.h"
#include "game/manager/SoundManager.h"

using namespace vlork;
using R = CritterRow;

namespace {

// Each test gets a flat level that has already run five frames. It starts a wave through the level
// manager and then counts frames; at 25 ms a frame, 500 ms is 20 of them.
class CritterWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.startFlatLevel();
        h.frames(5);
    }
    VlorkMain& game() { return h.game(); }
    std::vector<std::string> kinds() {
        std::vector<std::string> out;
        const auto report = GameReport::report(game());
        for (const auto& c : report["critters"]) out.push_back(c["kind"]);
        return out;
    }
    // The frames until the wave has brought `n` critters, or -1.
    int framesUntil(std::size_t n, int limit) {
        for (int f = 1; f <= limit; ++f) {
            h.frame();
            // Compares with at least n because groups of one time arrive together: with WAVE the
            // count goes from 1 straight to 3, and waiting for 2 returns at that frame.
            if (game().enemyActors.size() >= n) return f;
        }
        return -1;
    }
    GameHarness h;
};

// Far above the flat ground, so that nothing lands before the test is done looking.
const CritterWave WAVE{{
    {0, {R(CritterInfo::BEAR, 600, -2000)}, {{&SoundManager::playBear1SFX, 0.5}}},
    {500, {R(CritterInfo::POLAR_BEAR, 700, -2000)}},
    {1000, {R(CritterInfo::BEAVER, 800, -2000)}, {}, true},
    {500, {R(CritterInfo::FISH, 900, -2000)}, {{&SoundManager::playBear2SFX}}},
}};

}  // namespace

TEST_F(CritterWaveTest, GroupsComeAtTheirTimesThoseOfOneTimeTogetherInTableOrder) {
    // Cleared first, so that the true expected at the end can only come from the flag on the group
    // at 1000 ms.
    game().okToEndDefense = false;
    game().levelManager->runWave(WAVE);
    EXPECT_EQ(kinds(), std::vector<std::string>{"Bear"}) << "the group of time 0 comes at once";
    // Three groups are still to come, but two of them share 500 ms.
    EXPECT_EQ(game().runningTimers().size(), 2u) << "one registered timer for each later time";
    EXPECT_EQ(framesUntil(2, 100), 20) << "500 ms are 20 frames";
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Bear", "PolarBear", "Fish"}));
    EXPECT_FALSE(game().okToEndDefense);
    EXPECT_EQ(framesUntil(4, 100), 20);
    EXPECT_EQ(kinds().back(), "Beaver");
    EXPECT_TRUE(game().okToEndDefense);
    EXPECT_FALSE(game().levelEnded());
}

TEST_F(CritterWaveTest, ACryPlaysAtTheEffectVolumeTimesItsFactor) {
    game().levelManager->runWave(
        {{{0, {}, {{&SoundManager::playBear1SFX, 0.5}, {&SoundManager::playBearMultiSFX}}}}});
    bool half = false, full = false;
    for (const auto& play : h.runtime.sound().log()) {
        half = half || (play.name == "Bear1SFX" && play.volume == SoundManager::SFX_VOLUME * 0.5);
        full = full || (play.name == "BearMultiSFX" && play.volume == SoundManager::SFX_VOLUME);
    }
    EXPECT_TRUE(half);
    EXPECT_TRUE(full);
}

TEST_F(CritterWaveTest, AWaveBesideTheHeroCountsFromWhereTheHeroWasAtItsStart) {
    // With besideHero set, the x of a row is an offset from the hero, so 100 and -100 are its two
    // sides.
    CritterWave beside{{{0, {R(CritterInfo::BEAVER, 100, -2000)}}, {250, {R(CritterInfo::BEAVER, -100, -2000)}}}};
    beside.besideHero = true;
    const double hx = h.hero().costumeX();
    game().levelManager->runWave(beside);
    // Moves the hero's body 10 m, which is 300 px, before the second group is due; a wave that
    // read the position again would put that critter near hx + 200.
    h.hero().body()->SetTransform(h.hero().body()->GetPosition() + b2Vec2(10, 0), 0);
    ASSERT_EQ(framesUntil(2, 20), 10);
    const auto critters = GameReport::report(game())["critters"];
    EXPECT_NEAR(critters[0]["x"].get<double>(), hx + 100, 1);
    EXPECT_NEAR(critters[1]["x"].get<double>(), hx - 100, 1) << "not where the hero has gone since";
}

TEST_F(CritterWaveTest, AWinningGroupEndsTheLevelAndAClearedLevelBringsNoLaterGroup) {
    game().levelManager->runWave({{{250, {}, {}, false, true}}});
    // 250 ms is ten frames: nine must leave the level running and the tenth ends it.
    h.frames(9);
    EXPECT_FALSE(game().levelEnded());
    h.frame();
    EXPECT_TRUE(game().levelWon());

    game().clearLevel();
    h.startFlatLevel();
    game().levelManager->runWave(WAVE);
    h.frames(5);
    game().clearLevel();
    h.startFlatLevel();
    // 60 frames are 1500 ms, past the last group at 1000 ms, so a timer left running would have
    // brought its critters into the new level.
    h.frames(60);
    EXPECT_TRUE(game().enemyActors.empty()) << "the timers of the cleared level are stopped";
}

TEST_F(CritterWaveTest, APauseHoldsEveryLaterGroupForItsWholeLength) {
    game().levelManager->runWave(WAVE);
    h.frames(5);
    game().pauseGame();
    // 200 frames are 5 s, far beyond the last group's time, so a timer that ignored the pause
    // would show here.
    h.frames(200);
    EXPECT_EQ(game().enemyActors.size(), 1u);
    game().unpauseGame();
    EXPECT_EQ(framesUntil(2, 100), 15) << "the 20 frames less the 5 run before the pause";
}
