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

#include "e2e/VlorkRun.h"
#include "game/actor/terrain/TerrainInfo.h"

namespace fs = std::filesystem;
using e2e::Outcome;
using e2e::readFile;
using e2e::VlorkRun;

namespace {

// Counts line ends, so a last line without one does not count. A message with a count of 1 that
// ends in a line break is therefore a single line.
int lineCount(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

// Needs the ordered JSON type: it keeps the order of the file, while the plain type sorts its keys
// and would hide a change of order.
std::vector<std::string> keysOf(const nlohmann::ordered_json& o) {
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The lines of stderr that are the shell's own (the game may say things of its own too).
std::vector<std::string> lastLines(const std::string& err, std::size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Drops lines from the front: of five lines with n = 2 the first three go. Without the size
    // check a short output would put the end of the range before the beginning of the list.
    if (lines.size() > n) lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(n));
    return lines;
}

// Pixels are stored row by row from the top, so (x, y) is at y * width + x. Nothing checks the
// range, so callers keep inside width and height.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// An unreadable picture comes back as 0 by 0 with no pixels, so a test sees it as a wrong width.
// Cairo returns a surface object on failure as well, which is why it is destroyed on both paths.
Png readPng(const fs::path& file) {
    Png png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        png.width = cairo_image_surface_get_width(s);
        png.height = cairo_image_surface_get_height(s);
        // Cairo may pad its rows, so the start of each row is found by the stride in bytes and not
        // by width times four.
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < png.height; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            // Cairo keeps these pixels as 32-bit words in the machine's own byte order; the mask
            // drops the top byte, which holds alpha or nothing of use.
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
    for (const char* key :
         {"controls", "screen", "level", "hero", "totals", "checkpoints", "build", "blocks", "levelStates"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_TRUE(report["level"].is_null()) << "no level runs at start-up";
    EXPECT_EQ(report["totals"]["gems"], 7) << "nothing saved: seven gems";

    std::istringstream trace(readFile(file("t.jsonl")));
    std::string line;
    int frame = 0;
    while (std::getline(trace, line)) {
        auto j = nlohmann::json::parse(line);
        // The counter goes up with each line, so the trace must hold one line per frame, numbered
        // from 1 without a gap. The count after the loop then shows that the last frames are there
        // too.
        EXPECT_EQ(j["frame"], ++frame);
        EXPECT_TRUE(j.contains("screen"));
    }
    EXPECT_EQ(frame, 200);
}

TEST_F(VlorkRun, TheSameRunGivesTheSamePicture) {
    // Mouse, touch and key events all fall before frame 9, so the picture is taken after input of
    // each kind has been handled.
    write("in.txt", "2 mouse-move 500 490\n4 touch-begin 7 300 200\n5 key-down 68\n6 touch-end 7 300 200\n");
    ASSERT_EQ(headless("--frames 9 --input in.txt --screenshot 9:a.png --size 640x480").code, 0);
    ASSERT_EQ(headless("--frames 9 --input in.txt --screenshot 9:b.png --size 640x480").code, 0);
    Png a = readPng(file("a.png"));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    // The files are compared byte by byte, so the encoded PNG has to be the same and not just its
    // pixels.
    EXPECT_EQ(readFile(file("a.png")), readFile(file("b.png")));
}

TEST_F(VlorkRun, AClickThatCannotLandIsAnErrorOfTheRun) {
    struct Case {
        std::string script;
        int frames;
        std::string error;
        const char* screen;
    };
    // The path is 10 * 2^20 characters long. In messages it is cut to its first 80 characters and
    // an ellipsis.
    const std::string longPath(10 << 20, 'a'), shortened = std::string(80, 'a') + "\u2026";
    const Case cases[] = {
        {"4 click noSuchScreen/startBtn\n", 5,
         "in.txt:1: frame 4: click noSuchScreen/startBtn: nothing named 'noSuchScreen'", "logo"},
        // The mouse button is held: the click does not end that press, and says why it did not land.
        {"171 mouse-down 319 1\n174 click mainScreen/startBtn\n", 180,
         "in.txt:2: frame 174: click mainScreen/startBtn: the mouse button is held; a click needs every finger and "
         "the mouse button up",
         "main"},
        {"171 touch-begin 3 319 1\n174 press mainScreen/startBtn\n", 180,
         "in.txt:2: frame 174: press mainScreen/startBtn: finger 3 is held; a press needs every finger and the mouse "
         "button up",
         "main"},
        // A path of 10 MB is said shortened, not twice in full.
        {"4 click " + longPath + "\n", 5,
         "in.txt:1: frame 4: click " + shortened + ": nothing named '" + shortened + "'", "logo"},
    };
    // The main screen is shown from frame 120 on, so the scripts starting at frame 171 find the
    // button there, and it is the held mouse button or finger that stops the click. The scripts at
    // frame 4 still meet the logo.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 60));
        write("in.txt", c.script);
        Outcome r = headless("--frames " + std::to_string(c.frames) + " --input in.txt --report r.json");
        // A failed click does not stop the run: the frames asked for are all run and the report is
        // written, then the exit code is 3. Code 2 is kept for runs that are refused or lose their
        // output.
        EXPECT_EQ(r.code, 3) << r.err;
        nlohmann::json report = json("r.json");
        EXPECT_EQ(report["frames"], c.frames);
        EXPECT_EQ(report["errors"], nlohmann::json({c.error}));
        EXPECT_EQ(report["screen"], c.screen);
        EXPECT_EQ(lastLines(r.err, 1), std::vector<std::string>{"vlork: " + c.error});
    }
}

TEST_F(VlorkRun, AnInputScriptThatCannotBeReadWholeStopsTheRunBeforeItStarts) {
    write("bad.txt", "# warm up\n1 key-down 65\n2 key-down sixty\n");
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows, and the 2 of the script would become part of it.
    write("bom.txt", "\xEF\xBB\xBF" "2 key-down 65\n3 key-up 65\n");
    fs::create_directories(file("scripts"));
    struct Case {
        const char* input;
        const char* error;  // none: the script runs
    };
    // /dev/zero has no end, so that case returns only because reading stops at a size limit. The
    // last row shows that a byte order mark before the first event is accepted.
    const Case cases[] = {
        {"bad.txt", "bad.txt:3: key code 'sixty' is not a whole number from 1 to 255"},
        {"missing.txt", "missing.txt: cannot read: No such file or directory"},
        {"scripts", "scripts: cannot read: Is a directory"},
        {"/dev/zero", "/dev/zero: more than 64 MiB, the most an input script may be"},
        {"bom.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // A report left by an earlier case would otherwise look like one written by this run.
        fs::remove(file("r.json"));
        Outcome r = headless(std::string("--frames 5 --report r.json --input ") + c.input);
        if (!c.error) {
            EXPECT_EQ(r.code, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.code, 2);
        // The whole of stderr is compared, so the refusal has to be the one thing said.
        EXPECT_EQ(r.err, std::string("vlork: ") + c.error + "\n");
        EXPECT_FALSE(fs::exists(file("r.json")));
    }
}

TEST_F(VlorkRun, HelpListsEveryOption) {
    Outcome r = vlork("--help");
    EXPECT_EQ(r.code, 0);
    // The flags are searched together with the names of their values, so a renamed placeholder in
    // the help text fails the test as well.
    for (const char* flag : {"--size WxH", "--fullscreen", "--headless", "--frames N", "--seed N", "--data-dir DIR",
                             "--input FILE", "--screenshot F:FILE", "--report FILE", "--trace FILE", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
    EXPECT_EQ(r.err, "");
}

TEST_F(VlorkRun, ABadCommandLineIsOneLineAndExitCode2) {
    // The shell gets the whole command as one argument, which Linux limits to 128 KiB; 100000
    // characters stay below that. The message keeps 80 characters of the option, the two dashes
    // and 78 letters, followed by the ellipsis.
    const std::string longOption = "--" + std::string(100000, 'x');
    const std::string shortenedOption = "unknown option '--" + std::string(78, 'x') + "\u2026' (see --help)";
    // The table holds bare pointers, so the long option and its message are named strings that
    // live as long as the table does.
    struct Case {
        const char* args;
        const char* error;
    };
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit number, so the value one above
    // it is the smallest that must be called out of range. A number with a sign or a fraction gets
    // a different message from one that is too large.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus' (see --help)"},
        {"stray", "unexpected argument 'stray' (see --help)"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames: 'ten' is not a whole number of 0 or more"},
        {"--frames=-1", "--frames: '-1' is not a whole number of 0 or more"},
        {"--frames 18446744073709551616",
         "--frames: '18446744073709551616' is out of range (the largest is 18446744073709551615)"},
        {"--seed 1.5", "--seed: '1.5' is not a whole number of 0 or more"},
        {"--seed=99999999999999999999999",
         "--seed: '99999999999999999999999' is out of range (the largest is 18446744073709551615)"},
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
        // A long argument is shown shortened, once.
        {longOption.c_str(), shortenedOption.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Started without the helper that adds --headless and a data directory, so the arguments
        // of the row are the whole command line.
        Outcome r = vlork(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, std::string("vlork: ") + c.error + "\n");
        EXPECT_EQ(lineCount(r.err), 1);
    }
}

TEST_F(VlorkRun, AnOutputThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    // A directory is a path that exists and still cannot be opened for writing, unlike the other
    // rows, whose parent directory is missing.
    fs::create_directories(file("aDir"));
    struct Case {
        const char* args;
        const char* error;
    };
    const Case cases[] = {
        {"--report no/such/dir/r.json", "--report: cannot write no/such/dir/r.json: No such file or directory"},
        {"--trace no/such/dir/t.jsonl", "--trace: cannot write no/such/dir/t.jsonl: No such file or directory"},
        {"--screenshot 3:no/such/dir/s.png", "--screenshot: cannot write no/such/dir/s.png: No such file or directory"},
        {"--screenshot 3:aDir", "--screenshot: cannot write aDir: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = headless(std::string("--frames 5 ") + c.args);
        EXPECT_EQ(r.code, 2);
        // One line and no more: the screenshot of frame 3 is refused at the start, not when its
        // frame comes.
        EXPECT_EQ(r.err, std::string("vlork: ") + c.error + "\n");
    }
}

// A full disk shows only when the file is written out at the end: the run's errors are
// still said, then the failure, and the exit code says the output is lost.
TEST_F(VlorkRun, AReportOrTraceLostAtTheEndIsSaidAfterTheRunsErrors) {
    write("in.txt", "2 click nowhere\n");
    for (const char* flag : {"--report", "--trace"}) {
        SCOPED_TRACE(flag);
        // /dev/full can be opened like any file but fails each write for lack of space, so the
        // check at the start passes and the loss shows when the output is written.
        Outcome r = headless(std::string("--frames 3 --input in.txt ") + flag + " /dev/full");
        // The failed click alone would give 3; the lost output takes precedence and gives 2.
        EXPECT_EQ(r.code, 2);
        const std::vector<std::string> said = {
            "vlork: in.txt:1: frame 2: click nowhere: nothing named 'nowhere'",
            std::string("vlork: ") + flag + ": cannot write /dev/full: No space left on device"};
        EXPECT_EQ(lastLines(r.err, 2), said);
    }
}

TEST_F(VlorkRun, TheWindowRunsTheSameWayOnTheDummyDriver) {
    // No --headless: a window on SDL's dummy video driver, on the real clock.
    write("in.txt", "2 key-down 68\n3 key-up 68\n");
    // The child process inherits these through the shell. They stay set in the test process
    // afterwards, so a later test run in the same process starts the game with them too.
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
    // Keys come in the README's order, in the nested objects too.
    nlohmann::ordered_json ordered = orderedJson("r.json");
    EXPECT_EQ(keysOf(ordered), (std::vector<std::string>{"frames", "errors", "controls", "screen", "level", "hero",
                                                         "totals", "checkpoints", "build", "blocks", "critters",
                                                         "levelStates"}));
    EXPECT_EQ(keysOf(ordered["level"]), (std::vector<std::string>{"number", "ended", "won", "frameTime"}));
    EXPECT_EQ(keysOf(ordered["hero"]), (std::vector<std::string>{"x", "y", "hp", "state"}));
    EXPECT_EQ(keysOf(ordered["totals"]),
              (std::vector<std::string>{"score", "levelScore", "gems", "levelGems", "crittersDefeated"}));
    EXPECT_EQ(keysOf(ordered["checkpoints"][0]), (std::vector<std::string>{"kind", "x", "y"}));
    EXPECT_EQ(keysOf(ordered["controls"][0]), (std::vector<std::string>{"path", "x", "y", "width", "height"}));
    nlohmann::json report = json("r.json");
    ASSERT_TRUE(report["level"].is_object()) << report.dump();
    EXPECT_EQ(report["level"]["number"], 1);
    EXPECT_EQ(report["level"]["frameTime"], 79);  // the level starts on the first frame
    ASSERT_TRUE(report["hero"].is_object());
    EXPECT_NEAR(report["hero"]["x"].get<double>(), 510, 2) << "the hero stands where the level starts it";
    EXPECT_EQ(report["totals"]["gems"], 7);
    // Each row is kind, x and y in the order of the report. The kinds are written as doubles here,
    // which the JSON library compares by value with the report's integers.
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
    // With --level the first line of the trace, frame 1, already shows the level, with no logo or
    // menu before it.
    std::getline(trace, first);
    auto line = nlohmann::ordered_json::parse(first);
    EXPECT_EQ(line["screen"], "level");
    EXPECT_EQ(keysOf(line), (std::vector<std::string>{"frame", "screen", "hero", "sounds", "music", "blocks", "parts", "critters",
                                         "effects"}));
    EXPECT_EQ(keysOf(line["hero"]), (std::vector<std::string>{"x", "y", "hp", "state"}));
    EXPECT_EQ(readPng(file("l1.png")).width, 1024);
}

TEST_F(VlorkRun, TheHeroStandsOnTheTerrainAtTheStartOfLevelOne) {
    Outcome r = headless("--level 1 --frames 80 --report r.json");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = json("r.json");
    EXPECT_EQ(report["screen"], "level");
    EXPECT_EQ(report["level"]["ended"], false);
    // After 80 frames the hero has to be between 394 and 454, so a small change of the ground or
    // of his resting height is tolerated.
    EXPECT_NEAR(report["hero"]["y"].get<double>(), 424, 30);
    EXPECT_EQ(report["hero"]["state"], "normal");
}

// From a fresh data directory through the menus into level 1 and back, by clicks on the
// named controls.
TEST_F(VlorkRun, TheMenusLeadIntoLevelOneAndItsHudLeadsBack) {
    // The main screen comes at 120, so the click at 126 finds its button. Level 2 is still in
    // state 2: the click at 128 lands without an error but the map stays. Level 1 opens at 130 and
    // is on screen at 150. The reset at 170 stays within the level, so it adds no screen change,
    // and the close at 190 brings back the map.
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
    // Each of the 25 selectors once: its badge is pressed with it.
    std::vector<std::string> paths;
    for (const auto& c : report["controls"]) paths.push_back(c["path"]);
    std::vector<std::string> selectors;
    for (int n = 1; n <= 25; ++n) selectors.push_back("levelMapScreen/levelsCont/level" + std::to_string(n));
    // Comparing the full lists also fixes the order of the selectors and shows that the map
    // reports no other control.
    EXPECT_EQ(paths, selectors);
    // In fresh progress the first level has state 1 and the other 24 have state 2.
    std::vector<int> fresh(25, 2);
    fresh[0] = 1;
    EXPECT_EQ(report["levelStates"], nlohmann::json(fresh));

    // The screen of each frame, each change once.
    std::ifstream trace(file("t.jsonl"));
    std::vector<std::pair<int, std::string>> changes;
    for (std::string line; std::getline(trace, line);) {
        auto j = nlohmann::json::parse(line);
        // A frame is recorded just when its screen differs from the last one recorded, so a screen
        // that is left and entered again appears twice, as the map does here.
        if (changes.empty() || changes.back().second != j["screen"]) changes.emplace_back(j["frame"], j["screen"]);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "logo"}, {120, "main"}, {126, "map"}, {130, "loading"}, {150, "level"}, {190, "map"}};
    EXPECT_EQ(changes, expected);
}

namespace {

// The trace of a run, by frame (index 0 is frame 1).
std::vector<nlohmann::json> traceLines(const fs::path& file) {
    // A line that is not valid JSON throws in the parser and so fails the test, which means that a
    // cut-off trace is not taken for a shorter run.
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The frames in which one of the sounds named was started, with its volume.
std::vector<std::pair<int, double>> playsOf(const std::vector<nlohmann::json>& trace,
                                            const std::set<std::string>& names) {
    // A frame in which two of the named sounds start gives two entries with the same frame number,
    // so the size counts starts and not frames.
    std::vector<std::pair<int, double>> plays;
    for (const auto& line : trace)
        for (const auto& s : line["sounds"])
            if (names.contains(s["name"])) plays.emplace_back(line["frame"], s["volume"]);
    return plays;
}

// The volume of a track in each frame from `from` on, until it no longer plays.
std::vector<double> trackFrom(const std::vector<nlohmann::json>& trace, int from, const std::string& track) {
    // The frame number counts from 1 and the list from 0, hence from - 1. The loop ends at the
    // first frame without the track, so the length of the result is how long the track played on
    // without a break; it is empty if the track is not playing in the first frame.
    std::vector<double> volumes;
    for (std::size_t i = std::size_t(from - 1); i < trace.size() && trace[i]["music"].contains(track); ++i)
        volumes.push_back(trace[i]["music"][track]);
    return volumes;
}

}  // namespace

// From the logo through the main screen, whose music is let fade in fully, into level 1,
// walking and jumping to the win stone, and back to the map: what the trace says was heard.
TEST_F(VlorkRun, TheTraceOfLevelOneFromTheLogoHasItsSoundsAndMusic) {
    // The main screen starts at 120 and its music needs 480 frames to fade in, so the click waits
    // until 605, just after the fade is over. Level 1, chosen at 609, is on screen 20 frames
    // later, at 629. Key 39 walks right from 640 to 860, and key 38 makes the jump at 730.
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
    // The later checks count from these frames. The frame before each change is looked at as well,
    // so a screen that comes early or late stops the test here and not in a puzzling volume check.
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
    // Twelve seconds at 40 frames a second are 480 frames. The size is asserted first because the
    // checks below read up to index 479.
    ASSERT_GT(menu.size(), 480u);
    for (std::size_t i = 1; i < 480; ++i) ASSERT_GE(menu[i], menu[i - 1]) << i;
    // Index 460 has to be below full volume still, which rules out a fade that ends too early;
    // index 479 is the 480th frame, where it must be complete.
    EXPECT_LT(menu[460], 0.1499);
    EXPECT_NEAR(menu[479], 0.15, 1e-9);

    // The level's start trigger: the menu music out, the travels music in, 4 s each.
    EXPECT_EQ(playsOf(trace, {"TravelsMusic"}), (std::vector<std::pair<int, double>>{{LEVEL, 0}}));
    const std::vector<double> menuOut = trackFrom(trace, LEVEL, "MenuMusic");
    EXPECT_NEAR(double(menuOut.size()), 160, 1);
    // The fade-out has to fall in every frame, while the fade-in above may stay level for a frame.
    for (std::size_t i = 1; i < menuOut.size(); ++i) ASSERT_LT(menuOut[i], menuOut[i - 1]) << i;
    const std::vector<double> travels = trackFrom(trace, LEVEL, "TravelsMusic");
    // Four seconds are 160 frames, so index 160, frame 789, has the full 0.15 and index 150 does
    // not have it yet.
    EXPECT_NEAR(travels[160], 0.15, 1e-9);
    EXPECT_LT(travels[150], 0.1499);

    // The hero: the jump at 0.8 of the effect volume, the landings at the effect volume.
    const auto jumps = playsOf(trace, {"VlorkJump1SFX", "VlorkJump2SFX", "VlorkJump3SFX"});
    // Any of three sounds may go with a jump, so they are looked up together and exactly one start
    // is expected, in the very frame in which the key goes down.
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].first, 730);
    // The effect volume is 0.8 and the jump plays at 0.8 of it, which makes 0.64.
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
    // From frame 870 to 1100, both counted, there are 231 frames, so the menu music has to play to
    // the end of the run.
    EXPECT_EQ(menuBack.size(), trace.size() - BACK + 1);
    EXPECT_NEAR(menuBack[160], 0.15, 1e-9);
}

// A press is a finger of its own, put down on a control: a drag away and back and the end
// over the selector choose its level, as a finger would.
TEST_F(VlorkRun, APressedSelectorIsChosenWhenTheFingerEndsOverIt) {
    write("map.txt", "126 click mainScreen/startBtn\n");
    // A first run stops on the map only to learn where the selector is. It wins nothing, so the
    // second run finds the same map in the shared data directory.
    ASSERT_EQ(headless("--frames 130 --input map.txt --report map.json").code, 0);
    const nlohmann::json map = json("map.json");
    double x = 0, y = 0;
    for (const auto& c : map["controls"]) {
        if (c["path"] != "levelMapScreen/levelsCont/level1") continue;
        // Controls are reported by their top left corner and size; the middle is a point the
        // finger surely hits.
        x = c["x"].get<double>() + c["width"].get<double>() / 2;
        y = c["y"].get<double>() + c["height"].get<double>() / 2;
    }
    // x keeps its starting value of 0 when the selector is not in the list, so the second run is
    // not made with made-up coordinates.
    ASSERT_GT(x, 0) << "no level 1 on the map";
    // The press puts down a finger that the touch events then address as 0. It is dragged off at
    // 131, is back over the selector at 132 and ends there at 133, and that end is what chooses
    // the level.
    std::ostringstream script;
    script << "126 click mainScreen/startBtn\n"
              "130 press levelMapScreen/levelsCont/level1\n"
              "131 touch-move 0 900 100\n"
           << "132 touch-move 0 " << x << " " << y << "\n"
           << "133 touch-end 0 " << x << " " << y << "\n";
    write("in.txt", script.str());
    Outcome r = headless("--frames 136 --input in.txt --report r.json");
    ASSERT_EQ(r.code, 0) << r.err;
    // The loading screen lasts 20 frames, so at frame 136, three after the finger ends, it is
    // still there.
    EXPECT_EQ(json("r.json")["screen"], "loading");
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
        // The comparison adds 1 for each frame spent in the level; the sum is checked below
        // against the time in the save.
        levelFrames += frame["screen"] == "level";
        // The hit points are taken from the first frame of the win screen, so this line has to
        // come before the one that sets sawWin.
        if (!sawWin && frame["screen"] == "win") hpAtWin = frame["hero"]["hp"];
        sawWin = sawWin || frame["screen"] == "win";
    }
    EXPECT_TRUE(sawWin) << "the hero reached the win stone";
    std::vector<int> states(25, 2);
    // The win gives level 1 state 3 and moves levels 2 and 3 from state 2 to state 1.
    states[0] = 3, states[1] = states[2] = 1;
    EXPECT_EQ(won["levelStates"], nlohmann::json(states));

    // A new process on the same data directory without any input: what it reports can come only
    // from what the first run saved.
    r = headless("--frames 5 --report again.json");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json again = json("again.json");
    EXPECT_EQ(again["levelStates"], nlohmann::json(states));
    EXPECT_EQ(again["totals"], won["totals"]);

    r = run(tool, "data --raw raw");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // This parser sorts the keys, so the list below is alphabetical. The order of the save itself
    // is checked on the text of the output.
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
    // 30 rows of 8 numbers, more rows than the 25 levels on the map.
    ASSERT_EQ(saved["levelStatsVals"].size(), 240u);
    // Level 1 holds the run the win screen recorded: its frames, no items to leave, half the
    // hit points, no critters, gems or extra score; every other level is stored as never won.
    const auto& v = saved["levelStatsVals"];
    // The conversion cuts off a fraction. An unhurt hero has 500 hit points, so the bonus is 250,
    // and with nothing else to count the last number of the row is 250 as well.
    const int health = int(hpAtWin / 2);
    EXPECT_EQ(health, 250);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + 8),
              (std::vector<int>{1, levelFrames, 0, health, 0, 0, 0, health}));
    EXPECT_EQ(saved["score"], health) << "the totals count the level's best score";
    for (int level = 2; level <= 30; ++level) {
        // Level 2 starts at index 8 and level 30 at 232, so the last row ends at 239, the last of
        // the 240 numbers. A time of -1 marks a level that was never won.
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
    // A directory with nothing saved is no error: the tool prints the bare default and, as it only
    // reads, leaves the directory empty.
    Outcome r = run(tool, "fresh");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"supported\":true}\n");
    EXPECT_TRUE(fs::is_empty(file("fresh"))) << "no key is made";

    fs::create_directories(file("damaged"));
    // Both files are there, so what the tool turns down is the content of progress.dat and not a
    // missing file.
    write("damaged/progress.dat", "VLKS\x01 too short");
    write("damaged/progress.key", std::string(32, 'k'));
    // Code 1 stands for a directory that is missing or holds no valid save, code 2 for a wrong
    // command line, which also prints the usage.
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
        // Nothing goes to stdout on failure, so a script reading it gets no half-finished JSON.
        EXPECT_EQ(r.out, "");
    }
    // The damaged save has to keep its bytes after the failed runs, so that it is not replaced by
    // a fresh one.
    EXPECT_EQ(readFile(file("damaged/progress.dat")), "VLKS\x01 too short");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file("damaged"))) names.push_back(e.path().filename().string());
    // Directory entries come in no fixed order, so they are sorted before the comparison, which
    // also shows that no further file was made.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"progress.dat", "progress.key"}));
}
