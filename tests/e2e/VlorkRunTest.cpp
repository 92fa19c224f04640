// Runs the real executable, as CI and scripts do.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/actor/terrain/TerrainInfo.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int code = -1;
    std::string out, err;
};

class VlorkRun : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest sets VLORK_BIN; a test binary started by hand uses its own build's game.
        const char* bin = std::getenv("VLORK_BIN");
        bin_ = bin ? bin : VLORK_BINARY_DIR "/vlork";
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("vlork-e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
    }

    // Runs vlork in the scratch directory; arguments are not quoted, so keep them plain.
    Outcome vlork(const std::string& args) { return run(bin_, args); }
    // The progress tool, where it is built.
    std::string progressTool() const {
        const char* bin = std::getenv("VLORK_PROGRESS_BIN");
        const std::string built = VLORK_BINARY_DIR "/tools/progress/vlork-progress";
        return bin ? bin : fs::exists(built) ? built : "";
    }
    Outcome run(const std::string& bin, const std::string& args) {
        std::string cmd = "cd '" + dir_.string() + "' && '" + bin + "' " + args + " >out.txt 2>err.txt";
        int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir_ / "out.txt");
        r.err = readFile(dir_ / "err.txt");
        return r;
    }
    Outcome headless(const std::string& args) { return vlork("--headless --data-dir data " + args); }
    fs::path file(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& text) { std::ofstream(file(name)) << text; }
    nlohmann::json json(const std::string& name) { return nlohmann::json::parse(readFile(file(name))); }

    std::string bin_;
    fs::path dir_;
};

int lineCount(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Png readPng(const fs::path& file) {
    Png png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        png.width = cairo_image_surface_get_width(s);
        png.height = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < png.height; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < png.width; ++x) png.pixels.push_back(row[x] & 0xffffff);
        }
    }
    cairo_surface_destroy(s);
    return png;
}

}  // namespace

TEST_F(VlorkRun, HeadlessWritesAPngAReportAndATrace) {
    Outcome r = headless("--frames 200 --screenshot 200:shot.png --report r.json --trace t.jsonl");
    ASSERT_EQ(r.code, 0) << r.err;

    Png png = readPng(file("shot.png"));
    EXPECT_EQ(png.width, 1024);
    EXPECT_EQ(png.height, 768);

    nlohmann::json report = json("r.json");
    EXPECT_EQ(report["frames"], 200);
    EXPECT_EQ(report["errors"], nlohmann::json::array());
    for (const char* key : {"controls", "screen", "level", "hero", "totals", "checkpoints", "levelStates"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_TRUE(report["level"].is_null()) << "no level runs at start-up";
    EXPECT_EQ(report["totals"]["gems"], 7) << "nothing saved: seven gems";

    std::istringstream trace(readFile(file("t.jsonl")));
    std::string line;
    int frame = 0;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["frame"], ++frame);
        EXPECT_TRUE(j.contains("screen"));
    }
    EXPECT_EQ(frame, 200);
}

TEST_F(VlorkRun, TheSameRunGivesTheSamePicture) {
    write("in.txt", "2 mouse-move 500 490\n4 touch-begin 7 300 200\n5 key-down 68\n6 touch-end 7 300 200\n");
    ASSERT_EQ(headless("--frames 9 --input in.txt --screenshot 9:a.png --size 640x480").code, 0);
    ASSERT_EQ(headless("--frames 9 --input in.txt --screenshot 9:b.png --size 640x480").code, 0);
    Png a = readPng(file("a.png"));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    EXPECT_EQ(readFile(file("a.png")), readFile(file("b.png")));
}

TEST_F(VlorkRun, AClickThatCannotLandIsAnErrorOfTheRun) {
    write("in.txt", "4 click noSuchScreen/startBtn\n");
    Outcome r = headless("--frames 5 --input in.txt --report r.json");
    EXPECT_EQ(r.code, 3) << r.err;
    nlohmann::json report = json("r.json");
    EXPECT_EQ(report["frames"], 5);
    EXPECT_EQ(report["errors"], nlohmann::json({"in.txt:1: frame 4: click noSuchScreen/startBtn: nothing named "
                                                "'noSuchScreen'"}));
}

