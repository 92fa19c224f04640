/*
 * Runs the application on a virtual clock and checks the JSON it reports about itself on the way
 * from the logo to level 1. Each frame advances the clock by a fixed step, so the number of frames
 * alone decides which screen is due. Clicks are posted as mouse input at a control's centre, and
 * the report is read after the frame that handles them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/VlorkApplication.h"
#include "game/VlorkMain.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/ui/screen/LevelMapScreen.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Runtime.h"

namespace {

// The game as the shell runs it: the application on a runtime of its own.
class FlowReport : public ::testing::Test {
protected:
    void SetUp() override {
            app.start(runtime, platform::AppOptions{});
        platform::InputEvent size{platform::InputEvent::Kind::Resize};
        size.width = 1024;
        size.height = 768;
        runtime.postInput(size);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(platform::Runtime::FRAME_MS);
            runtime.runFrame();
        }
    }
    // True means that a control was found at the path and the click was sent, not that the click
    // had an effect.
    bool click(const std::string& path) {
        platform::ClickTarget t = platform::resolveClick(*runtime.stage(), path);
        if (!t.object) return false;
        runtime.postInput({platform::InputEvent::Kind::MouseDown, 0, t.centre.x, t.centre.y});
        runtime.postInput({platform::InputEvent::Kind::MouseUp, 0, t.centre.x, t.centre.y});
        frames(1);
        return true;
    }
    std::string screen() { return app.report()["screen"].get<std::string>(); }

    // The order matters: the runtime is built from the clock, so the clock has to be declared
    // first, and members are destroyed in reverse.
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    vlork::VlorkApplication app;
};

}  // namespace

TEST_F(FlowReport, TheReportNamesTheScreenOnTopAndListsTheMapsStates) {
    frames(1);
    EXPECT_EQ(screen(), "logo");
    frames(125);
    EXPECT_EQ(screen(), "main");
    ASSERT_TRUE(click("mainScreen/startBtn"));
    EXPECT_EQ(screen(), "map");
    nlohmann::json states = app.report()["levelStates"];
    ASSERT_EQ(states.size(), 25u);
    EXPECT_EQ(states[0], 1);
    for (std::size_t i = 1; i < 25; ++i) EXPECT_EQ(states[i], 2) << i;

    // Level 2 is in state 2, unlike level 1 in state 1: its button takes the click, but the map
    // stays.
    EXPECT_TRUE(click("levelMapScreen/levelsCont/level2"));
    EXPECT_EQ(screen(), "map");
    ASSERT_TRUE(click("levelMapScreen/levelsCont/level1"));
    EXPECT_EQ(screen(), "loading");
    frames(20);
    EXPECT_EQ(screen(), "level");
    EXPECT_EQ(app.report()["level"]["number"], 1);
    EXPECT_EQ(app.trace()["screen"], "level");
}
