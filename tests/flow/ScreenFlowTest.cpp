/*
 * Follows the player's way through the screens: logo, main screen, map, level, win or lose, and
 * the final screens that lead back to the logo. The tests click the real buttons or end a level
 * through the game object, then look at the current screen, the number of starts per level, the
 * selector states and what was saved. The two ways out of a win are checked against each other,
 * since next opens one level while close opens the level's whole unlock list. Several tests also
 * run on for a while to show that no timer left behind changes the screen or starts another level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/manager/LevelManager.h"
#include "game/manager/SoundManager.h"
#include "game/ui/ClipWiring.h"
#include "platform/MovieClip.h"
#include "platform/Runtime.h"

using vlork::LevelSelector;

namespace {

// Counts over the whole log, which includes the jingle played at the start. A test that wants only
// later plays has to take the count before and compare with that.
int playsOf(GameHarness& h, const std::string& sound) {
    const auto& log = h.runtime.sound().log();
    return int(std::count_if(log.begin(), log.end(), [&](const auto& p) { return p.name == sound; }));
}

}  // namespace

TEST_F(FlowTest, TheLogoPlaysItsJingleOnceAndGivesWayToTheMainScreenAfter120Frames) {
    ASSERT_EQ(ui().screen(), "logo");
    EXPECT_EQ(playsOf(h, "LogoTwinkle"), 1) << "the size notice's frame is the logo's first";
    EXPECT_NEAR(ui().logoScreen->x(), (1024 - ui().logoScreen->width()) / 2, 1e-9);
    // Counting starts at 1 because the logo's first frame has already run when the test begins.
    // The loop therefore adds 119 frames to reach 120, and the limit of 300 ends it if the logo
    // never goes away.
    int frames = 1;
    while (ui().screen() == "logo" && frames < 300) {
        h.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(ui().screen(), "main");
    EXPECT_EQ(playsOf(h, "LogoTwinkle"), 1);
    EXPECT_EQ(ui().logoScreen->parent(), nullptr);
    EXPECT_EQ(h.game().soundManager->trackState(vlork::SoundManager::Music::Menu),
              vlork::SoundManager::TrackState::Playing);
    EXPECT_NEAR(h.game().soundManager->musicVolume(), vlork::SoundManager::DEFAULT_MUSIC_VOLUME, 1e-12);
    // Centred by its own size once the screen size is known.
    EXPECT_NEAR(ui().mainScreen->x(), (1024 - ui().mainScreen->width()) / 2, 1e-9);
    EXPECT_NEAR(ui().mainScreen->y(), (768 - ui().mainScreen->height()) / 2, 1e-9);
}

TEST_F(FlowTest, TheHudCloseButtonReturnsToTheMapAndTheResetButtonRestartsTheLevel) {
    int endTriggers = 0;
    // The wrapper keeps its own copy of the old catalogue, because the member it came from is
    // replaced on the next line. It is put in place before the level starts, so the first
    // description already carries the counting trigger.
    auto catalogue = h.game().levelManager->catalogue;
    h.game().levelManager->catalogue = [&, catalogue](int n, vlork::LevelDescription& d) {
        catalogue(n, d);
        d.endLevelTrigger = [&] { ++endTriggers; };
    };
    intoLevel1();
    auto firstHero = h.game().vlork();

    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    EXPECT_EQ(ui().screen(), "level");
    EXPECT_EQ(starts[1], 2);
    EXPECT_NE(h.game().vlork(), firstHero);
    // A restart clears the level without running its end trigger; only the close button below
    // brings the count to 1.
    EXPECT_EQ(endTriggers, 0) << "a restart keeps the level's music going";
    EXPECT_FALSE(ui().isReseting) << "the clearing lowered it at once";

    ASSERT_TRUE(h.click("gameUI/closeBtn"));
    EXPECT_EQ(ui().screen(), "map");
    EXPECT_EQ(h.game().vlork(), nullptr);
    EXPECT_FALSE(h.game().frameLoopAttached());
    EXPECT_EQ(endTriggers, 1);
    // The saved states are an optional that stays empty until the first save, so an empty value
    // proves that nothing was written.
    EXPECT_FALSE(h.game().levelStates().has_value()) << "leaving saves nothing";
    EXPECT_EQ(ui().levelStates()[0], LevelSelector::STATE_ENABLED);
}

TEST_F(FlowTest, LeavingOrRestartingGivesBackTheTotalsOfBeforeTheLevel) {
    intoLevel1();
    const int gems = h.game().gemsNumTotal(), score = h.game().score();
    h.game().awardGems(3);
    h.game().addScore(40);
    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    EXPECT_EQ(h.game().gemsNumTotal(), gems);
    EXPECT_EQ(h.game().score(), score);
    // The second round shows that the restarted level can be rolled back too. If the gem total was
    // 7, it goes to 10 and back to 7, then to 9 and back to 7.
    h.game().awardGems(2);
    ASSERT_TRUE(h.click("gameUI/closeBtn"));
    EXPECT_EQ(h.game().gemsNumTotal(), gems);
    EXPECT_EQ(h.game().score(), score);
}

TEST_F(FlowTest, NextMarksTheLevelCompletedUnlocksOnlyTheNextSavesAndStartsItAfterTheLoadingPrompt) {
    intoLevel1();
    h.game().endLevel(true);
    EXPECT_EQ(ui().screen(), "win");
    EXPECT_FALSE(vlork::findChild(*ui().gameUI, "closeBtn")->visible());
    ASSERT_TRUE(h.click("winScreen/nextBtn"));

    EXPECT_EQ(ui().screen(), "loading");
    // The map is already back on the display under the prompt, which is why the click on level 1
    // further down can reach it.
    EXPECT_EQ(map().parent(), &h.game());
    EXPECT_FALSE(ui().winScreen->visible());
    EXPECT_EQ(h.game().vlork(), nullptr);
    EXPECT_FALSE(h.game().leftThumbController->visible());
    std::vector<int> expected(25, 2);
    // Level 1 is completed and level 2 opened. Level 3 stays at 2 although level 1's unlock list
    // names it as well, because next opens only the level it goes on to.
    expected[0] = 3, expected[1] = 1;
    EXPECT_EQ(ui().levelStates(), expected);
    ASSERT_TRUE(h.game().levelStates().has_value()) << "next saves";
    EXPECT_EQ(*h.game().levelStates(), expected);

    // The map is on the display and takes clicks, but no second level joins this one.
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(450);  // with the two clicks' frames, 500 ms less one frame since next
    EXPECT_EQ(starts, (std::map<int, int>{{1, 1}}));
    h.frame();
    // Level 1 still has its single start from the beginning of the test, so the click on the map
    // neither started it nor replaced the waiting level 2.
    EXPECT_EQ(starts, (std::map<int, int>{{1, 1}, {2, 1}}));
    EXPECT_EQ(ui().screen(), "level");
    EXPECT_EQ(map().lastLevelLoaded(), 2);
    EXPECT_EQ(h.game().levelManager->levelNum(), 2);
    EXPECT_TRUE(vlork::findChild(*ui().gameUI, "closeBtn")->visible());
    // Twice the start delay, in which a start left over from the click would have shown itself.
    runMs(1000);
    EXPECT_EQ(starts, (std::map<int, int>{{1, 1}, {2, 1}}));
}

TEST_F(FlowTest, CloseMarksTheLevelCompletedUnlocksItsListSavesAndShowsTheMap) {
    intoLevel1();
    h.game().endLevel(true);
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    EXPECT_EQ(ui().screen(), "map");
    std::vector<int> expected(25, 2);
    // Unlike next, close opens the whole list of level 1, so levels 2 and 3 both become 1.
    expected[0] = 3, expected[1] = 1, expected[2] = 1;
    EXPECT_EQ(ui().levelStates(), expected);
    ASSERT_TRUE(h.game().levelStates().has_value());
    EXPECT_EQ(*h.game().levelStates(), expected);

    // A completed level plays again and stays completed when it is won again.
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(500);
    ASSERT_EQ(ui().screen(), "level");
    h.game().endLevel(true);
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    // The second win opens levels 2 and 3 again without any effect, and the saved progress of the
    // others is kept.
    EXPECT_EQ(ui().levelStates(), expected);
}

TEST_F(FlowTest, NextTwiceAndCloseFromLevelFourMarkFourFiveAndSixAndUnlockSeven) {
    toMap();
    // Level 4 is opened directly, so levels 1 to 3 need not be won first.
    map().enableLevel(4);
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level4"));
    runMs(500);
    // Each pass wins the level and presses next, and 500 ms later the following one runs: 4 leads
    // to 5, and 5 to 6, which is then left by close.
    for (int level : {4, 5}) {
        ASSERT_EQ(h.game().levelManager->levelNum(), level);
        h.game().endLevel(true);
        ASSERT_TRUE(h.click("winScreen/nextBtn"));
        runMs(500);
    }
    ASSERT_EQ(h.game().levelManager->levelNum(), 6);
    h.game().endLevel(true);
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    for (int n : {4, 5, 6}) EXPECT_EQ(states(n), LevelSelector::STATE_COMPLETED) << n;
    EXPECT_EQ(states(7), LevelSelector::STATE_ENABLED);
    // Level 8 stays locked: closing level 6 opens 7 and goes no further along the map.
    EXPECT_EQ(states(8), LevelSelector::STATE_DISABLED);
}

TEST_F(FlowTest, TheLoseScreenTriesAgainOrExitsToTheMap) {
    intoLevel1();
    h.game().endLevel(false);
    EXPECT_EQ(ui().screen(), "lose");
    runMs(3000);
    ASSERT_TRUE(h.click("loseScreen/tryAgainBtn"));
    EXPECT_EQ(ui().screen(), "level");
    EXPECT_EQ(starts[1], 2);
    auto* spot = dynamic_cast<platform::MovieClip*>(vlork::findChild(*ui().loseScreen, "spotLightAnimMC").get());
    ASSERT_NE(spot, nullptr);
    // The spotlight must be back on its first frame and stopped after a retry, or the next loss
    // would begin in the middle of its animation.
    EXPECT_EQ(spot->currentFrame(), 1);
    EXPECT_FALSE(spot->isPlaying());

    // The level is lost a second time because the retry closed the lose screen, and the exit
    // button can be tried only from there.
    h.game().endLevel(false);
    runMs(3000);
    ASSERT_TRUE(h.click("loseScreen/exitBtn"));
    EXPECT_EQ(ui().screen(), "map");
    EXPECT_FALSE(ui().loseScreen->visible());
    EXPECT_EQ(h.game().vlork(), nullptr);
    EXPECT_EQ(states(2), LevelSelector::STATE_DISABLED) << "a lost level unlocks nothing";
    // Exit goes to the map like the win screen's close button, but without saving.
    EXPECT_FALSE(h.game().levelStates().has_value());
}

TEST_F(FlowTest, AfterTheLastLevelComeTheFinalWinAndTheDedicationAndThenTheLogoAgain) {
    toMap();
    map().enableLevel(25);
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level25"));
    runMs(500);
    ASSERT_EQ(h.game().levelManager->levelNum(), 25);
    h.game().endLevel(true);
    ASSERT_TRUE(h.click("winScreen/nextBtn"));
    EXPECT_EQ(ui().screen(), "finalWin");
    EXPECT_EQ(states(25), LevelSelector::STATE_COMPLETED);
    ASSERT_TRUE(h.game().levelStates().has_value()) << "saved on the last level too";
    EXPECT_EQ((*h.game().levelStates())[24], LevelSelector::STATE_COMPLETED);
    // Twice the delay after which next would start a level. The count for 25 must stay at 1.
    runMs(1000);
    EXPECT_EQ(starts[25], 1) << "no level follows the last";

    // Clicks wait for the fade-in's end.
    ASSERT_TRUE(h.click("finalWinScreen"));
    EXPECT_EQ(ui().screen(), "finalWin");
    // With the 1000 ms above, more than two seconds have passed since the screen appeared, and its
    // alpha has reached 1.
    runMs(1100);
    EXPECT_NEAR(ui().finalWinScreen->alpha(), 1, 1e-9);
    ASSERT_TRUE(h.click("finalWinScreen"));
    EXPECT_EQ(ui().screen(), "dedication");
    EXPECT_FALSE(ui().finalWinScreen->visible());

    // The jingle has already played at the start of the game, so the count is taken here and only
    // the difference is checked.
    const int jingles = playsOf(h, "LogoTwinkle");
    ASSERT_TRUE(h.click("dedicationScreen"));
    EXPECT_EQ(ui().screen(), "logo");
    EXPECT_EQ(playsOf(h, "LogoTwinkle"), jingles + 1);
    // 3000 ms are 120 frames of 25 ms, the full length of the logo, so the cycle runs a second
    // time just as it did at first.
    runMs(3000);
    EXPECT_EQ(ui().screen(), "main");
    EXPECT_EQ(playsOf(h, "LogoTwinkle"), jingles + 1);
}

TEST_F(FlowTest, CloseOnTheLastLevelLeadsToTheFinalWinAndSavesEnablingNothing) {
    toMap();
    map().enableLevel(25);
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level25"));
    runMs(500);
    h.game().endLevel(true);
    // Taken after the win but before the button is pressed, so that whatever the button changes
    // shows up as a difference.
    const std::vector<int> before = ui().levelStates();
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    EXPECT_EQ(ui().screen(), "finalWin");
    std::vector<int> expected = before;
    // Level 25 has an empty unlock list, so its own entry is the only one that may differ.
    expected[24] = LevelSelector::STATE_COMPLETED;
    EXPECT_EQ(ui().levelStates(), expected);
    ASSERT_TRUE(h.game().levelStates().has_value());
    EXPECT_EQ(*h.game().levelStates(), expected);
}

TEST_F(FlowTest, TheDedicationScreenListensForItsClickFromTheStartNotFromEachShowing) {
    EXPECT_TRUE(ui().dedicationScreen->hasEventListener(platform::MouseEvent::CLICK));
    // Showing the screen repeatedly must leave it working as before: one click still leads to the
    // logo and takes the screen off the display.
    for (int i = 0; i < 3; ++i) ui().showDedicationScreen();
    EXPECT_EQ(ui().screen(), "dedication");
    EXPECT_TRUE(ui().dedicationScreen->useHandCursor());
    ASSERT_TRUE(h.click("dedicationScreen"));
    EXPECT_EQ(ui().screen(), "logo");
    EXPECT_EQ(ui().dedicationScreen->parent(), nullptr);
}

TEST_F(FlowTest, ALevelStartedStraightFromTheLogoEndsTheLogoCycle) {
    // Level 3 is still locked at this point; the lock is a matter for clicks on the map, and
    // doLevel does not ask about it.
    ui().doLevel(3);
    // Longer than the logo's 3000 ms, so a logo cycle still running would have brought up the main
    // screen over the level.
    runMs(4000);
    EXPECT_EQ(ui().screen(), "level");
    EXPECT_EQ(ui().mainScreen->parent(), nullptr);
    EXPECT_EQ(starts[3], 1);
}

TEST_F(FlowTest, TheHudSoundSwitchTurnsTheSoundOffAndOnByPresses) {
    intoLevel1();
    auto* sound = dynamic_cast<platform::MovieClip*>(vlork::findChild(*ui().gameUI, "soundMC").get());
    ASSERT_NE(sound, nullptr);
    // The switch shows frame 1 while the sound is on and frame 2 while it is off, so picture and
    // sound manager are checked together after each press.
    EXPECT_EQ(sound->currentFrame(), 1);
    ASSERT_TRUE(h.click("gameUI/soundMC"));
    EXPECT_EQ(sound->currentFrame(), 2);
    EXPECT_FALSE(h.game().soundManager->soundOn());
    ASSERT_TRUE(h.click("gameUI/soundMC"));
    EXPECT_EQ(sound->currentFrame(), 1);
    EXPECT_TRUE(h.game().soundManager->soundOn());
    EXPECT_EQ(ui().screen(), "level");
}
