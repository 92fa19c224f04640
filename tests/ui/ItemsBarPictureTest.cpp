#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "game/manager/UiManager.h"
#include "platform/Bitmap.h"
#include "platform/InputScript.h"
#include "platform/SimpleButton.h"

namespace {

std::filesystem::path pictureDir() {
    auto dir = std::filesystem::path(VLORK_BINARY_DIR) / "items-bar";
    std::filesystem::create_directories(dir);
    return dir;
}

// The top of the screen, where the bar and the build buttons are, twice as large.
bool saveTopCloseUp(GameHarness& h, const std::string& path) {
    auto frame = h.captureFrame();
    if (!frame) return false;
    const platform::Rectangle top{80, 0, 700, 150};
    platform::BitmapData closeUp(int(top.width * 2), int(top.height * 2));
    platform::Bitmap picture(frame);
    closeUp.draw(picture, platform::Matrix::scaling(2, 2) * platform::Matrix::translation(-top.x, -top.y));
    return closeUp.writePng(path);
}

}  // namespace

// The bar over real levels with the real art, written to the build folder for a look by eye:
// level 2's one board, level 10's five blocks of several kinds, level 14's 21 squares before and after three presses of the right
// arrow, and the build buttons up, under the pointer and pressed.
TEST(ItemsBarPicture, TheBarOverLevelsAndTheBuildButtonsInTheirStates) {
    GameHarness::Options options;
    options.realContent = true;
    GameHarness h(options);
    vlork::UiManager& ui = *h.game().uiManager;
    auto shoot = [&](const std::string& name) {
        EXPECT_TRUE(h.saveScreenshot((pictureDir() / (name + ".png")).string()));
        EXPECT_TRUE(saveTopCloseUp(h, (pictureDir() / (name + "-top.png")).string()));
    };
    auto pointAt = [&](const std::string& path) {
        platform::ClickTarget t = platform::resolveClick(*h.runtime.stage(), path);
        EXPECT_NE(t.object, nullptr) << path << ": " << t.error;
        return t.centre;
    };

    ui.doLevel(2);
    h.frames(30);
    ui.enableItemsBar();
    for (auto& b : {ui.undoBuildBtn, ui.resetBuildBtn, ui.confirmBuildBtn1}) b->setVisible(true);
    h.frames(30);
    shoot("level02");

    const platform::Point undo = pointAt("undoBuildBtn");
    h.runtime.postInput({platform::InputEvent::Kind::MouseMove, 0, undo.x, undo.y});
    h.frame();
    EXPECT_EQ(std::dynamic_pointer_cast<platform::SimpleButton>(ui.undoBuildBtn)->state(),
              platform::SimpleButton::State::Over);
    shoot("buttons-undo-over");
    const platform::Point confirm = pointAt("confirmBuildBtn1");
    h.touchBegin(confirm.x, confirm.y);
    h.frame();
    EXPECT_EQ(std::dynamic_pointer_cast<platform::SimpleButton>(ui.confirmBuildBtn1)->state(),
              platform::SimpleButton::State::Down);
    shoot("buttons-confirm-down");
    h.touchEnd(500, 500);
    h.frame();

    auto nextLevel = [&](int n) {
        ui.clearScreens();
        h.game().clearLevel();
        ui.doLevel(n);
        h.frames(30);
        ui.enableItemsBar();
        h.frames(30);
    };
    nextLevel(10);
    shoot("level10");
    nextLevel(14);
    shoot("level14");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.click("itemsBar/scrollRightBtn"));
        h.frames(12);
    }
    shoot("level14-scrolled");
}
