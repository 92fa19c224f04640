// The HUD over a level, the message box and the preview prompt, driven as the game drives
// them: totals changed through the game object, damage by the test keys, presses and clicks
// on the controls themselves.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "FlowFixture.h"
#include "game/VlorkMain.h"
#include "game/actor/checkpoint/PreviewCheckPoint.h"
#include "game/manager/LevelManager.h"
#include "platform/Tween.h"

using vlork::findChild;

namespace {

constexpr int J_KEY = 74;  // the test key for a hit of 50

}  // namespace

TEST_F(FlowTest, TheScoreDigitsShowTheTotalRightAlignedWithoutLeadingZeros) {
    intoLevel1();
    struct Case {
        int score;
        std::array<const char*, 7> digits;  // scoreDigit1 (the ones) first
    };
    const Case cases[] = {
        {7, {"7", "", "", "", "", "", ""}},
        {40, {"0", "4", "", "", "", "", ""}},
        {0, {"0", "", "", "", "", "", ""}},
        {1234567, {"7", "6", "5", "4", "3", "2", "1"}},
        {12345678, {"7", "6", "5", "4", "3", "2", "1"}},  // too long: the last score stays
        {-5, {"0", "", "", "", "", "", ""}},
        {90210, {"0", "1", "2", "0", "9", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        h.game().setScore(c.score);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(textAt(*ui().gameUI, "scoreDigit" + std::to_string(i + 1)), c.digits[std::size_t(i)]) << i + 1;
    }
    // Points earned on critters count at once.
    h.game().addScore(25);
    EXPECT_EQ(textAt(*ui().gameUI, "scoreDigit2"), "3");
    EXPECT_EQ(textAt(*ui().gameUI, "scoreDigit1"), "5");
}

TEST_F(FlowTest, TheGemCounterShowsTheTotalAndZeroWhileItIsBelowZero) {
    intoLevel1();
    EXPECT_EQ(textAt(*ui().gameUI, "gemsTF"), "7");
    h.game().awardGem();
    EXPECT_EQ(textAt(*ui().gameUI, "gemsTF"), "8");
    h.game().consumeGems(10, true);
    ASSERT_EQ(h.game().gemsNumTotal(), -2);
    EXPECT_EQ(textAt(*ui().gameUI, "gemsTF"), "0");
}

TEST_F(FlowTest, TheHitPointBarEmptiesOverASecondAndANewHitRetargetsIt) {
    intoLevel1();
    auto bar = findChild(*ui().gameUI, "hpBarMC");
    ASSERT_NE(bar, nullptr);
    runMs(1000);
    EXPECT_NEAR(bar->scaleX(), 1, 1e-9);
    h.pressKey(J_KEY);
    h.releaseKey(J_KEY);
    h.frame();
    ASSERT_NEAR(h.hero().hp(), 450, 1e-9);
    runMs(500);
    EXPECT_LT(bar->scaleX(), 1);
    EXPECT_GT(bar->scaleX(), 0.9);
    // A second hit half way: the bar heads for the new share from where it stands.
    h.pressKey(J_KEY);
    h.releaseKey(J_KEY);
    h.frame();
    runMs(500);
    EXPECT_GT(bar->scaleX(), 0.8);
    runMs(500);
    EXPECT_NEAR(bar->scaleX(), 0.8, 1e-9);
    // The next level starts with a full bar.
    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    runMs(1000);
    EXPECT_NEAR(bar->scaleX(), 1, 1e-9);
}

TEST_F(FlowTest, AHudWithoutItsBarYetFillsTheBarOnceItAppears) {
    vlork::GameUI hud;
    auto bar = findChild(hud, "hpBarMC");
    ASSERT_NE(bar, nullptr);
    auto* holder = bar->parent();
    holder->removeChild(bar.get());
    bar->setScaleX(0.2);
    hud.updateHp(0.4);
    h.frames(3);
    EXPECT_NEAR(bar->scaleX(), 0.2, 1e-9);
    holder->addChild(bar);
    runMs(1100);
    EXPECT_NEAR(bar->scaleX(), 1, 1e-9) << "the bar that appears is filled, whatever was asked before";
}

// A level script's timed message, then an info totem's message without a limit: the totem's
// stays when the script's time is up, until the hero leaves the totem.
TEST_F(FlowTest, AMessageWithoutALimitCancelsTheHideOfATimedOneBeforeIt) {
    intoLevel1();
    ui().showMessage({10, 240}, "Gems hide in some blocks.", 8000);
    EXPECT_TRUE(ui().msgScreen->visible());
    EXPECT_EQ(textAt(*ui().msgScreen, "msgTF"), "Gems hide in some blocks.");
    EXPECT_EQ(ui().msgScreen->x(), 10);
    EXPECT_EQ(ui().msgScreen->y(), 240);
    runMs(3000);
    ui().showMessage({0, 20}, "Touch above Vlork to jump.");
    runMs(6000);
    EXPECT_TRUE(ui().msgScreen->visible());
    EXPECT_EQ(textAt(*ui().msgScreen, "msgTF"), "Touch above Vlork to jump.");
    ui().hideMessage();
    EXPECT_FALSE(ui().msgScreen->visible());
    EXPECT_EQ(textAt(*ui().msgScreen, "msgTF"), "Touch above Vlork to jump.") << "the text stays until the next";

    // A timed message alone goes when its time is up.
    ui().showMessage({0, 200}, "Polar bears!", 3000);
    runMs(2975);
    EXPECT_TRUE(ui().msgScreen->visible());
    h.frame();
    EXPECT_FALSE(ui().msgScreen->visible());
}

TEST_F(FlowTest, TheShopHoldsATimedMessageForAsLongAsItPausesTheGame) {
    intoLevel1();
    ui().showMessage({0, 200}, "Polar bears!", 3000);
    runMs(1000);
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    ASSERT_TRUE(h.game().gamePaused());
    runMs(5000);
    EXPECT_TRUE(ui().msgScreen->visible());
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    ASSERT_FALSE(h.game().gamePaused());
    runMs(1900);
    EXPECT_TRUE(ui().msgScreen->visible());
    runMs(200);
    EXPECT_FALSE(ui().msgScreen->visible());
}

TEST_F(FlowTest, ATimedMessageOfALevelLeftDoesNotHideTheNextLevelsMessage) {
    intoLevel1();
    ui().showMessage({0, 200}, "Polar bears!", 3000);
    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    EXPECT_FALSE(ui().msgScreen->visible()) << "the level start hides the box";
    ui().showMessage({0, 20}, "Walk right.");
    runMs(4000);
    EXPECT_TRUE(ui().msgScreen->visible());
}

// A press on the box puts it away at once, and the same touch steers the hero as any touch
// on the scene does.
TEST_F(FlowTest, APressOnTheMessageBoxHidesItAndStillReachesTheScene) {
    intoLevel1();
    ui().showMessage({0, 300}, "Walk right.");
    h.frame();
    const platform::Point box = centreOf("msgScreen");
    EXPECT_FALSE(h.game().touchDown());
    h.touchBegin(box.x, box.y);
    h.frame();
    EXPECT_FALSE(ui().msgScreen->visible());
    EXPECT_TRUE(h.game().touchDown());
    EXPECT_FALSE(h.game().mouseOverUI()) << "the message box is no control that holds the hero";
    h.touchEnd(box.x, box.y);
    h.frame();
}

// The prompt is dormant (no level has preview stops); a level given some offers the tour.
TEST_F(FlowTest, ThePreviewPromptTakesTheTourOrPlaysAndNeitherAnswerLeavesThePointerOverTheInterface) {
    auto catalogue = h.game().levelManager->catalogue;
    h.game().levelManager->catalogue = [catalogue](int n, vlork::LevelDescription& d) {
        catalogue(n, d);
        d.previewCheckPoints = std::vector<vlork::PreviewCheckPointPtr>{
            std::make_shared<vlork::PreviewCheckPoint>(platform::Point{100, 50}, [] {}, 1, 1)};
    };
    toMap();
    EXPECT_FALSE(ui().previewScreen->visible()) << "hidden once wired";
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(500);
    ASSERT_TRUE(ui().previewScreen->visible());
    EXPECT_TRUE(h.game().vlorkLocked);

    // No, by the mouse: it stays resting where the button was.
    ASSERT_TRUE(mouseTo("previewScreen/noBtn"));
    EXPECT_TRUE(h.game().mouseOverUI());
    EXPECT_EQ(h.game().cursorMC().currentFrame(), 2);
    ASSERT_TRUE(h.click("previewScreen/noBtn"));
    EXPECT_FALSE(ui().previewScreen->visible());
    EXPECT_FALSE(h.game().vlorkLocked);
    EXPECT_FALSE(h.game().levelPreview());
    EXPECT_FALSE(h.game().mouseOverUI()) << "the hidden button is left under the resting pointer";
    EXPECT_EQ(h.game().cursorMC().currentFrame(), 1);

    // Yes, by a finger: it lifts off the screen.
    ASSERT_TRUE(h.click("gameUI/resetBtn"));
    ASSERT_TRUE(ui().previewScreen->visible());
    const platform::Point yes = centreOf("previewScreen/yesBtn");
    h.touchBegin(yes.x, yes.y);
    h.touchEnd(yes.x, yes.y);
    h.frame();
    EXPECT_TRUE(h.game().levelPreview());
    EXPECT_FALSE(h.game().vlorkLocked);
    EXPECT_FALSE(ui().previewScreen->visible());
    EXPECT_FALSE(h.game().mouseOverUI());
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    EXPECT_FALSE(ui().shopScreen->visible()) << "no shop during the tour";
}

TEST_F(FlowTest, TheInstructionOverlaysArePicturesThatTakeNoPresses) {
    intoLevel1();
    ui().showInstructionsScreen();
    ui().showItemsBarInstructionsScreen();
    EXPECT_EQ(h.game().uiSprite->getChildAt(h.game().uiSprite->numChildren() - 1), ui().itemsBarInstructionsScreen);
    for (const auto& overlay : {ui().uiInstructionsScreen, ui().itemsBarInstructionsScreen}) {
        const auto bounds = overlay->getBounds(h.runtime.stage().get());
        ASSERT_GT(bounds.width, 0);
        for (double fx : {0.25, 0.5, 0.75})
            for (double fy : {0.25, 0.5, 0.75}) {
                auto hit = h.runtime.stage()->hitTarget(bounds.x + bounds.width * fx, bounds.y + bounds.height * fy);
                for (auto* p = hit.get(); p; p = p->parent()) ASSERT_NE(p, overlay.get());
            }
    }
    ASSERT_TRUE(h.click("gameUI/shopBtn")) << "the HUD still takes presses";
}
