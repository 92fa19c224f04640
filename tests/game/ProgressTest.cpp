// The totals over levels won, lost and left, and the saved progress that carries them, the
// clothing, the level records and the map's states from one run of the game to the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "GameHarness.h"
#include "TestFiles.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/ui/LevelSelector.h"
#include "game/ui/screen/LevelMapScreen.h"
#include "platform/Amf3.h"
#include "platform/Storage.h"

using namespace vlork;
using platform::Amf3Value;
using platform::EncryptedLocalStore;
namespace Amf3 = platform::Amf3;
namespace fs = std::filesystem;

namespace {

using test_files::Bytes;
using Array = Amf3Value::Array;
using test_files::readAll;
using test_files::writeAll;

// Counts occurrences, so a part found twice on one line counts as 2. The search resumes one
// character after each match.
int linesWith(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// What a start-up made of the saved progress.
struct Progress {
    // The initial values are those of a new game, 7 gems included. progressOf and DEFAULTS fill
    // the fields by position, so their order matters.
    std::array<int, 4> swag{0, 0, 0, 0};
    int gems = 7;
    int score = 0;
    std::vector<std::int32_t> records;  // the 240 stored values
    std::vector<int> states;            // the map's, once built

    // Compares all five fields, so a single EXPECT_EQ on two Progress values also catches a change
    // in a field the test was not about.
    bool operator==(const Progress&) const = default;
};

// Eight values per level in level order, so level n starts at index 8 * (n - 1): level 2 holds
// indices 8 to 15. The -1 in second place, where a won level has its frame count, marks a level
// never won.
std::vector<std::int32_t> freshRecords() {
    std::vector<std::int32_t> out;
    for (int n = 1; n <= LevelManager::NUM_LEVEL_STATS; ++n)
        for (int v : {n, -1, 0, 0, 0, 0, 0, 0}) out.push_back(v);
    return out;
}

std::vector<int> freshStates() {
    std::vector<int> states(LevelMapScreen::NUM_LEVELS, LevelSelector::STATE_DISABLED);
    states[0] = LevelSelector::STATE_ENABLED;
    return states;
}

const Progress DEFAULTS{{0, 0, 0, 0}, 7, 0, freshRecords(), freshStates()};

// Each test gets a directory of its own, and several runs of the game can follow one another on
// it. What one run leaves on disk is all that startGame hands to the next.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests running in parallel processes out of each
        // other's files.
        root = fs::temp_directory_path() / ("vlork-progress-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        // Only a path so far: nothing is created here, and a test may point dir elsewhere before
        // it starts a game. Cleanup goes by root and is not affected by that.
        dir = root / "data";
    }
    ~ProgressTest() override {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // One run of the game on the data directory, up to its first frame (the map is built).
    std::unique_ptr<GameHarness> startGame() {
        GameHarness::Options options;
        options.dataDir = dir.string();
        // Held by pointer so that a test can end this run with reset() before it starts the next
        // one on the same directory.
        auto h = std::make_unique<GameHarness>(options);
        h->frame();
        return h;
    }

    // Reads the live values of the running game, not the store. The map has to be built for its
    // states, which startGame's first frame sees to.
    static Progress progressOf(GameHarness& h) {
        VlorkMain& game = h.game();
        return {game.swagArray, game.gemsNumTotal(), game.score(), game.levelManager->levelStatsValues(),
                game.uiManager->levelStates()};
    }

    // Level 1 as if chosen on the map, played: gems found and critters hit for `extra`.
    static void playLevel1(GameHarness& h, int gems, int extra) {
        h.game().uiManager->levelMapScreen->setLastLevelLoaded(1);
        h.game().uiManager->doLevel(1);
        h.frame();
        for (int i = 0; i < gems; ++i) h.game().awardGem();
        h.game().addScore(extra);
    }

    // Won after `frames` frames with a final score of `score`, as the win screen scores and
    // records it (level 1 offers no items and the hero keeps its 500 hit points, worth 250,
    // so the points earned on critters are the rest), then closed.
    static void winLevel1(GameHarness& h, int gems, int score, int frames) {
        // The score must be at least FULL_HEALTH. For 650 the critters bring 650 - 250 = 400; for
        // 300 they bring 50.
        playLevel1(h, gems, score - FULL_HEALTH);
        // playLevel1 has already used up some of the level's time, so only the remainder is run.
        // `frames` must not be less than what has passed.
        h.frames(frames - h.game().levelFrameTime());
        // A failed ASSERT returns from this helper only; the calling test goes on with the level
        // unfinished.
        ASSERT_EQ(h.game().levelFrameTime(), frames);
        h.game().endLevel(true);
        h.game().uiManager->closeWinScreen();
    }
    static constexpr int FULL_HEALTH = 250;

    // The store as a game would write it, entry by entry.
    void writeStore(const std::map<std::string, Bytes>& entries) {
        // Leaves both the store and its key file in dir, where later steps damage them or change
        // their permissions. The store object is gone before the game opens the directory.
        EncryptedLocalStore store(dir);
        ASSERT_TRUE(store.isSupported());
        ASSERT_TRUE(store.setItems(entries));
    }

    fs::path root;
    fs::path dir;
};

}  // namespace

TEST_F(ProgressTest, NothingSavedGivesTheDefaultsAndAWinSavesAllFiveEntries) {
    auto h = startGame();
    EXPECT_EQ(progressOf(*h), DEFAULTS);
    playLevel1(*h, 1, 10);
    h->game().uiManager->leaveLevel();
    EXPECT_FALSE(fs::exists(dir / EncryptedLocalStore::FILE_NAME)) << "only a win saves";

    // Set directly, without a purchase, so the win that follows has a non-default value to save.
    h->game().swagArray = {0, 1, 0, 0};
    winLevel1(*h, 2, 650, 90);
    EncryptedLocalStore store(dir, EncryptedLocalStore::Access::READ_ONLY);
    std::vector<std::int32_t> records = freshRecords();
    // Level, frames, items left, health score, critters, gems, extra score, final score.
    const std::vector<std::int32_t> won = {1, 90, 0, FULL_HEALTH, 0, 2, 650 - FULL_HEALTH, 650};
    // Overwrites the first eight values, level 1's record; the other levels stay as never won.
    std::copy(won.begin(), won.end(), records.begin());
    std::vector<int> states = freshStates();
    // Winning level 1 opens two levels, 2 and 3, not just the next one.
    states[0] = LevelSelector::STATE_COMPLETED, states[1] = states[2] = LevelSelector::STATE_ENABLED;
    // Works for the array and the vectors alike. The comparison is of encoded bytes, so it also
    // fixes that the numbers are stored as AMF3 integers and not as doubles.
    const auto ints = [](const auto& values) {
        Array out;
        for (auto v : values) out.push_back(Amf3::integer(v));
        return Amf3::encode(out);
    };
    EXPECT_EQ(store.getItem("swagArr"), ints(std::array{0, 1, 0, 0}));
    // The 7 gems of a new game plus the 2 of the win. The gem picked up in the level that was left
    // would have made it 10.
    EXPECT_EQ(store.getItem("totalGems"), Amf3::encode(Amf3::integer(9)));
    EXPECT_EQ(store.getItem("score"), Amf3::encode(Amf3::integer(650)));
    EXPECT_EQ(store.getItem("levelStatsVals"), ints(records)) << "never-won records are (n, -1, 0, 0, 0, 0, 0, 0)";
    EXPECT_EQ(store.getItem("levelStates"), ints(states));

    h.reset();
    auto again = startGame();
    EXPECT_EQ(progressOf(*again), (Progress{{0, 1, 0, 0}, 9, 650, records, states}));
}

// The totals count each level's best run, across runs of the game.
TEST_F(ProgressTest, TheTotalsCountEachLevelsBestRunOnlyAndOnlyAWinIsSaved) {
    {
        auto h = startGame();
        winLevel1(*h, 2, 650, 90);
        EXPECT_EQ(h->game().gemsNumTotal(), 9);
        EXPECT_EQ(h->game().score(), 650);
    }
    auto h = startGame();
    const Progress afterFirstWin = progressOf(*h);
    EXPECT_EQ(afterFirstWin.gems, 9);
    EXPECT_EQ(afterFirstWin.score, 650);

    // Fewer gems and a lower score than the first win's 2 and 650, so neither total may move.
    winLevel1(*h, 1, 500, 120);
    EXPECT_EQ(h->game().gemsNumTotal(), 9);
    EXPECT_EQ(h->game().score(), 650);

    playLevel1(*h, 3, 40);
    h->game().endLevel(false);
    h->game().uiManager->leaveLevel();
    EXPECT_EQ(progressOf(*h).gems, 9) << "lost";
    EXPECT_EQ(progressOf(*h).score, 650) << "lost";

    // A purchase between wins, and a level left: neither is saved.
    h->game().consumeGems(4, true);
    h->game().swagArray = {1, 0, 0, 0};
    playLevel1(*h, 2, 20);
    h->game().uiManager->leaveLevel();
    // 9 - 4 = 5: the purchase counts in this run, while the 2 gems picked up in the level that was
    // left do not.
    EXPECT_EQ(progressOf(*h).gems, 5) << "left";
    EXPECT_EQ(progressOf(*h).score, 650) << "left";

    h.reset();
    auto third = startGame();
    // The 4 gems spent are back and the clothing set after the second win is gone, because no win
    // followed to save them.
    EXPECT_EQ(progressOf(*third), afterFirstWin) << "the second win changed no best, and nothing since was saved";
}

TEST_F(ProgressTest, MalformedProgressStartsFromTheDefaultsKeepsTheDamagedFileAndNeverStops) {
    const Array goodStates = [] {
        Array a(25, Amf3::integer(2));
        // Written as plain numbers, so the test holds the stored format itself and would notice a
        // renumbering of the states.
        a[0] = Amf3::integer(3), a[1] = a[2] = Amf3::integer(1);
        return a;
    }();
    Array goodRecords;
    for (int n = 1; n <= 30; ++n)
        for (int v : {n, n == 1 ? 900 : -1, 0, 0, 0, n == 1 ? 4 : 0, 0, n == 1 ? 650 : 0})
            goodRecords.push_back(Amf3::integer(v));
    const std::map<std::string, Bytes> good = {
        {"swagArr", Amf3::encode(Array{0, 1, 0, 1})},
        {"totalGems", Amf3::encode(Amf3::integer(12))},
        {"score", Amf3::encode(Amf3::integer(345))},
        {"levelStatsVals", Amf3::encode(goodRecords)},
        {"levelStates", Amf3::encode(goodStates)},
    };
    // The totals deliberately disagree with the records, where level 1 has 4 gems and 650 points:
    // 12 and 345 must come from their own entries and not be worked out anew.
    Progress saved{{0, 1, 0, 1}, 12, 345, {}, {3, 1, 1}};
    for (const auto& v : goodRecords) saved.records.push_back(*v.wholeNumber());
    saved.states.resize(25, 2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    Array oneBadRecord = goodRecords;
    // Only the first record names a level out of range, yet the case expects all 240 values at
    // their defaults: the entry is taken or refused as a whole.
    oneBadRecord[0] = Amf3::integer(31);

    // What is done to the files after a good store is written. NONE is for the cases whose fault
    // lies in an entry's value or name.
    enum Damage { NONE, TRUNCATED, FLIPPED, OTHER_KEY, SHORT_KEY };
    struct Case {
        const char* what;
        const char* key;   // the entry replaced, or null
        Bytes value;       // its bytes
        Damage damage;     // or what befalls the files
        const char* said;  // part of the one line on stderr
        std::function<void(Progress&)> expect;  // what stays at its default
    };
    // Each of these resets one field, so a bad entry must cost only itself and the other four
    // still load. allDefault is for damage to a file, which loses everything.
    const auto defaultSwag = [](Progress& p) { p.swag = DEFAULTS.swag; };
    const auto defaultGems = [](Progress& p) { p.gems = DEFAULTS.gems; };
    const auto defaultScore = [](Progress& p) { p.score = DEFAULTS.score; };
    const auto defaultRecords = [](Progress& p) { p.records = DEFAULTS.records; };
    const auto defaultStates = [](Progress& p) { p.states = DEFAULTS.states; };
    const auto allDefault = [](Progress& p) { p = DEFAULTS; };
    // Numbers must be whole and fit 32 bits: 2.5 fails the first, 1e20 and -3e9 the second. A
    // states list that is too short is still used as far as it goes, so there level 1 stays
    // completed and the rest are at their defaults.
    const Case cases[] = {
        {"three flags", "swagArr", Amf3::encode(Array{1, 1, 1}), NONE, "\"swagArr\"", defaultSwag},
        {"five flags", "swagArr", Amf3::encode(Array{1, 1, 1, 1, 1}), NONE, "\"swagArr\"", defaultSwag},
        {"a flag of 2", "swagArr", Amf3::encode(Array{0, 2, 0, 0}), NONE, "\"swagArr\"", defaultSwag},
        {"flags as strings", "swagArr", Amf3::encode(Array{"1", "0", "0", "0"}), NONE, "\"swagArr\"", defaultSwag},
        {"flags not a list", "swagArr", Amf3::encode(Amf3::integer(1)), NONE, "\"swagArr\"", defaultSwag},
        {"gems as a string", "totalGems", Amf3::encode("99"), NONE, "\"totalGems\"", defaultGems},
        {"gems NaN", "totalGems", Amf3::encode(nan), NONE, "\"totalGems\"", defaultGems},
        {"gems 1e20", "totalGems", Amf3::encode(1e20), NONE, "\"totalGems\"", defaultGems},
        {"gems 2.5", "totalGems", Amf3::encode(2.5), NONE, "\"totalGems\"", defaultGems},
        {"gems unreadable", "totalGems", Bytes{0x04}, NONE, "\"totalGems\"", defaultGems},
        {"score beyond 32 bits", "score", Amf3::encode(-3e9), NONE, "\"score\"", defaultScore},
        {"score null", "score", Amf3::encode(Amf3Value(Amf3Value::Null{})), NONE, "\"score\"", defaultScore},
        {"records not a list", "levelStatsVals", Amf3::encode("x"), NONE, "\"levelStatsVals\"", defaultRecords},
        {"a record of level 31", "levelStatsVals", Amf3::encode(oneBadRecord), NONE, "damaged record",
         defaultRecords},
        {"states not a list", "levelStates", Amf3::encode(true), NONE, "\"levelStates\"", defaultStates},
        {"the state of one level", "levelStates", Amf3::encode(Array{3}), NONE, "\"levelStates\"",
         [](Progress& p) { p.states = DEFAULTS.states, p.states[0] = LevelSelector::STATE_COMPLETED; }},
        {"an entry of an unknown name", "cheatCode", Amf3::encode(Amf3::integer(1)), NONE, nullptr, nullptr},
        {"a truncated file", nullptr, {}, TRUNCATED, "progress.dat is damaged", allDefault},
        {"a flipped byte", nullptr, {}, FLIPPED, "progress.dat is damaged", allDefault},
        {"another install's key", nullptr, {}, OTHER_KEY, "progress.dat is damaged or was sealed with another key",
         allDefault},
        {"a key of the wrong length", nullptr, {}, SHORT_KEY, "progress.key is damaged", allDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without the key, store and set-aside files of the previous one;
        // otherwise the name ending in .damaged-1 could already be taken.
        fs::remove_all(dir);
        std::map<std::string, Bytes> entries = good;
        // Replaces a good entry, or adds one when the name is unknown; in that case nothing is to
        // be lost or reported.
        if (c.key) entries[c.key] = c.value;
        writeStore(entries);
        const fs::path file = dir / EncryptedLocalStore::FILE_NAME;
        const fs::path key = dir / EncryptedLocalStore::KEY_FILE_NAME;
        // The file expected to be set aside. It is the store in every case but the short key,
        // where the key file itself is at fault.
        fs::path damaged = file;
        Bytes bytes = readAll(file);
        switch (c.damage) {
            case NONE: break;
            case TRUNCATED: bytes.resize(bytes.size() / 2); break;
            case FLIPPED: bytes[bytes.size() / 2] ^= 0x04; break;
            // A key of the right length but with other bytes: the key file passes, opening the
            // store fails, and so the store is what gets set aside.
            case OTHER_KEY: writeAll(key, Bytes(32, 0x5A)); break;
            case SHORT_KEY:
                writeAll(key, Bytes(16, 0x5A));
                damaged = key;
                break;
        }
        if (c.damage == TRUNCATED || c.damage == FLIPPED) writeAll(file, bytes);
        // Read after the damage is done, because the copy set aside must match the damaged bytes
        // and not the good ones.
        const Bytes kept = readAll(damaged);

        // Capturing has to begin before the game starts, since the messages come while it loads.
        testing::internal::CaptureStderr();
        auto h = startGame();
        const std::string err = testing::internal::GetCapturedStderr();
        Progress expected = saved;
        if (c.expect) c.expect(expected);
        EXPECT_EQ(progressOf(*h), expected);
        if (c.said) {
            EXPECT_EQ(linesWith(err, c.said), 1) << err;
        } else {
            // Stricter than it looks: the test directory's own name contains "progress", so a
            // message that merely printed its path would fail too.
            EXPECT_EQ(linesWith(err, "progress"), 0) << err;
        }
        if (c.damage != NONE) {
            EXPECT_EQ(readAll(fs::path(damaged.string() + ".damaged-1")), kept);
            // The next win writes a fresh store beside the damaged one.
            winLevel1(*h, 0, 300, 70);
            EXPECT_EQ(readAll(fs::path(damaged.string() + ".damaged-1")), kept);
            h.reset();
            // 300 and not the 345 of the damaged store: the win counted from the defaults, and
            // what it wrote can be loaded again.
            EXPECT_EQ(progressOf(*startGame()).score, 300);
        }
    }
}

TEST_F(ProgressTest, AKeyReadableByOthersStillLoadsTheProgressAndIsMadePrivate) {
    writeStore({{"totalGems", Amf3::encode(Amf3::integer(21))}});
    fs::permissions(dir / EncryptedLocalStore::KEY_FILE_NAME, fs::perms(0644));
    testing::internal::CaptureStderr();
    auto h = startGame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(h->game().gemsNumTotal(), 21);
    // The loose permissions are reported once and corrected, but they are no reason to refuse the
    // key: the 21 gems still load.
    EXPECT_EQ(linesWith(err, "readable by others"), 1) << err;
    struct stat st {};
    ASSERT_EQ(::stat((dir / EncryptedLocalStore::KEY_FILE_NAME).c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProgressTest, WithoutAUsableDataDirectoryNothingIsLoadedOrSavedAndThatIsSaidOnce) {
    fs::create_directories(root);
    writeAll(root / "plain-file", {1});
    // A directory cannot be made beneath a regular file, whatever rights the user has, so this
    // fails even for root, where a write-protected directory would not.
    dir = root / "plain-file" / "data";
    testing::internal::CaptureStderr();
    auto h = startGame();
    winLevel1(*h, 2, 650, 90);
    // The capture spans both the start and the win, so the failed load and the failed save
    // together may produce only one message.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesWith(err, "neither loaded nor saved"), 1) << err;
    EXPECT_EQ(h->game().gemsNumTotal(), 9) << "the run itself goes on";
}