TEST_F(VlorkRun, AMalformedInputLineStopsTheRunBeforeItStarts) {
    write("in.txt", "# warm up\n1 key-down 65\n2 key-down sixty\n");
    Outcome r = headless("--frames 5 --input in.txt --report r.json");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "vlork: in.txt:3: key code 'sixty' is not a whole number from 1 to 255\n");
    EXPECT_FALSE(fs::exists(file("r.json")));

    r = headless("--frames 5 --input missing.txt");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "vlork: missing.txt: cannot read: No such file or directory\n");
}

TEST_F(VlorkRun, HelpListsEveryOption) {
    Outcome r = vlork("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--size WxH", "--fullscreen", "--headless", "--frames N", "--seed N", "--data-dir DIR",
                             "--input FILE", "--screenshot F:FILE", "--report FILE", "--trace FILE", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    EXPECT_EQ(r.err, "");
}

TEST_F(VlorkRun, ABadCommandLineIsOneLineAndExitCode2) {
    struct Case {
        const char* args;
        const char* error;
    };
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus' (see --help)"},
        {"stray", "unexpected argument 'stray' (see --help)"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames: 'ten' is not a whole number"},
        {"--frames=-1", "--frames: '-1' is not a whole number"},
        {"--seed 1.5", "--seed: '1.5' is not a whole number"},
        {"--size 1024", "--size: '1024' is not WIDTHxHEIGHT with each from 1 to 16384 (such as 1024x768)"},
        {"--size 0x768", "--size: '0x768' is not WIDTHxHEIGHT with each from 1 to 16384 (such as 1024x768)"},
        {"--screenshot card.png", "--screenshot: 'card.png' is not FRAME:FILE with a frame of 1 or more"},
        {"--screenshot 0:card.png", "--screenshot: '0:card.png' is not FRAME:FILE with a frame of 1 or more"},
        {"--frames 10 --screenshot 11:card.png", "--screenshot: frame 11 comes after the last frame, 10"},
        {"--headless=yes", "--headless takes no value"},
        {"--report=", "--report needs a value"},
        {"--level 26", "--level: '26' is not a level from 1 to 25"},
        {"--level 0", "--level: '0' is not a level from 1 to 25"},
        {"--level one", "--level: 'one' is not a level from 1 to 25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = vlork(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, std::string("vlork: ") + c.error + "\n");
        EXPECT_EQ(lineCount(r.err), 1);
    }
}

TEST_F(VlorkRun, AnOutputThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    Outcome r = headless("--frames 5 --report no/such/dir/r.json");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "vlork: --report: cannot write no/such/dir/r.json: No such file or directory\n");
}

TEST_F(VlorkRun, TheWindowRunsTheSameWayOnTheDummyDriver) {
    // No --headless: a window on SDL's dummy video driver, on the real clock.
    write("in.txt", "2 key-down 68\n3 key-up 68\n");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Outcome r = vlork("--data-dir data --frames 3 --input in.txt --report r.json --screenshot 3:w.png");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = json("r.json");
    EXPECT_EQ(report["frames"], 3);
    EXPECT_EQ(readPng(file("w.png")).width, 1024);
}

// The game itself, started on level 1 as if it had been chosen on the level map.
TEST_F(VlorkRun, LevelOneRunsHeadlessAndReportsItsStateAndCheckpoints) {
    Outcome r = headless("--level 1 --frames 80 --report r.json --trace t.jsonl --screenshot 80:l1.png");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = json("r.json");
    ASSERT_TRUE(report["level"].is_object()) << report.dump();
    EXPECT_EQ(report["level"]["number"], 1);
    EXPECT_EQ(report["level"]["frameTime"], 79);  // the level starts on the first frame
    ASSERT_TRUE(report["hero"].is_object());
    EXPECT_NEAR(report["hero"]["x"].get<double>(), 510, 2) << "the hero stands where the level starts it";
    EXPECT_EQ(report["totals"]["gems"], 7);
    const std::vector<std::array<double, 3>> checkpoints = {{3, 518, 416}, {3, 882, 490}, {123467, 1234, 410},
                                                            {1, 1442, 419}};
    ASSERT_EQ(report["checkpoints"].size(), checkpoints.size());
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        EXPECT_EQ(report["checkpoints"][i]["kind"], checkpoints[i][0]);
        EXPECT_EQ(report["checkpoints"][i]["x"], checkpoints[i][1]);
        EXPECT_EQ(report["checkpoints"][i]["y"], checkpoints[i][2]);
    }
    std::ifstream trace(file("t.jsonl"));
    std::string first;
    std::getline(trace, first);
    EXPECT_EQ(nlohmann::json::parse(first)["screen"], "level");
    EXPECT_EQ(readPng(file("l1.png")).width, 1024);
}

