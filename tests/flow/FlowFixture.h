#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "FlowStandIns.h"
#include "GameHarness.h"
#include "game/manager/UiManager.h"
#include "game/ui/screen/LevelMapScreen.h"

// The whole game from its start-up, with a flat ground for every level so that a level
// stands still until a test ends it.
class FlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { flowstandin::registerScreenArt(); }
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

    GameHarness h;
    // How often each level was started.
    std::map<int, int> starts;
};
