#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "WorldStandIns.h"
#include "game/VlorkApplication.h"
#include "game/VlorkMain.h"
#include "game/manager/LevelManager.h"
#include "platform/Shell.h"

using namespace vlork;

namespace {

// Runs the game and hands it to `inspect` at the end of the run, before it goes.
class InspectedGame final : public platform::Application {
public:
    explicit InspectedGame(std::function<void(VlorkMain&)> inspect) : inspect_(std::move(inspect)) {}
    ~InspectedGame() override {
        if (app_.game()) inspect_(*app_.game());
    }
    void start(platform::Runtime& runtime, const platform::AppOptions& options) override { app_.start(runtime, options); }
    nlohmann::ordered_json report() const override { return app_.report(); }

private:
    VlorkApplication app_;
    std::function<void(VlorkMain&)> inspect_;
};

}  // namespace

// A level asked for on the command line is laid out for the screen it is shown on.
TEST(GameApplication, ALevelAskedForAtStartIsLaidOutForTheScreen) {
    world_test::registerStandInArt();
    const auto dir = std::filesystem::temp_directory_path() / ("vlork-app-" + std::to_string(::getpid()));
    platform::ShellOptions o;
    o.headless = true;
    o.frames = 3;
    o.width = 800;
    o.height = 600;
    o.dataDir = dir / "data";
    o.level = 7;
    bool inspected = false;
    const int code = platform::runShell(o, [&] {
        return std::make_unique<InspectedGame>([&](VlorkMain& game) {
            inspected = true;
            EXPECT_EQ(game.levelManager->levelNum(), 7);
            ASSERT_NE(game.farBg, nullptr);
            EXPECT_DOUBLE_EQ(game.farBg->scaleX(), 800.0 / 1024);
            EXPECT_EQ(game.levelFrameTime(), 2);
        });
    });
    EXPECT_EQ(code, platform::Exit::OK);
    EXPECT_TRUE(inspected);
    std::filesystem::remove_all(dir);
}