TEST_F(VlorkRun, TheHeroStandsOnTheTerrainAtTheStartOfLevelOne) {
    Outcome r = headless("--level 1 --frames 80 --report r.json");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = json("r.json");
    EXPECT_EQ(report["screen"], "level");
    EXPECT_EQ(report["level"]["ended"], false);
    EXPECT_NEAR(report["hero"]["y"].get<double>(), 424, 30);
    EXPECT_EQ(report["hero"]["state"], "normal");
}

// From a fresh data directory through the menus into level 1 and back, by clicks on the
// named controls.
TEST_F(VlorkRun, TheMenusLeadIntoLevelOneAndItsHudLeadsBack) {
    write("in.txt",
          "126 click mainScreen/startBtn\n"
          "128 click levelMapScreen/levelsCont/level2\n"
          "130 click levelMapScreen/levelsCont/level1\n"
          "170 click gameUI/resetBtn\n"
          "190 click gameUI/closeBtn\n");
    Outcome r = headless("--frames 200 --input in.txt --report r.json --trace t.jsonl");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = json("r.json");
    EXPECT_EQ(report["errors"], nlohmann::json::array());
    EXPECT_EQ(report["screen"], "map");
    std::vector<int> fresh(25, 2);
    fresh[0] = 1;
    EXPECT_EQ(report["levelStates"], nlohmann::json(fresh));

    // The screen of each frame, each change once.
    std::ifstream trace(file("t.jsonl"));
    std::vector<std::pair<int, std::string>> changes;
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        if (changes.empty() || changes.back().second != j["screen"]) changes.emplace_back(j["frame"], j["screen"]);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "logo"}, {120, "main"}, {126, "map"}, {130, "loading"}, {150, "level"}, {190, "map"}};
    EXPECT_EQ(changes, expected);
}

namespace {

// The trace of a run, by frame (index 0 is frame 1).
std::vector<nlohmann::json> traceLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The frames in which one of the sounds named was started, with its volume.
std::vector<std::pair<int, double>> playsOf(const std::vector<nlohmann::json>& trace,
                                            const std::set<std::string>& names) {
    std::vector<std::pair<int, double>> plays;
    for (const auto& line : trace)
        for (const auto& s : line["sounds"])
            if (names.contains(s["name"])) plays.emplace_back(line["frame"], s["volume"]);
    return plays;
}

// The volume of a track in each frame from `from` on, until it no longer plays.
std::vector<double> trackFrom(const std::vector<nlohmann::json>& trace, int from, const std::string& track) {
    std::vector<double> volumes;
    for (std::size_t i = std::size_t(from - 1); i < trace.size() && trace[i]["music"].contains(track); ++i)
        volumes.push_back(trace[i]["music"][track]);
    return volumes;
}

}  // namespace

