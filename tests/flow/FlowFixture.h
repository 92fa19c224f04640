#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "game/manager/UiManager.h"
#include "game/ui/ClipWiring.h"
#include "game/ui/screen/LevelMapScreen.h"

// The text of the field at a path below `root` ("" when there is none).
std::string textAt(const platform::DisplayObject& root, const std::string& path);

// The whole game from its start-up, with a flat ground for every level so that a level
// stands still until a test ends it.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override;

    vlork::UiManager& ui() { return *h.game().uiManager; }
    vlork::LevelMapScreen& map() { return *ui().levelMapScreen; }
    // Runs frames until the logo is over and the main screen shows.
    void passLogo();
    // From start-up to the map.
    void toMap();
    // From start-up into level 1, through the map.
    void intoLevel1();
    void runMs(int ms) { h.frames(ms / platform::Runtime::FRAME_MS); }
    int states(int level) { return map().selector(level)->state(); }
    // The mouse, no button held, moved to the centre of the control at a display path, and
    // a frame run; false when the control cannot be reached there.
    bool mouseTo(const std::string& path);
    void mouseTo(double x, double y);
    // Where a click on the control at a display path would land; a failure when none can.
    platform::Point centreOf(const std::string& path);

    GameHarness h;
    // How often each level was started.
    std::map<int, int> starts;
};
