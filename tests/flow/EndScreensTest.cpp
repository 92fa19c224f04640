// The win screen's score table and record, and the lose screen's slow fade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FlowFixture.h"
#include "game/manager/LevelManager.h"
#include "game/manager/LevelStats.h"
#include "game/util/UtilFunc.h"
#include "platform/MovieClip.h"
#include "platform/Tween.h"
#include "terrain/LevelWorld.h"

using vlork::WinScreen;

namespace {

// The texts of one column of the win screen's table, line by line.
std::array<std::string, 7> column(const WinScreen& screen, bool best) {
    std::array<std::string, 7> texts;
    // FIELDS holds a pair of display paths for each line, the run's first and the best's second.
    // Its order fixes the indexes used in the tests below: 0 time, 1 items, 2 health, 3 critters,
    // 4 gems, 5 extra, 6 final score.
    for (std::size_t i = 0; i < WinScreen::FIELDS.size(); ++i)
        texts[i] = textAt(screen, best ? WinScreen::FIELDS[i].second : WinScreen::FIELDS[i].first);
    return texts;
}

}  // namespace

// The run's line: 100 for each item left, half the hit points cut to a whole number, 25 for
// each critter a block knocked out, and the points earned on critters.
TEST(WinScore, ItemsHealthCrittersAndExtraAddUpToTheFinalScore) {
    struct Case {
        const char* what;
        int items;
        double hp;
        int critters, extra;
        int health, final;
    };
    // The first sum is 3 x 100 + 500 / 2 + 2 x 25 + 37 = 637. Halving 333 gives 166.5 and halving
    // 490.83 gives 245.415, so both lose their fraction; 1.5 / 2 is cut to 0, which leaves 100 + 0
    // + 10 = 110.
    const Case cases[] = {
        {"three items, full health, two critters and 37 extra", 3, 500, 2, 37, 250, 637},
        {"333 hit points", 0, 333, 0, 0, 166, 166},
        {"hit points taken down by clothing", 0, 490.83, 0, 0, 245, 245},
        {"an empty bar adds nothing", 0, 500, 0, 0, 250, 250},
        {"a hero left at less than 2 hit points", 1, 1.5, 0, 10, 0, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WinScreen::Score s = WinScreen::score(c.items, c.hp, c.critters, c.extra);
        EXPECT_EQ(s.items, c.items * 100);
        EXPECT_EQ(s.health, c.health);
        EXPECT_EQ(s.critters, c.critters * 25);
        EXPECT_EQ(s.extra, c.extra);
        EXPECT_EQ(s.final(), c.final);
    }
    // The time goes in as frames, 40 to a second: 119 frames are 2.975 seconds and show as 00:02,
    // since a second counts only once it is complete. The 4 gems are shown but add nothing to the
    // 637.
    const auto texts = WinScreen::texts({2 * 40 + 39, 3, 250, 2, 4, 37, 637});
    EXPECT_EQ(texts, (std::array<std::string, 7>{"00:02", "3 x 100", "250", "2 x 25", "4", "37", "637"}));
    EXPECT_EQ(WinScreen::texts({3661 * 40, 0, 0, 0, 0, 0, 0})[0], "01:01:01");
}

// Level 3, won at its stone with its three items still in the bar: the critters and the
// points earned on them come from the test, until the level's own script brings them.
TEST(WinScreenLevel3, AWinAtTheStoneScoresAndRecordsTheRunWithItemsCrittersAndExtra) {
    GameHarness h;
    h.frame();
    vlork::UiManager& ui = *h.game().uiManager;
    // The level is started without a click on the map, so the map's last loaded level is set by
    // hand to the same number.
    ui.levelMapScreen->setLastLevelLoaded(3);
    ui.doLevel(3);
    h.frames(40);
    ASSERT_EQ(ui.itemsBar->itemsLen(), 3);
    h.game().setCrittersDefeated(2);
    h.game().addScore(37);
    ASSERT_EQ(h.hero().hp(), 500);
    terrain_test::placeHero(h.hero(), 1077, 385);
    // The win comes out of the physics, so it may take a few frames. Stopping at the first frame
    // that shows it keeps the frame count read below close to the one that was recorded.
    for (int i = 0; i < 10 && ui.screen() != "win"; ++i) h.frame();
    ASSERT_EQ(ui.screen(), "win") << "the stone ends the level from inside the physics step";
    const int frames = h.game().levelFrameTime();
    const auto run = column(*ui.winScreen, false);
    EXPECT_EQ(run, (std::array<std::string, 7>{vlork::UtilFunc::formatTime(std::trunc(frames / 40.0)), "3 x 100",
                                               "250", "2 x 25", "0", "37", "637"}));
    EXPECT_EQ(column(*ui.winScreen, true), run) << "the first win is the level's best";
    const vlork::LevelStats& best = *h.game().levelManager->getLevelStats(3);
    EXPECT_EQ(best.bestScore(), 637);
    EXPECT_EQ(best.bestNumItems(), 3);
    EXPECT_EQ(best.bestHealthScore(), 250);
    EXPECT_EQ(best.bestNumCritters(), 2);
    EXPECT_EQ(best.bestExtraScore(), 37);
    // The level ends in the middle of a frame, so the recorded time may be one frame behind the
    // counter read afterwards; both values are accepted.
    EXPECT_LE(best.bestLevelTime(), frames);
    EXPECT_GE(best.bestLevelTime(), frames - 1);
    // Box2D does not let a body change its type while the world is stepping, so a win found inside
    // the step can make the hero static only once that step is over.
    EXPECT_EQ(h.hero().body()->GetType(), b2_staticBody) << "the hero is held, after the step";
    EXPECT_TRUE(h.game().vlorkLocked);
    EXPECT_EQ(h.game().score(), 637) << "the totals count the new best";
}

TEST_F(FlowTest, TheWinScreenHidesResetAndCloseAndGrowsFromItsCentreOverASecond) {
    intoLevel1();
    h.game().vlork()->setHp(333);
    h.game().endLevel(true);
    EXPECT_EQ(ui().screen(), "win");
    EXPECT_FALSE(vlork::findChild(*ui().gameUI, "resetBtn")->visible());
    EXPECT_FALSE(vlork::findChild(*ui().gameUI, "closeBtn")->visible());
    EXPECT_TRUE(vlork::findChild(*ui().gameUI, "shopBtn")->visible());
    EXPECT_FALSE(h.game().cursorMC().visible());
    // Only the scale is animated: the screen is opaque from the start, and its position is already
    // the middle of a 1024 x 768 stage.
    EXPECT_NEAR(ui().winScreen->alpha(), 1, 1e-12);
    EXPECT_NEAR(ui().winScreen->x(), 512, 1e-9);
    EXPECT_NEAR(ui().winScreen->y(), 384, 1e-9);
    EXPECT_LT(ui().winScreen->scaleX(), 0.02);
    runMs(500);
    // Half of the second has passed, so the scale is the start value 0.01 plus the eased part of
    // the remaining 0.99, about 0.505.
    EXPECT_NEAR(ui().winScreen->scaleX(), 0.01 + 0.99 * platform::Easing::expoInOut(0.5), 0.02);
    runMs(500);
    EXPECT_NEAR(ui().winScreen->scaleX(), 1, 1e-9);
    EXPECT_NEAR(ui().winScreen->scaleY(), 1, 1e-9);
    const auto run = column(*ui().winScreen, false);
    EXPECT_EQ(run[1], "0 x 100") << "the flat level offers no items";
    EXPECT_EQ(run[2], "166");
    EXPECT_EQ(run[6], "166");
}

// The best line holds the fastest time, the best score with the parts that made it, and the
// most gems, each maybe from another run.
TEST_F(FlowTest, ALaterWinShowsTheEarlierBestTimeAndScoreBesideItsOwnLine) {
    // Expects the map to be showing, so the win screen must be closed between two calls. The first
    // 500 ms get the level through loading, and ms is the extra playing time that sets two runs
    // apart. A failed ASSERT leaves only the lambda, not the test.
    auto win = [&](int ms, int gems, int extra) {
        ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
        runMs(500);
        runMs(ms);
        for (int i = 0; i < gems; ++i) h.game().awardGem();
        h.game().addScore(extra);
        h.game().endLevel(true);
    };
    toMap();
    win(1000, 1, 100);
    const auto first = column(*ui().winScreen, false);
    EXPECT_EQ(column(*ui().winScreen, true), first);
    ASSERT_TRUE(h.click("winScreen/closeBtn"));

    win(3000, 3, 20);
    const auto second = column(*ui().winScreen, false);
    EXPECT_EQ(second[4], "3");
    // Full health gives 250, so this run makes 250 + 20 = 270 against the first run's 250 + 100 =
    // 350. Its three gems do not lift the score.
    EXPECT_EQ(second[6], "270");
    const auto best = column(*ui().winScreen, true);
    EXPECT_EQ(best[0], first[0]) << "the earlier, faster time";
    EXPECT_NE(best[0], second[0]);
    // Time (0) and gems (4) are left out because each has a best of its own; the other lines must
    // all come from the run with the best score.
    for (std::size_t line : {1, 2, 3, 5, 6}) EXPECT_EQ(best[line], first[line]) << "the best score's parts, line " << line;
    EXPECT_EQ(best[6], "350");
    EXPECT_EQ(best[4], "3") << "the most gems, from the later run";
}

// The level runs on behind the win screen; what is earned there is kept on top of the best.
TEST_F(FlowTest, PointsAndGemsEarnedBehindTheWinScreenStayInTheTotals) {
    intoLevel1();
    h.game().addScore(50);
    h.game().endLevel(true);
    // 250 for full health and the 50 points added before the win.
    ASSERT_EQ(h.game().score(), 300);
    h.game().addScore(40);
    h.game().awardGem();
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    EXPECT_EQ(h.game().score(), 340);
    // Only one gem is awarded in this test, so the total has to include gems from before it.
    EXPECT_EQ(h.game().gemsNumTotal(), 8);
    EXPECT_EQ(h.game().levelManager->getLevelStats(1)->bestScore(), 300) << "the record is the run at the win";
}

TEST_F(FlowTest, TheLoseScreenFadesInSlowlyWithItsButtonsHiddenAndBlocksTheHudUnderIt) {
    intoLevel1();
    h.game().endLevel(false);
    auto& lose = *ui().loseScreen;
    auto* spot = dynamic_cast<platform::MovieClip*>(vlork::findChild(lose, "spotLightAnimMC").get());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(ui().screen(), "lose");
    EXPECT_NEAR(lose.alpha(), 0.05, 1e-9);
    EXPECT_TRUE(h.game().vlorkLocked);
    EXPECT_FALSE(h.game().cursorMC().visible());
    runMs(1500);
    // The fade takes 3000 ms from 0.05 to 1. At half time an even fade would stand at 0.525, so
    // this check also tells the easing apart from a linear one.
    EXPECT_NEAR(lose.alpha(), 0.05 + 0.95 * platform::Easing::strongIn(0.5), 0.01) << "slow at first";
    EXPECT_FALSE(h.click("loseScreen/tryAgainBtn")) << "hidden during the fade";
    EXPECT_FALSE(h.click("loseScreen/exitBtn"));
    EXPECT_FALSE(h.click("gameUI/resetBtn")) << "the screen covers the HUD";
    EXPECT_FALSE(h.click("gameUI/shopBtn"));
    EXPECT_FALSE(spot->isPlaying());
    runMs(1500);
    EXPECT_NEAR(lose.alpha(), 1, 1e-9);
    EXPECT_TRUE(vlork::findChild(lose, "tryAgainBtn")->visible());
    EXPECT_TRUE(spot->isPlaying());
    // The clip starts when the fade ends and may already have moved on by a frame when it is read,
    // hence a limit of 3 and not exactly 2.
    EXPECT_LE(spot->currentFrame(), 3) << "played from its second frame";
    EXPECT_FALSE(h.game().gamePaused());
    ASSERT_TRUE(h.click("loseScreen/exitBtn"));
    EXPECT_EQ(ui().screen(), "map");
    EXPECT_EQ(spot->currentFrame(), 1);
    EXPECT_FALSE(spot->isPlaying());
}