// From the logo through the main screen, whose music is let fade in fully, into level 1,
// walking and jumping to the win stone, and back to the map: what the trace says was heard.
TEST_F(VlorkRun, TheTraceOfLevelOneFromTheLogoHasItsSoundsAndMusic) {
    write("in.txt",
          "605 click mainScreen/startBtn\n"
          "609 click levelMapScreen/levelsCont/level1\n"
          "640 key-down 39\n"
          "730 key-down 38\n"
          "733 key-up 38\n"
          "860 key-up 39\n"
          "870 click winScreen/closeBtn\n");
    Outcome r = headless("--frames 1100 --input in.txt --report r.json --trace t.jsonl");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(json("r.json")["errors"], nlohmann::json::array());
    const auto trace = traceLines(file("t.jsonl"));
    ASSERT_EQ(trace.size(), 1100u);
    const int MAIN = 120, LEVEL = 629, BACK = 870;
    ASSERT_EQ(trace[MAIN - 1]["screen"], "main");
    ASSERT_EQ(trace[LEVEL - 2]["screen"], "loading");
    ASSERT_EQ(trace[LEVEL - 1]["screen"], "level");
    ASSERT_EQ(trace[BACK - 2]["screen"], "win");
    ASSERT_EQ(trace[BACK - 1]["screen"], "map");

    EXPECT_EQ(playsOf(trace, {"LogoTwinkle"}), (std::vector<std::pair<int, double>>{{1, 0.8}}));

    // The main screen's menu music: from silence up to 0.15 over 12 s, never down on the way.
    for (const auto& [frame, volume] : playsOf(trace, {"MenuMusic"}))
        EXPECT_EQ(volume, 0) << "a start of the menu music is heard from silence, frame " << frame;
    const std::vector<double> menu = trackFrom(trace, MAIN, "MenuMusic");
    ASSERT_GT(menu.size(), 480u);
    for (std::size_t i = 1; i < 480; ++i) ASSERT_GE(menu[i], menu[i - 1]) << i;
    EXPECT_LT(menu[460], 0.1499);
    EXPECT_NEAR(menu[479], 0.15, 1e-9);

    // The level's start trigger: the menu music out, the travels music in, 4 s each.
    EXPECT_EQ(playsOf(trace, {"TravelsMusic"}), (std::vector<std::pair<int, double>>{{LEVEL, 0}}));
    const std::vector<double> menuOut = trackFrom(trace, LEVEL, "MenuMusic");
    EXPECT_NEAR(double(menuOut.size()), 160, 1);
    for (std::size_t i = 1; i < menuOut.size(); ++i) ASSERT_LT(menuOut[i], menuOut[i - 1]) << i;
    const std::vector<double> travels = trackFrom(trace, LEVEL, "TravelsMusic");
    EXPECT_NEAR(travels[160], 0.15, 1e-9);
    EXPECT_LT(travels[150], 0.1499);

    // The hero: the jump at 0.8 of the effect volume, the landings at the effect volume.
    const auto jumps = playsOf(trace, {"VlorkJump1SFX", "VlorkJump2SFX", "VlorkJump3SFX"});
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].first, 730);
    EXPECT_DOUBLE_EQ(jumps[0].second, 0.8 * 0.8);
    const auto landings = playsOf(trace, {"VlorkJumpLandSFX"});
    ASSERT_EQ(landings.size(), 2u) << "the drop at the level's start and the jump's landing";
    EXPECT_GT(landings[1].first, 730);
    for (const auto& [frame, volume] : landings) EXPECT_DOUBLE_EQ(volume, 0.8) << frame;
    EXPECT_FALSE(playsOf(trace, {"VlorkWalkSFX"}).empty());

    // The end trigger, as the win screen closes: the travels music out, the menu music in.
    const std::vector<double> travelsOut = trackFrom(trace, BACK, "TravelsMusic");
    EXPECT_NEAR(double(travelsOut.size()), 160, 1);
    const std::vector<double> menuBack = trackFrom(trace, BACK, "MenuMusic");
    EXPECT_EQ(menuBack.size(), trace.size() - BACK + 1);
    EXPECT_NEAR(menuBack[160], 0.15, 1e-9);
}

