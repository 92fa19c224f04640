#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "game/manager/UiManager.h"

namespace {

std::filesystem::path pictureDir() {
    auto dir = std::filesystem::path(VLORK_BINARY_DIR) / "items-bar";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// The bar over real levels, with the real art, written to the build folder for a look by eye.
TEST(ItemsBarPicture, TheBarSlidInOverALevelAndScrolled) {
    GameHarness::Options options;
    options.realContent = true;
    GameHarness h(options);
    vlork::UiManager& ui = *h.game().uiManager;
    auto shoot = [&](const std::string& name) { EXPECT_TRUE(h.saveScreenshot((pictureDir() / (name + ".png")).string())); };

    ui.doLevel(2);
    h.frames(30);
    ui.enableItemsBar();
    for (auto& b : {ui.undoBuildBtn, ui.resetBuildBtn, ui.confirmBuildBtn1}) b->setVisible(true);
    h.frames(30);
    shoot("level02");

    ui.clearScreens();
    h.game().clearLevel();
    ui.doLevel(14);
    h.frames(30);
    ui.enableItemsBar();
    h.frames(30);
    shoot("level14");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.click("itemsBar/scrollRightBtn"));
        h.frames(12);
    }
    shoot("level14-scrolled");
}
