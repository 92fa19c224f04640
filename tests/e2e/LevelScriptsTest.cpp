// The input scripts of tests/levels, each replayed once through the executable's own input
// path, as by hand: `vlork --headless --level N --input tests/levels/levelNN-win.txt --report
// r.json`. A winning script must win its level with the hero alive; a losing one must lose
// it the way it says. A script that stops doing so means the level's playability moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/VlorkRun.h"
#include "game/actor/Actor.h"

namespace fs = std::filesystem;

namespace {

// How a script's level ends.
enum class End { WON, FROZEN, FELL, KNOCKED_OUT };

struct LevelScript {
    const char* file;  // in tests/levels, named levelNN-... after its level
    End end;
};

void PrintTo(const LevelScript& s, std::ostream* os) { *os << s.file; }

const std::vector<LevelScript>& scripts() {
    static const std::vector<LevelScript> all = {
        // The stone board placed over the gap.
        {"level02-win.txt", End::WON},
        // A drag let go over the bar, an undo and a reset on the way.
        {"level02-undo-reset-win.txt", End::WON},
        // The board dropped back on the first island, the hero walks into the water.
        {"level02-lose.txt", End::FROZEN},
    };
    return all;
}

fs::path levelsDir() { return fs::path(VLORK_SOURCE_DIR) / "tests" / "levels"; }

int levelOf(const std::string& file) { return std::stoi(file.substr(5, 2)); }

// The frame of the script's `end` line, or -1.
int endFrame(const fs::path& script) {
    std::ifstream in(script);
    int last = -1;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int frame = 0;
        std::string event;
        if (words >> frame >> event && event == "end") last = frame;
    }
    return last;
}

const char* endName(End end) {
    switch (end) {
        case End::WON: return "won";
        case End::FROZEN: return "lost, frozen in the water";
        case End::FELL: return "lost, fallen into the depths";
        case End::KNOCKED_OUT: return "lost, knocked out";
    }
    return "";
}

class LevelScripts : public e2e::VlorkRun, public ::testing::WithParamInterface<LevelScript> {};

}  // namespace

TEST_P(LevelScripts, EndTheirLevelAsTheySay) {
    const LevelScript& s = GetParam();
    const fs::path input = levelsDir() / s.file;
    const int level = levelOf(s.file);
    SCOPED_TRACE(std::string(s.file) + ": " + endName(s.end));
    const e2e::Outcome r =
        headless("--level " + std::to_string(level) + " --input " + input.string() + " --report r.json");
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json report = json("r.json");
    EXPECT_EQ(report["errors"], nlohmann::json::array());
    EXPECT_EQ(report["frames"], endFrame(input)) << "the script's own end stops the run";
    ASSERT_TRUE(report["level"].is_object()) << "still in the level";
    EXPECT_EQ(report["level"]["number"], level);
    EXPECT_EQ(report["level"]["ended"], true);
    EXPECT_EQ(report["level"]["won"], s.end == End::WON);
    const nlohmann::json& hero = report["hero"];
    switch (s.end) {
        case End::WON:
            EXPECT_EQ(report["screen"], "win");
            EXPECT_EQ(hero["state"], "normal");
            EXPECT_GT(hero["hp"].get<double>(), 0);
            break;
        case End::FROZEN: EXPECT_EQ(hero["state"], "frozen"); break;
        case End::FELL: EXPECT_GT(hero["y"].get<double>(), vlork::Actor::MAX_Y_LIMIT); break;
        case End::KNOCKED_OUT: EXPECT_EQ(hero["state"], "knockedOut"); break;
    }
    if (s.end != End::WON) {
        EXPECT_EQ(report["screen"], "lose");
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelScripts, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<LevelScript>& p) {
                             std::string name = fs::path(p.param.file).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every script kept in tests/levels is replayed, and every level from 1 to 25 whose script
// is written has both a winning and a losing one.
TEST(LevelScriptFiles, EachHasItsRowAndEachLevelItsWinAndItsLoss) {
    std::set<std::string> files, rows;
    for (const auto& e : fs::directory_iterator(levelsDir())) files.insert(e.path().filename().string());
    for (const LevelScript& s : scripts()) rows.insert(s.file);
    EXPECT_EQ(files, rows);
    for (const std::string& f : files) {
        EXPECT_EQ(f.rfind("level", 0), 0u) << f;
        const int level = levelOf(f);
        EXPECT_TRUE(level >= 1 && level <= 25) << f;
        char name[32];
        for (const char* kind : {"win", "lose"}) {
            std::snprintf(name, sizeof name, "level%02d-%s.txt", level, kind);
            EXPECT_TRUE(files.count(name)) << f << " without " << name;
        }
    }
}
