#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlowFixture.h"
#include "game/manager/LevelManager.h"
#include "platform/BitmapData.h"

namespace {

// How much of a frame the game's own background still shows through.
double backgroundShare(const platform::BitmapData& frame) {
    int seen = 0, total = 0;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4, ++total)
            seen += (frame.getPixel32(x, y) & 0xffffff) == GameHarness::BACKGROUND;
    return double(seen) / total;
}

// The pictures show the real art and hear the real sounds.
class FlowPictureTest : public FlowTest {
protected:
    static void SetUpTestSuite() { GameHarness::realContentByDefault() = true; }
    static void TearDownTestSuite() { GameHarness::realContentByDefault() = false; }
};

}  // namespace

// The pictures go to the build folder for a look by eye; the test checks that each
// full-screen screen fills the screen at 1024 x 768.
TEST_F(FlowPictureTest, TheScreensOfTheFlowFillTheScreenAndArePicturedForALook) {
    const std::filesystem::path dir = std::filesystem::path(VLORK_BINARY_DIR) / "flow-screens";
    std::filesystem::create_directories(dir);
    auto shoot = [&](const std::string& name) {
        auto frame = h.captureFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->width(), 1024);
        EXPECT_EQ(frame->height(), 768);
        if (ui().screen() != "win") {
            EXPECT_LT(backgroundShare(*frame), 0.01) << name;
        }
        EXPECT_TRUE(h.saveScreenshot((dir / (name + ".png")).string()));
    };
    h.frames(100);
    shoot("logo");
    passLogo();
    shoot("main");
    ASSERT_TRUE(h.click("mainScreen/startBtn"));
    shoot("map");
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    h.frames(4);
    shoot("loading");
    runMs(500);
    h.game().endLevel(true);
    shoot("win");
    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(500);
    h.game().endLevel(false);
    shoot("lose");
    ui().showFinalWinScreen();
    runMs(2000);
    shoot("finalWin");
    ui().showDedicationScreen();
    shoot("dedication");
}

// The in-level interface over level 1 itself, each piece pictured for a look.
TEST_F(FlowPictureTest, TheInLevelInterfaceIsPicturedForALook) {
    const std::filesystem::path dir = std::filesystem::path(VLORK_BINARY_DIR) / "flow-screens";
    std::filesystem::create_directories(dir);
    auto shoot = [&](const std::string& name) {
        EXPECT_TRUE(h.saveScreenshot((dir / (name + ".png")).string())) << name;
    };
    h.game().levelManager->catalogue = nullptr;  // the real level 1
    h.frame();
    ui().levelMapScreen->setLastLevelLoaded(1);
    ui().doLevel(1);
    runMs(1500);
    h.game().setScore(12345);
    h.game().awardGems(7);
    ui().hideMessage();
    shoot("hud");

    ui().showMessage({0, 20}, "Touch the screen to the right or to the left of Vlork to walk that way.");
    shoot("message");
    ui().showMessage({330, 400}, "Build something uneven: the rams trip over bumps and stop.", 8000);
    shoot("messageLow");
    ui().hideMessage();

    ui().showInstructionsScreen();
    shoot("controlsOverlay");
    ui().hideInstructionsScreen();
    // As at the start of a path build: the bar in, its buttons shown.
    ui().enableItemsBar();
    for (const auto& button : {ui().undoBuildBtn, ui().resetBuildBtn, ui().confirmBuildBtn1}) button->setVisible(true);
    runMs(600);
    ui().showItemsBarInstructionsScreen();
    shoot("itemsBarOverlay");
    ui().disableItemsBar();
    for (const auto& button : {ui().undoBuildBtn, ui().resetBuildBtn, ui().confirmBuildBtn1}) button->setVisible(false);
    ui().hideItemsBarInstructionsScreen();

    ui().previewScreen->setVisible(true);
    shoot("previewPrompt");
    ui().previewScreen->setVisible(false);

    // One piece owned, one affordable, two too dear.
    ASSERT_TRUE(h.click("gameUI/shopBtn"));
    ASSERT_TRUE(h.click("shopScreen/bootsMC"));
    ASSERT_TRUE(mouseTo("shopScreen/mittensMC"));
    runMs(500);
    shoot("shop");
    ASSERT_TRUE(h.click("gameUI/shopBtn"));

    h.game().vlork()->setHp(333);
    h.game().setCrittersDefeated(2);
    h.game().addScore(37);
    h.game().endLevel(true);
    runMs(1000);
    shoot("winScore");

    ASSERT_TRUE(h.click("winScreen/closeBtn"));
    ASSERT_TRUE(h.click("levelMapScreen/levelsCont/level1"));
    runMs(2000);
    h.game().endLevel(false);
    runMs(1500);
    shoot("loseFading");
    runMs(1600);
    shoot("loseFaded");
}
