/*
 * Checks the level map from the outside: the states of its 25 selectors, where it stands on
 * screens of different sizes, and how a click on a level leads through the loading prompt into
 * play. Most tests reach the map with toMap(), change it by its own calls or by clicks, and
 * compare all the selectors with a list of expected states. Time runs frame by frame, so the start
 * delay is checked to the frame. The two screen size tests build a game of their own, because the
 * size has to be different, or absent, from the beginning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FlowFixture.h"
#include "art/ArtLibrary.h"
#include "game/manager/LevelManager.h"
#include "game/ui/ClipWiring.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/TextField.h"

using vlork::LevelMapScreen;
using vlork::LevelSelector;

namespace {

// Gives 0 for a look that is no movie clip. No state has the number 0, so such a look fails the
// comparison in expectStates instead of passing unnoticed.
int lookFrame(const LevelSelector& s) {
    auto* clip = dynamic_cast<platform::MovieClip*>(s.look().get());
    return clip ? clip->currentFrame() : 0;
}

// Each selector's state, and that its look and marks agree with it.
void expectStates(LevelMapScreen& map, const std::vector<int>& expected) {
    // The sizes must agree before the loop, which indexes both lists with the same number. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(map.levelMC_Vec().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const LevelSelector& s = *map.levelMC_Vec()[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(s.state(), expected[i]);
        // The state's number is also the frame its look stands on: 1 enabled, 2 disabled, 3
        // completed.
        EXPECT_EQ(lookFrame(s), expected[i]);
        EXPECT_EQ(s.levelDisabled()->visible(), expected[i] == LevelSelector::STATE_DISABLED);
        EXPECT_EQ(s.levelCompleted()->visible(), expected[i] == LevelSelector::STATE_COMPLETED);
    }
}

// Lists are indexed from 0 and levels are numbered from 1, so s[0] is level 1, the one level open
// in a new game.
std::vector<int> freshStates() {
    std::vector<int> s(25, LevelSelector::STATE_DISABLED);
    s[0] = LevelSelector::STATE_ENABLED;
    return s;
}

}  // namespace

TEST_F(FlowTest, AFreshMapHasLevelOnePlayableAndTheRestLockedWithTheirNumbersAndUnlockLists) {
    toMap();
    expectStates(map(), freshStates());
    // Each selector stands where the map's art has its level.
    const auto art = platform::createAsset("LevelMapMC");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(ui().levelStates(), freshStates());
    for (int n = 1; n <= 25; ++n) {
        const LevelSelector& s = *map().selector(n);
        EXPECT_EQ(s.levelNum(), n);
        EXPECT_EQ(s.parent()->name(), "levelsCont");
        // The art built here is a second copy, untouched by the game. Selector and placeholder
        // both sit directly in a levelsCont, so their own x and y can be compared without
        // converting.
        const auto place = vlork::findChild(*art, "levelsCont/level" + std::to_string(n));
        ASSERT_NE(place, nullptr);
        EXPECT_NEAR(s.x(), place->x(), 1e-9);
        EXPECT_NEAR(s.y(), place->y(), 1e-9);
        EXPECT_FALSE(s.showsSelectedCircle());
        auto tf = std::dynamic_pointer_cast<platform::TextField>(vlork::findChild(*s.badge(), "levelNumMC/levelNumTF"));
        ASSERT_NE(tf, nullptr);
        EXPECT_EQ(tf->text(), std::to_string(n));
        EXPECT_NEAR(s.levelDisabled()->x(), 10, 1e-9);
        EXPECT_NEAR(s.levelDisabled()->y(), -10, 1e-9);
    }
    // Winning a level can open one level, two or none: level 8 opens only 9, level 9 opens both 10
    // and 11, and level 25 opens nothing.
    const std::vector<std::pair<int, std::vector<std::int32_t>>> unlocks = {
        {1, {2, 3}}, {2, {3}}, {8, {9}}, {9, {10, 11}}, {10, {11}}, {22, {23}}, {23, {24, 25}}, {24, {25}}, {25, {}}};
    for (const auto& [n, list] : unlocks) EXPECT_EQ(map().selector(n)->unlockIndexes(), list) << "level " << n;
}

TEST_F(FlowTest, StateCallsFollowTheirTableAndIgnoreNumbersOutsideTheMap) {
    toMap();
    map().enableLevel(2);
    map().setAsCompleted(3);
    map().enableLevel(3);  // a completed level stays completed
    // Disabling is stronger than enabling: it locks level 1, which was open, and below it also
    // takes level 4 back from completed.
    map().disableLevel(1);
    map().setAsCompleted(4);
    map().disableLevel(4);
    // 0 and 26 lie just outside the valid range of 1 to 25. None of the three calls may change a
    // selector for them.
    for (int n : {0, -1, 26, 1000}) {
        map().enableLevel(n);
        map().disableLevel(n);
        map().setAsCompleted(n);
    }
    // Level 2 was enabled (index 1 holds 1) and level 3 stayed completed (index 2 holds 3). Levels
    // 1 and 4 ended up locked, like the levels never touched.
    std::vector<int> expected(25, 2);
    expected[1] = 1;
    expected[2] = 3;
    expectStates(map(), expected);
}

TEST_F(FlowTest, StoredStatesApplyEntryByEntryAndUnsafeListsAreCutAndFiltered) {
    toMap();
    std::vector<int> stored(25, 2);
    stored[0] = 3, stored[1] = 1, stored[2] = 1;
    map().applyLevelStates(stored);
    expectStates(map(), stored);

    // 30 entries, some of them no state at all: only the first 25 count, odd values leave
    // their level as it is.
    std::vector<int> unsafe(30, 1);
    unsafe[0] = 0;
    unsafe[1] = 7;
    unsafe[2] = -3;
    unsafe[3] = 3;
    map().applyLevelStates(unsafe);
    // Levels 1 to 3 keep 3, 1 and 1 from the list before, because 0, 7 and -3 are no states. Level
    // 4 takes its 3, and the others go from 2 to 1.
    std::vector<int> expected(25, 1);
    expected[0] = 3, expected[1] = 1, expected[2] = 1, expected[3] = 3;
    expectStates(map(), expected);

    // A short list changes only the levels it reaches. Here level 1 goes from completed back to
    // locked, which enableLevel would not do, and the other 24 stay.
    map().applyLevelStates({2});
    expected[0] = 2;
    expectStates(map(), expected);
    map().applyLevelStates({});
    expectStates(map(), expected);
}

TEST_F(FlowTest, TheMapStandsAtTheTopScaledByTheScreenHeightAndCentredAcross) {
    toMap();
    // The map is laid out for a height of 600, so a screen height of 768 gives 768 / 600 = 1.28
    // for both axes.
    EXPECT_NEAR(map().scaleX(), 768.0 / 600, 1e-9);
    EXPECT_NEAR(map().scaleY(), 1.28, 1e-9);
    EXPECT_NEAR(map().y(), 0, 1e-9);
    EXPECT_NEAR(map().x(), (1024 - map().width()) / 2, 1e-9);
    EXPECT_NEAR(map().height(), 768, 1);

    // A later screen size centres it both ways by the size it has; it is not scaled again.
    h.resize(1280, 900);
    EXPECT_NEAR(map().scaleX(), 1.28, 1e-9);
    EXPECT_NEAR(map().x(), (1280 - map().width()) / 2, 1e-9);
    EXPECT_NEAR(map().y(), (900 - map().height()) / 2, 1e-9);
}

TEST(FlowScreenSize, OnAWideScreenTheMapIsScaledByItsHeightAlone) {
    GameHarness h(GameHarness::Options{1280, 720, 1});
    auto& map = *h.game().uiManager->levelMapScreen;
    // 720 / 600 = 1.2; the width of 1280 has no part in it. The map is never opened here, so it
    // must be scaled before it is first shown.
    EXPECT_NEAR(map.scaleX(), 1.2, 1e-9);
    EXPECT_NEAR(map.y(), 0, 1e-9);
    EXPECT_NEAR(map.x(), (1280 - map.width()) / 2, 1e-9);
}

TEST_F(FlowTest, ALockedLevelIgnoresClicksAndAPlayableOneStartsHalfASecondAfterTheLoadingPrompt) {
    toMap();
    // A true result from click() means that the click was made, not that the level reacted to it;
    // a locked level gives true as well.
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level2"));
    runMs(1000);
    EXPECT_EQ(ui().screen(), "map");
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(map().selector(2)->showsSelectedCircle());

    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    EXPECT_EQ(ui().screen(), "loading");
    // The last child is drawn on top, so the prompt covers the map, which is still on the display.
    EXPECT_EQ(h.game().getChildAt(h.game().numChildren() - 1), ui().loadingPrompt);
    EXPECT_EQ(map().lastLevelLoaded(), 1);
    EXPECT_EQ(map().lastLevelSelected(), map().selector(1));
    EXPECT_TRUE(map().selector(1)->showsSelectedCircle());
    // A frame lasts 25 ms: after 475 ms the level must not have begun, and the single frame after
    // that completes the 500 ms.
    runMs(475);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(ui().screen(), "loading");
    h.frame();
    // The map goes from level number to the number of starts, so this rules out a second start and
    // a start of any other level.
    EXPECT_EQ(starts, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(ui().screen(), "level");
    EXPECT_EQ(ui().loadingPrompt->parent(), nullptr);
    EXPECT_EQ(map().parent(), nullptr);
    EXPECT_NE(h.game().vlork(), nullptr);
    EXPECT_TRUE(h.game().frameLoopAttached());
}

// A player who corrects a mis-tap gets the level tapped last, half a second after that tap.
TEST_F(FlowTest, ASecondClickWithinHalfASecondReplacesTheFirstAndStartsOnlyItsLevel) {
    toMap();
    map().enableLevel(3);
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(200);
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level3"));
    EXPECT_EQ(map().lastLevelSelected(), map().selector(3));
    EXPECT_EQ(map().lastLevelLoaded(), 3);
    // Together with the 200 ms before it, this is well past 500 ms from the first click, so a
    // timer left over from level 1 would have fired by now.
    runMs(475);
    EXPECT_TRUE(starts.empty()) << "the timer started again with the second click";
    EXPECT_EQ(ui().screen(), "loading");
    h.frame();
    EXPECT_EQ(starts, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(ui().screen(), "level");
    EXPECT_EQ(h.game().levelManager->levelNum(), 3);
    EXPECT_EQ(h.game().actors.front(), h.game().vlork());
    runMs(1500);
    EXPECT_EQ(starts, (std::map<int, int>{{3, 1}})) << "never a second start";
    // The circle marks each level that was clicked while playable. Choosing level 3 does not take
    // it away from level 1.
    for (int n : {1, 3}) EXPECT_TRUE(map().selector(n)->showsSelectedCircle()) << n;
}

TEST_F(FlowTest, TheLoadingPromptStandsAtTheScreenCentreAndItsSwirlTurnsEveryFrameShownOrNot) {
    passLogo();
    auto& prompt = *ui().loadingPrompt;
    EXPECT_NEAR(prompt.x(), 512, 1e-9);
    EXPECT_NEAR(prompt.y(), 384, 1e-9);
    EXPECT_FALSE(prompt.mouseEnabled());
    auto swirl = vlork::findChild(prompt, "swirlMC");
    ASSERT_NE(swirl, nullptr);
    EXPECT_TRUE(swirl->cacheAsBitmap());
    EXPECT_TRUE(vlork::findChild(prompt, "loadingTextMC")->cacheAsBitmap());
    const double before = swirl->rotation();
    h.frames(10);
    // One degree per frame, although the prompt has no parent during these ten frames.
    EXPECT_NEAR(swirl->rotation() - before, 10, 1e-9);
    EXPECT_EQ(prompt.parent(), nullptr);
}

TEST(FlowScreenSize, TheMapWaitsForTheScreenSizeBeforeItIsBuiltAndScaled) {
    // The runtime is put together by hand, so that frames can run before any screen size has been
    // reported. The art is registered before the game is created.
    art::registerAllArt();
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    GameHarness::registerSounds(runtime.sound(), false);
    auto game = vlork::VlorkMain::create(*runtime.stage());
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves on by one frame's time before each frame is run, so timers and frame
            // count stay in step.
            clock.advance(platform::Runtime::FRAME_MS);
            runtime.runFrame();
        }
    };
    frames(5);
    auto& map = *game->uiManager->levelMapScreen;
    EXPECT_TRUE(map.levelMC_Vec().empty()) << "nothing is built for a screen of no size";
    EXPECT_NEAR(map.scaleX(), 1, 1e-9);

    platform::InputEvent size{platform::InputEvent::Kind::Resize};
    size.width = 1024;
    size.height = 768;
    // A posted event waits for the next frame, so one frame is enough to handle the size and build
    // the map.
    runtime.postInput(size);
    frames(1);
    EXPECT_EQ(map.levelMC_Vec().size(), 25u);
    EXPECT_NEAR(map.scaleX(), 1.28, 1e-9);
    EXPECT_NEAR(map.y(), 0, 1e-9);
    // The game leaves the stage while runtime and clock still exist; both are destroyed only after
    // this line.
    runtime.stage()->removeChild(game);
}
