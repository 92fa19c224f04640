/*
 * Feeds sequences of won runs into a LevelStats record and compares all seven bests with expected
 * values. The cases show three separate rules: the lowest time wins, the highest gem count wins,
 * and items, health, critters and extra score are replaced only together with a higher total
 * score. A record is built up over several calls, so the order of runs within a case matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/manager/LevelStats.h"

using vlork::LevelStats;

namespace {

// Filled by position, in the argument order of chalengeStats. Best has another order, and with all
// fields int a swapped value still compiles.
struct WonRun {
    int time, items, health, critters, gems, extra, score;
};

struct Best {
    int time, score, items, health, critters, extra, gems;
};

// The braces fill Best by position, so these calls must keep the order of its fields.
Best bestOf(const LevelStats& s) {
    return {s.bestLevelTime(), s.bestScore(),       s.bestNumItems(), s.bestHealthScore(),
            s.bestNumCritters(), s.bestExtraScore(), s.bestNumGems()};
}

void expectBest(const LevelStats& s, const Best& b, const char* what) {
    const Best got = bestOf(s);
    EXPECT_EQ(got.time, b.time) << what;
    EXPECT_EQ(got.score, b.score) << what;
    EXPECT_EQ(got.items, b.items) << what;
    EXPECT_EQ(got.health, b.health) << what;
    EXPECT_EQ(got.critters, b.critters) << what;
    EXPECT_EQ(got.extra, b.extra) << what;
    EXPECT_EQ(got.gems, b.gems) << what;
}

}  // namespace

TEST(LevelStats, AFreshRecordHasNoWin) {
    LevelStats s(7);
    EXPECT_EQ(s.levelNum(), 7);
    // A time of -1 marks a level not yet won; the other bests start at 0.
    expectBest(s, {-1, 0, 0, 0, 0, 0, 0}, "fresh");
}

// Each case is a sequence of won runs and the bests expected after the last one: the time,
// the score group and the gems follow their own rules and may come from different runs.
TEST(LevelStats, RunsAreRecordedAgainstTheBestResults) {
    struct Case {
        const char* what;
        std::vector<WonRun> runs;
        Best expected;
    };
    const WonRun first{900, 2, 200, 3, 2, 75, 650};
    // In the third case 1000 beats 650, so the whole group moves and extra even drops from 75 to
    // 60, while time stays 900 and gems 2. A first win of score 0 does not beat the initial 0, so
    // its 3 items are not kept. The last case takes time 600, gems 7 and score 480 from three
    // different runs.
    const std::vector<Case> cases = {
        {"first win", {first}, {900, 650, 2, 200, 3, 75, 2}},
        {"faster but lower score: only the time", {first, {700, 1, 100, 0, 1, 20, 400}}, {700, 650, 2, 200, 3, 75, 2}},
        {"slower, higher score: the score group moves together",
         {first, {1200, 4, 240, 5, 0, 60, 1000}},
         {900, 1000, 4, 240, 5, 60, 2}},
        {"same score, other parts: nothing of the score group", {first, {950, 6, 50, 0, 1, 0, 650}},
         {900, 650, 2, 200, 3, 75, 2}},
        {"more gems, lower score: only the gems", {first, {1000, 0, 10, 0, 5, 0, 10}}, {900, 650, 2, 200, 3, 75, 5}},
        {"a first win of score 0 keeps time and gems only", {{500, 3, 0, 2, 4, 9, 0}}, {500, 0, 0, 0, 0, 0, 4}},
        {"the same time again changes nothing", {first, {900, 0, 0, 0, 0, 0, 0}}, {900, 650, 2, 200, 3, 75, 2}},
        {"three runs give three bests",
         {{1500, 1, 100, 0, 1, 0, 300}, {600, 0, 20, 0, 0, 0, 100}, {2000, 0, 50, 0, 7, 0, 50}, {1800, 2, 250, 1, 0, 5, 480}},
         {600, 480, 2, 250, 1, 5, 7}},
    };
    for (const Case& c : cases) {
        LevelStats s(1);
        for (const WonRun& r : c.runs) s.chalengeStats(r.time, r.items, r.health, r.critters, r.gems, r.extra, r.score);
        expectBest(s, c.expected, c.what);
    }
}