// Progress saved when the win screen is closed is there at the next start, and the progress
// tool shows it.
TEST_F(VlorkRun, AWonLevelIsCompletedAtTheNextStartAndTheProgressToolShowsTheSave) {
    const std::string tool = progressTool();
    if (tool.empty()) GTEST_SKIP() << "the developer tools are not built";
    // Walk right from the start, jump the step, and close the win screen at the win stone.
    write("in.txt",
          "126 click mainScreen/startBtn\n"
          "130 click levelMapScreen/levelsCont/level1\n"
          "160 key-down 39\n"
          "270 key-down 38\n"
          "274 key-up 38\n"
          "380 key-up 39\n"
          "400 click winScreen/closeBtn\n");
    Outcome r = headless("--frames 420 --input in.txt --report won.json --trace won.jsonl");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json won = json("won.json");
    EXPECT_EQ(won["errors"], nlohmann::json::array());
    EXPECT_EQ(won["screen"], "map");
    std::ifstream trace(file("won.jsonl"));
    bool sawWin = false;
    int levelFrames = 0;
    double hpAtWin = 0;
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json frame = nlohmann::json::parse(line);
        levelFrames += frame["screen"] == "level";
        if (!sawWin && frame["screen"] == "win") hpAtWin = frame["hero"]["hp"];
        sawWin = sawWin || frame["screen"] == "win";
    }
    EXPECT_TRUE(sawWin) << "the hero reached the win stone";
    std::vector<int> states(25, 2);
    states[0] = 3, states[1] = states[2] = 1;
    EXPECT_EQ(won["levelStates"], nlohmann::json(states));

    r = headless("--frames 5 --report again.json");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json again = json("again.json");
    EXPECT_EQ(again["levelStates"], nlohmann::json(states));
    EXPECT_EQ(again["totals"], won["totals"]);

    r = run(tool, "data --raw raw");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const nlohmann::json saved = nlohmann::json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"levelStates", "levelStatsVals", "score", "supported", "swagArr",
                                              "totalGems"}));
    EXPECT_EQ(lineCount(r.out), 1);
    EXPECT_EQ(r.out.find("{\"supported\":true,\"swagArr\":"), 0u) << "in the order of a save";
    EXPECT_EQ(saved["swagArr"], nlohmann::json({0, 0, 0, 0}));
    EXPECT_EQ(saved["totalGems"], again["totals"]["gems"]);
    EXPECT_EQ(saved["score"], again["totals"]["score"]);
    EXPECT_EQ(saved["levelStates"], nlohmann::json(states));
    ASSERT_EQ(saved["levelStatsVals"].size(), 240u);
    // Level 1 holds the run the win screen recorded: its frames, no items to leave, half the
    // hit points, no critters, gems or extra score; every other level is stored as never won.
    const auto& v = saved["levelStatsVals"];
    const int health = int(hpAtWin / 2);
    EXPECT_EQ(health, 250);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 8),
              (std::vector<int>{1, levelFrames, 0, health, 0, 0, 0, health}));
    EXPECT_EQ(saved["score"], health) << "the totals count the level's best score";
    for (int level = 2; level <= 30; ++level) {
        const int at = (level - 1) * 8;
        EXPECT_EQ(std::vector<int>(v.begin() + at, v.begin() + at + 8), (std::vector<int>{level, -1, 0, 0, 0, 0, 0, 0}))
            << level;
    }
    // The raw entries are the AMF3 bytes: an array of four integer zeros.
    EXPECT_EQ(readFile(file("raw/swagArr")), std::string("\x09\x09\x01\x04\x00\x04\x00\x04\x00\x04\x00", 11));
    EXPECT_EQ(readFile(file("raw/totalGems")), std::string("\x04\x07", 2));
    for (const char* key : {"score", "levelStatsVals", "levelStates"}) EXPECT_TRUE(fs::exists(file("raw") / key));
}

TEST_F(VlorkRun, TheProgressToolSaysWhatIsWrongAndChangesNothing) {
    const std::string tool = progressTool();
    if (tool.empty()) GTEST_SKIP() << "the developer tools are not built";
    fs::create_directories(file("fresh"));
    Outcome r = run(tool, "fresh");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"supported\":true}\n");
    EXPECT_TRUE(fs::is_empty(file("fresh"))) << "no key is made";

    fs::create_directories(file("damaged"));
    write("damaged/progress.dat", "VLKS\x01 too short");
    write("damaged/progress.key", std::string(32, 'k'));
    const struct {
        const char* args;
        int code;
        const char* said;
    } cases[] = {
        {"damaged", 1, "vlork-progress: damaged/progress.dat is not saved progress\n"},
        {"nowhere", 1, "vlork-progress: nowhere does not exist\n"},
        {"", 2, "vlork-progress: no data directory given\nusage: vlork-progress DIR [--raw OUTDIR]\n"},
        {"fresh --raw", 2, "vlork-progress: --raw needs a directory\nusage: vlork-progress DIR [--raw OUTDIR]\n"},
        {"fresh --bogus", 2, "vlork-progress: unknown option '--bogus'\nusage: vlork-progress DIR [--raw OUTDIR]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        r = run(tool, c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, c.said);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(readFile(file("damaged/progress.dat")), "VLKS\x01 too short");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file("damaged"))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"progress.dat", "progress.key"}));
}
