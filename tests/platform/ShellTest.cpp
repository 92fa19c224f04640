/*
 * Runs whole headless sessions through runShell and checks the exit code, what the application
 * saw, and which files exist afterwards. Each test builds its options with headless() on a
 * directory from scratchDir(), then passes runShell a factory for the application. The shell owns
 * and destroys that application, so results come back through variables of the test body: Recorder
 * writes into a Seen, and InspectedCard calls back from its destructor.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Runtime.h"
#include "platform/Shell.h"
#include "TestCard.h"

using namespace platform;

namespace {

// Must be called from inside a running test, because current_test_info() is null elsewhere. The
// name depends only on the test and the process, so a second call in the same test returns the
// same path and wipes what the first call's user left there. The process id keeps parallel runs
// apart.
std::filesystem::path scratchDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("vlork-shell-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The data directory is only named here, not created; the first test relies on that when it checks
// that the run made it.
ShellOptions headless(std::uint64_t frames, const std::filesystem::path& dir) {
    ShellOptions o;
    o.headless = true;
    o.frames = frames;
    o.dataDir = dir / "data";
    return o;
}

// What a recording application saw; it outlives the application, which the shell owns.
struct Seen {
    AppOptions options;
    // Starts at -1 so that a measured width of 0 can be told from an application that was never
    // started.
    double widthAtStart = -1;
    std::vector<std::pair<std::uint64_t, double>> resizes;  // frame, stage width
    std::vector<std::int64_t> frameTimes;
};

// Holds a reference to the caller's Seen, which therefore has to be declared before the runShell
// call and outlive it.
class Recorder final : public Application {
public:
    explicit Recorder(Seen& seen) : seen_(seen) {}
    void start(Runtime& runtime, const AppOptions& options) override {
        Runtime* r = &runtime;
        seen_.options = options;
        seen_.widthAtStart = runtime.stage()->stageWidth();
        // The frame number and width are read when the event fires, not when the listener is
        // added, so each entry shows the stage as it was during that frame.
        runtime.stage()->addEventListener(Event::RESIZE, [this, r](Event&) {
            seen_.resizes.push_back({r->frameCount(), r->stage()->stageWidth()});
        });
        runtime.stage()->addEventListener(Event::ENTER_FRAME, [this, r](Event&) { seen_.frameTimes.push_back(r->now()); });
    }
    nlohmann::ordered_json report() const override { return nlohmann::ordered_json::object(); }

private:
    Seen& seen_;
};

// Runs the test card and hands it to `inspect` at the end of the run, before it goes.
class InspectedCard final : public Application {
public:
    explicit InspectedCard(std::function<void(const TestCard&)> inspect) : inspect_(std::move(inspect)) {}
    // The destructor body runs before the members are destroyed, so card_ is still whole when
    // inspect_ reads it. It is the last moment to do so, as the card is gone once runShell
    // returns.
    ~InspectedCard() override { inspect_(card_); }
    void start(Runtime& runtime, const AppOptions& options) override { card_.start(runtime, options); }
    nlohmann::ordered_json report() const override { return card_.report(); }

private:
    TestCard card_;
    std::function<void(const TestCard&)> inspect_;
};

}  // namespace

TEST(Shell, HeadlessFramesFollowTheFirstSizeNoticeEvery25VirtualMs) {
    auto dir = scratchDir();
    ShellOptions o = headless(4, dir);
    o.width = 640;
    o.height = 480;
    o.seed = 77;
    Seen seen;
    EXPECT_EQ(runShell(o, [&] { return std::make_unique<Recorder>(seen); }), Exit::OK);
    // Frame 1 runs at time 0, so four frames end at 75 and not at 100.
    EXPECT_EQ(seen.frameTimes, (std::vector<std::int64_t>{0, 25, 50, 75}));
    // The stage has no size while the application builds; the notice arrives in frame 1.
    EXPECT_EQ(seen.widthAtStart, 0);
    ASSERT_EQ(seen.resizes.size(), 1u);
    EXPECT_EQ(seen.resizes[0], (std::pair<std::uint64_t, double>{1, 640}));
    EXPECT_EQ(seen.options.seed, 77u);
    EXPECT_TRUE(seen.options.headless);
    EXPECT_EQ(seen.options.dataDir, dir / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST(Shell, ScriptedInputReachesTheTestCard) {
    auto dir = scratchDir();
    ShellOptions o = headless(12, dir);
    o.inputFile = dir / "in.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // runShell opens the script. Each line starts with the frame it acts in, and the last one, 10,
    // lies within the 12 frames of the run.
    std::ofstream(*o.inputFile) << "3 key-down 72\n"
                                   "4 key-up 72\n"
                                   "5 click testCard/testBtn\n"
                                   "8 click testCard/testBtn\n"
                                   "10 touch-begin 5 100 120\n";
    // Neither 0 nor 2, so a card that was never inspected cannot pass for one with no clicks.
    int clicks = -1;
    std::string status;
    int code = runShell(o, [&] {
        return std::make_unique<InspectedCard>([&](const TestCard& card) {
            clicks = card.clicks();
            status = card.statusText();
        });
    });
    EXPECT_EQ(code, Exit::OK);
    EXPECT_EQ(clicks, 2);
    // The script's touch id 5 is shown as #0, while the key code and the coordinates come through
    // unchanged.
    EXPECT_EQ(status, "Last key: 72 (H)     Last touch: #0 down at (100, 120)");
}

TEST(Shell, AnOutputThatCannotBeWrittenStopsTheRunBeforeTheApplicationStarts) {
    auto dir = scratchDir();
    std::filesystem::create_directories(dir / "aDir");
    struct Case {
        const char* name;
        std::function<void(ShellOptions&)> set;
    };
    // The first three paths lie in a directory "no" that does not exist; the last is itself an
    // existing directory. The screenshots are due in frame 2 of 3, so the path is the only reason
    // left to refuse them.
    const Case cases[] = {
        {"report", [&](ShellOptions& o) { o.reportFile = dir / "no" / "r.json"; }},
        {"trace", [&](ShellOptions& o) { o.traceFile = dir / "no" / "t.jsonl"; }},
        {"screenshot", [&](ShellOptions& o) { o.screenshots.push_back({2, dir / "no" / "s.png"}); }},
        {"screenshot at a directory", [&](ShellOptions& o) { o.screenshots.push_back({2, dir / "aDir"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellOptions o = headless(3, dir);
        c.set(o);
        // Set inside the factory, so it shows that the application was not even constructed, let
        // alone started.
        bool started = false;
        EXPECT_EQ(runShell(o, [&] { started = true; return std::make_unique<TestCard>(); }), Exit::BAD_INPUT);
        EXPECT_FALSE(started);
    }
}

TEST(Shell, LookingAtAScreenshotPathBeforeTheRunLeavesNoTrace) {
    auto dir = scratchDir();
    std::ofstream(dir / "old.png") << "kept";
    ShellOptions o = headless(2, dir);
    // Frames that never come: the paths are looked at, and nothing is written.
    o.screenshots.push_back({5, dir / "new.png"});
    // One path is new and one already holds a file, since a check that opens paths for writing
    // could go wrong in two ways: by leaving an empty file or by truncating an old one.
    o.screenshots.push_back({5, dir / "old.png"});
    // Frame 5 is never reached in a run of 2, and the missed screenshots turn the result into
    // RUN_ERRORS although the application itself ran.
    EXPECT_EQ(runShell(o, [] { return std::make_unique<TestCard>(); }), Exit::RUN_ERRORS);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.png"));
    std::ifstream old(dir / "old.png");
    std::string text;
    old >> text;
    EXPECT_EQ(text, "kept");
}

// A script that ends is a whole run: headless, it stops at its end unless --frames is given.
TEST(Shell, AHeadlessScriptRunsToItsEndUnlessFramesAreGiven) {
    struct Case {
        std::optional<std::uint64_t> frames;
        std::size_t framesRun;
    };
    // The script ends at frame 30. Without a count the run stops there; 12 cuts it short, and 50
    // carries on for 20 frames after the end.
    for (const Case& c : {Case{std::nullopt, 30}, Case{12, 12}, Case{50, 50}}) {
        SCOPED_TRACE(c.frames ? std::to_string(*c.frames) : "no --frames");
        auto dir = scratchDir();
        ShellOptions o = headless(0, dir);
        o.frames = c.frames;
        o.inputFile = dir / "in.txt";
        std::ofstream(*o.inputFile) << "3 key-down 72\n30 end\n";
        Seen seen;
        EXPECT_EQ(runShell(o, [&] { return std::make_unique<Recorder>(seen); }), Exit::OK);
        EXPECT_EQ(seen.frameTimes.size(), c.framesRun);
    }
    auto dir = scratchDir();
    ShellOptions o = headless(0, dir);
    o.frames.reset();
    o.inputFile = dir / "in.txt";
    // One frame past the script's end at 30. With no frame count the length of the run is known
    // beforehand, so this is refused as bad input before a single frame runs, unlike the unreached
    // screenshots of a run with a given count.
    o.screenshots.push_back({31, dir / "late.png"});
    std::ofstream(*o.inputFile) << "30 end\n";
    Seen seen;
    EXPECT_EQ(runShell(o, [&] { return std::make_unique<Recorder>(seen); }), Exit::BAD_INPUT)
        << "a screenshot after the end would never be taken";
    EXPECT_TRUE(seen.frameTimes.empty());
}
