/*
 * Exercises EncryptedLocalStore on real files in a directory under the system's temporary path.
 * Most tests write through one instance and judge by opening another or by reading the raw
 * progress.dat and progress.key, so what counts is what reached the disk. The damage tests
 * overwrite those files by hand and check what is set aside and what is reported on stderr. The
 * last two tests fork real processes that save through setItems. Their results are judged by
 * wholeSaveIn, which works because numberedSave derives all five entries from one number.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include "TestFiles.h"
#include "platform/Amf3.h"
#include "platform/Storage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using test_files::Bytes;
using test_files::readAll;
using test_files::writeAll;

// Sorted because directory_iterator gives names in no particular order, and the tests compare the
// result with literal lists. It throws when the directory does not exist, so noneDamaged checks
// for that first.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test its own root, named after the process id and the test, so that test processes
// running at the same time do not share files. dir is named but not created, because making it is
// part of what the store is tested for.
class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("vlork-store-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are reused, so a directory left by an earlier run could bear the same name
        // and bring its files into this test.
        fs::remove_all(root);
        fs::create_directories(root);
        dir = root / "data";
    }
    ~StorageTest() override {
        std::error_code ec;
        // Owner rights are put back on root before the removal, which could not delete entries
        // without them. Both calls take an error_code because an exception leaving a destructor
        // would end the whole test run. Only root itself is treated, so a test that locks a
        // directory below it must unlock it again.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    // Saves a little progress and leaves it on disk.
    void saveSome() {
        // The store is destroyed when this returns, so callers find the files with no instance
        // open on them. A failed ASSERT here leaves only this helper, not the test that called it.
        EncryptedLocalStore store(dir);
        ASSERT_TRUE(store.isSupported());
        store.setItem("totalGems", Amf3::encode(Amf3::integer(42)));
    }

    fs::path root;
    fs::path dir;
    // The same bytes that saveSome stores under totalGems, so tests can compare a reloaded item
    // with it directly.
    const Bytes gems = Amf3::encode(Amf3::integer(42));
};

TEST_F(StorageTest, ANewInstanceReadsWhatTheLastOneWrote) {
    {
        EncryptedLocalStore store(dir);  // the directory does not exist yet
        ASSERT_TRUE(store.isSupported());
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_EQ(store.getItem("totalGems"), std::nullopt);
        store.setItem("swagArr", Amf3::encode(Amf3Value::Array{0, 1, 0, 1}));
        store.setItem("totalGems", Amf3::encode(Amf3::integer(7)));
        // Replaces the 7 stored just before; the reload below must give 42, so the later write has
        // to win on disk as well as in memory.
        store.setItem("totalGems", gems);
        // An empty value is still an item: it reads back as empty bytes, while the removed
        // levelStates reads back as nullopt.
        store.setItem("score", {});
        store.setItem("levelStates", {1, 2, 3});
        store.removeItem("levelStates");
        EXPECT_EQ(store.getItem("totalGems"), gems);
    }
    EncryptedLocalStore again(dir);
    ASSERT_TRUE(again.isSupported());
    EXPECT_EQ(again.getItem("totalGems"), gems);
    EXPECT_EQ(again.getItem("swagArr"), Amf3::encode(Amf3Value::Array{0, 1, 0, 1}));
    EXPECT_EQ(again.getItem("score"), Bytes{});
    EXPECT_EQ(again.getItem("levelStates"), std::nullopt);
    // The exact list also proves that saving leaves no temporary file behind.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"progress.dat", "progress.key"}));
}

TEST_F(StorageTest, TheFileIsSealedWithAFreshNonceAndKeptPrivate) {
    const std::string secret = "plainly-visible-marker";
    EncryptedLocalStore store(dir);
    store.setItem(secret, Bytes(secret.begin(), secret.end()));
    const Bytes first = readAll(store.file());
    // Nothing changed since setItem, so this seals the same content again. Equal sizes with
    // different bytes show that the nonce, and not the content, made the difference.
    ASSERT_TRUE(store.flush());
    const Bytes second = readAll(store.file());
    // std::search returns the end iterator when the marker is absent, so equality here means that
    // neither the item's name nor its value, which are the same text, appears in the file.
    EXPECT_EQ(std::search(first.begin(), first.end(), secret.begin(), secret.end()), first.end());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);

    struct stat st {};
    ASSERT_EQ(::stat(store.keyFile().c_str(), &st), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits before
    // comparing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    ASSERT_EQ(::stat(store.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The key is made once, not per instance.
    const Bytes key = readAll(store.keyFile());
    EncryptedLocalStore again(dir);
    EXPECT_EQ(readAll(again.keyFile()), key);
}

TEST_F(StorageTest, ADamagedFileIsKeptBesideNeverOverwrittenAndTheStoreStartsEmpty) {
    saveSome();
    const fs::path file = dir / "progress.dat";
    const Bytes good = readAll(file);
    Bytes flipped = good;
    // A single changed bit in the middle leaves the length and the start of the file as they were,
    // so the damage can be noticed only by checking the content.
    flipped[good.size() / 2] ^= 0x01;
    Bytes otherVersion = good;
    // All bytes but this one stay good, so a refusal of this copy comes down to byte 4 alone.
    otherVersion[4] = 99;
    const std::vector<Bytes> damages = {
        flipped,
        Bytes(good.begin(), good.begin() + 20),
        {},
        Bytes{'n', 'o', 't', ' ', 'o', 'u', 'r', 's'},
        otherVersion,
        Bytes(good.size(), 0),
    };
    // Counts along with the suffix the store is expected to choose. Each round adds one set-aside
    // copy, so the first round must produce damaged-1 and the sixth damaged-6, without reusing a
    // taken name.
    int n = 0;
    for (const Bytes& damaged : damages) {
        ++n;
        writeAll(file, damaged);
        testing::internal::CaptureStderr();
        // Opening the store is what finds the damage, moves the file and reports it, so only the
        // constructor runs while stderr is captured.
        EncryptedLocalStore store(dir);
        const std::string err = testing::internal::GetCapturedStderr();
        const fs::path aside = dir / ("progress.dat.damaged-" + std::to_string(n));
        ASSERT_TRUE(store.isSupported()) << n;
        EXPECT_EQ(store.getItem("totalGems"), std::nullopt) << n;
        EXPECT_EQ(readAll(aside), damaged) << n;
        EXPECT_NE(err.find(aside.filename().string()), std::string::npos) << err;
        // One newline means one line of report for one damaged file.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The damaged file is moved, not copied, so progress.dat is missing until the next save
        // makes a new one.
        EXPECT_FALSE(fs::exists(file)) << n;

        // This save writes a new progress.dat, and the copy set aside must not change with it. The
        // next round then overwrites the new file with its own damage.
        store.setItem("score", gems);
        EXPECT_EQ(readAll(aside), damaged) << n;
        EXPECT_EQ(EncryptedLocalStore(dir).getItem("score"), gems) << n;
    }
    // Every damaged copy is still there, each under its own name.
    EXPECT_EQ(namesIn(dir).size(), 2 + damages.size());
}

TEST_F(StorageTest, ALostOrDamagedKeyPutsTheStoreAsideWithIt) {
    saveSome();
    const fs::path key = dir / "progress.key";
    const Bytes sealed = readAll(dir / "progress.dat");
    // A sound key file holds 32 bytes, so three bytes cannot be a key. The data file itself is
    // untouched here, but without its key it can no longer be opened, which is why both are
    // expected to be set aside.
    writeAll(key, {1, 2, 3});
    testing::internal::CaptureStderr();
    {
        EncryptedLocalStore store(dir);
        ASSERT_TRUE(store.isSupported());
        EXPECT_EQ(store.getItem("totalGems"), std::nullopt);
        // Saved under a newly made key; reading it back below through another instance shows that
        // the new key and the new data file belong together.
        store.setItem("score", gems);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readAll(dir / "progress.key.damaged-1"), (Bytes{1, 2, 3}));
    EXPECT_EQ(readAll(dir / "progress.dat.damaged-1"), sealed);
    EXPECT_EQ(EncryptedLocalStore(dir).getItem("score"), gems);

    // This time the key is gone and not just damaged, so there is no key file to set aside. The
    // data file goes to damaged-2, because damaged-1 is taken by the first half of the test.
    fs::remove(key);
    testing::internal::CaptureStderr();
    EncryptedLocalStore store(dir);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.isSupported());
    EXPECT_EQ(store.getItem("score"), std::nullopt);
    EXPECT_TRUE(fs::exists(dir / "progress.dat.damaged-2"));
}

TEST_F(StorageTest, TemporariesLeftByAKillNeverBlockSavingAndOldOnesAreCleared) {
    fs::create_directories(dir);
    const fs::path outside = root / "outside";
    writeAll(outside, {7, 7});
    // The names earlier games wrote to, taken by a directory and a link; a temporary of a
    // write cut short an hour ago and one of a write that may still be going on.
    fs::create_directory(dir / "progress.dat.tmp");
    // A directory with something in it can be neither replaced by a rename nor removed by a plain
    // unlink, so a store that needed this exact name could not save.
    writeAll(dir / "progress.dat.tmp" / "inside", {1});
    // A store that opened this name for writing would follow the link and change the file outside
    // its directory; the check on outside below would show it.
    fs::create_symlink(outside, dir / "progress.key.tmp");
    writeAll(dir / "progress.dat.tmp-AbCdEf", {0xDE, 0xAD});
    // The age is what tells the two leftovers apart: this one is an hour old and must be cleared,
    // while the key temporary written next has the present time and must survive, since another
    // process could still be writing it.
    fs::last_write_time(dir / "progress.dat.tmp-AbCdEf", fs::file_time_type::clock::now() - std::chrono::hours(1));
    writeAll(dir / "progress.key.tmp-GhIjKl", {0xBE, 0xEF});
    {
        EncryptedLocalStore store(dir);  // makes a key past the taken names
        ASSERT_TRUE(store.isSupported());
        EXPECT_TRUE(store.setItems({{"totalGems", gems}, {"score", gems}}));
    }
    // Of the planted names only progress.dat.tmp-AbCdEf is gone. The directory, the link and the
    // recent temporary are left as they were.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"progress.dat", "progress.dat.tmp", "progress.key",
                                                      "progress.key.tmp", "progress.key.tmp-GhIjKl"}));
    EXPECT_EQ(readAll(outside), (Bytes{7, 7}));
    EXPECT_EQ(readAll(dir / "progress.dat.tmp" / "inside"), Bytes{1});
    EncryptedLocalStore again(dir);
    EXPECT_EQ(again.getItem("totalGems"), gems);
    EXPECT_EQ(again.getItem("score"), gems);
}

TEST_F(StorageTest, AKeyReadableByOthersIsMadePrivateAndSaidOnce) {
    saveSome();
    // 0644 adds read rights for group and others to a key that the store had made 0600.
    fs::permissions(dir / "progress.key", fs::perms(0644));
    // The first run finds the open mode, corrects it and says so in one line. The second finds
    // 0600 already and must stay silent, which shows that the correction lasted on disk.
    for (int run = 0; run < 2; ++run) {
        testing::internal::CaptureStderr();
        EncryptedLocalStore store(dir);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getItem("totalGems"), gems) << run;
        struct stat st {};
        ASSERT_EQ(::stat(store.keyFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << run;
        if (run == 0) {
            EXPECT_NE(err.find("progress.key was readable by others"), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

// A look from outside reads what is there and changes nothing, whatever it finds.
TEST_F(StorageTest, AReadOnlyLookChangesNothingAndSaysWhatIsWrong) {
    using Access = EncryptedLocalStore::Access;
    {
        // With write access the store would create the directory; a read-only one must report it
        // as missing and leave it so.
        EncryptedLocalStore missing(dir, Access::READ_ONLY);
        EXPECT_FALSE(missing.isSupported());
        EXPECT_NE(missing.fault().find("does not exist"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir));
    }
    fs::create_directories(dir);
    {
        EncryptedLocalStore empty(dir, Access::READ_ONLY);
        // An existing empty directory counts as a store without items, not as a fault, but saving
        // to it still returns false.
        EXPECT_TRUE(empty.isSupported());
        EXPECT_EQ(empty.fault(), "");
        EXPECT_FALSE(empty.setItems({{"score", gems}}));
        EXPECT_TRUE(namesIn(dir).empty()) << "no key is made";
    }
    saveSome();
    const Bytes sealed = readAll(dir / "progress.dat");
    EXPECT_EQ(EncryptedLocalStore(dir, Access::READ_ONLY).getItem("totalGems"), gems);

    Bytes flipped = sealed;
    // Changes the last byte, where the damage test for writable stores changes one in the middle.
    flipped.back() ^= 0x80;
    const struct {
        const char* what;
        Bytes store;
        std::optional<Bytes> key;  // none: no key file
        const char* fault;
    } cases[] = {
        {"a flipped byte", flipped, std::nullopt, "progress.dat is damaged or was sealed with another key"},
        {"a key of the wrong length", sealed, Bytes(31, 1), "progress.key is damaged"},
        {"no key", sealed, Bytes{}, "progress.dat cannot be read without its key"},
    };
    // The good key is read before the loop, because the cases overwrite or remove the file.
    const Bytes key = readAll(dir / "progress.key");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(dir / "progress.dat", c.store);
        // The key field has three meanings: nullopt writes the good key back, empty bytes remove
        // the key file, and other bytes are written as they are. Both files are set anew in each
        // round, so no case depends on the one before it.
        if (c.key && c.key->empty())
            fs::remove(dir / "progress.key");
        else
            writeAll(dir / "progress.key", c.key.value_or(key));
        const auto names = namesIn(dir);
        EncryptedLocalStore look(dir, Access::READ_ONLY);
        EXPECT_NE(look.fault().find(c.fault), std::string::npos) << look.fault();
        EXPECT_EQ(look.getItem("totalGems"), std::nullopt);
        // Here a writable store would move files to damaged names; the same names and the same
        // bytes show that the look moved and rewrote nothing.
        EXPECT_EQ(namesIn(dir), names);
        EXPECT_EQ(readAll(dir / "progress.dat"), c.store);
    }
}

TEST_F(StorageTest, ItemNamesWithPathCharactersStayInsideTheFile) {
    // The list includes an empty name, the name of the key file and one with a NUL inside. The
    // last needs its length of 8 given, 3 + 1 + 4, because a plain literal would end at the NUL
    // and leave just "nul".
    const std::vector<std::string> names = {"../escape", "../../etc/passwd", "/absolute", "a/b", "", "progress.key",
                                            std::string("nul\0name", 8)};
    {
        EncryptedLocalStore store(dir);
        for (const std::string& name : names) store.setItem(name, Bytes(name.begin(), name.end()));
    }
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"progress.dat", "progress.key"}));
    // Had a name with ".." been used as a path, a new entry could have appeared beside data.
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{"data"}));
    EncryptedLocalStore store(dir);
    for (const std::string& name : names) EXPECT_EQ(store.getItem(name), Bytes(name.begin(), name.end()));
}

TEST_F(StorageTest, AnUnusableDirectoryIsNotSupported) {
    writeAll(root / "plain-file", {1});
    testing::internal::CaptureStderr();
    // The parent is a regular file, so the directory cannot be created whatever rights the user
    // has, and the test holds for root too.
    EncryptedLocalStore store(root / "plain-file" / "data");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isSupported());
    EXPECT_NE(err.find("neither loaded nor saved"), std::string::npos);
    // On an unsupported store an item is dropped and not kept in memory, so getItem gives nullopt
    // right after setItem.
    store.setItem("score", gems);
    EXPECT_EQ(store.getItem("score"), std::nullopt);
    EXPECT_FALSE(store.flush());
}

TEST_F(StorageTest, AReadOnlyDirectoryIsNotSupported) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    saveSome();
    // Reading and entering stay allowed but creating files does not, so the existing save could be
    // read but not replaced. The store must then call itself unsupported.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStderr();
    EncryptedLocalStore store(dir);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isSupported());
    // Needed before the next open, and also for the cleanup, since the fixture restores rights on
    // root but not on dir.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(EncryptedLocalStore(dir).getItem("totalGems"), gems);
}

// ---------------------------------------------------------------- games killed and games side by side

// The five entries of one save, each derived from the save's number, so that a store that
// mixed two saves shows it.
std::map<std::string, Bytes> numberedSave(int n) {
    Amf3Value::Array stats, states;
    for (int i = 0; i < 240; ++i) stats.push_back(Amf3::integer(std::int64_t(n) * 1000 + i));
    for (int i = 0; i < 25; ++i) states.push_back(Amf3::integer(1 + (n + i) % 3));
    // Takes the four lowest bits of n; shifts bind tighter than &, so n = 5 gives 1, 0, 1, 0.
    // These entries and levelStates repeat for other numbers, but totalGems, score and
    // levelStatsVals do not.
    return {{"swagArr", Amf3::encode(Amf3Value::Array{n & 1, n >> 1 & 1, n >> 2 & 1, n >> 3 & 1})},
            {"totalGems", Amf3::encode(Amf3::integer(n))},
            {"score", Amf3::encode(Amf3::integer(std::int64_t(n) * 7))},
            {"levelStatsVals", Amf3::encode(stats)},
            {"levelStates", Amf3::encode(states)}};
}

// The number of the save the store holds whole; 0 when it holds nothing, -1 when it cannot
// be read or mixes saves.
int wholeSaveIn(const fs::path& dir) {
    if (!fs::exists(dir)) return 0;  // a game killed before it made its directory
    EncryptedLocalStore store(dir, EncryptedLocalStore::Access::READ_ONLY);
    // Opened read-only, a damaged store gives a fault and stays in place, so this check does not
    // alter what it examines.
    if (!store.fault().empty()) return -1;
    const auto gemsItem = store.getItem("totalGems");
    const auto n = gemsItem ? Amf3::decode(*gemsItem) : std::nullopt;
    if (!n) {
        // numberedSave(0) serves only for its five keys. A store without a readable totalGems
        // counts as empty only if none of them is present, so a totalGems that is there but cannot
        // be decoded gives -1 as well.
        for (const auto& [key, bytes] : numberedSave(0))
            if (store.getItem(key)) return -1;
        return 0;
    }
    const std::optional<std::int32_t> number = n->wholeNumber();
    // Saves are numbered from 1, which keeps 0 free to mean an empty store.
    if (!number || *number <= 0) return -1;
    for (const auto& [key, bytes] : numberedSave(*number))
        if (store.getItem(key) != bytes) return -1;
    return *number;
}

bool noneDamaged(const fs::path& dir) {
    if (!fs::exists(dir)) return true;
    for (const std::string& name : namesIn(dir))
        if (name.find(".damaged-") != std::string::npos) return false;
    return true;
}

// A game saving numbered progress from `first` on, over and over, writing the number of
// every completed save to `done`, until it is killed.
[[noreturn]] void saveForever(const fs::path& dir, int first, int done) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    EncryptedLocalStore store(dir);
    // The different codes tell which step failed, as the parent prints them. The child leaves
    // through _exit because a normal return would run the fixture's destructor in the forked copy
    // and delete the parent's directory.
    if (!store.isSupported()) ::_exit(3);
    for (int n = first; n < first + 100000; ++n) {
        if (!store.setItems(numberedSave(n))) ::_exit(4);
        // The number goes out only after setItems has returned true, so a number in the pipe means
        // a completed save. A write this small to a pipe is not split, so a kill cannot leave half
        // a number.
        if (::write(done, &n, sizeof n) != sizeof n) ::_exit(5);
    }
    ::_exit(0);
}

TEST_F(StorageTest, AGameKilledAtAnyMomentLeavesTheLastOrTheNewSaveWhole) {
    // The fixed seed repeats the same delays, though the step a kill lands on still depends on
    // scheduling.
    std::mt19937 rng(20240612);
    int trialsWithSaves = 0;
    int held = 0;  // the save the store holds whole
    fs::path data;
    for (int trial = 0; trial < 120; ++trial) {
        // Every tenth trial starts on a fresh directory, so kills land in the key's making too.
        if (trial % 10 == 0) {
            data = root / ("data-" + std::to_string(trial));
            held = 0;
        }
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            // Numbering goes on from what the store holds, so a found number also tells whether
            // the save is from this trial or an earlier one.
            saveForever(data, held + 1, done[1]);
        }
        ::close(done[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 25000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving game stopped by itself with " << WEXITSTATUS(status);
        // Starts from held in case no save completed before the kill. The loop below ends because
        // both write ends are closed by then, the parent's by its close and the child's by its
        // death.
        int last = held, n = 0;
        while (::read(done[0], &n, sizeof n) == sizeof n) last = n;
        ::close(done[0]);
        if (last > held) ++trialsWithSaves;

        // The save under way when the kill came may have completed without saying so.
        const int found = wholeSaveIn(data);
        // If 7 was the last number reported, the store may hold 7, or 8 when the kill came between
        // the save and its report. In a fresh directory with nothing reported, 0 and 1 are
        // allowed. A mixed or unreadable store gives -1 and fails.
        ASSERT_TRUE(found == last || found == last + 1) << "trial " << trial << ": completed " << last
                                                         << ", found " << found;
        ASSERT_TRUE(noneDamaged(data)) << "trial " << trial;
        // Takes what was found and not what was reported, so an unreported save is counted and the
        // next child starts after it.
        held = found;
    }
    // Guards the test itself: if all kills came before a first completed save, the checks above
    // would have shown little.
    EXPECT_GT(trialsWithSaves, 0) << "no kill came after a completed save";
    EncryptedLocalStore after(data);
    EXPECT_EQ(after.getItem("totalGems"), Amf3::encode(Amf3::integer(held)));
}

TEST_F(StorageTest, GamesStartingAndSavingTogetherShareOneKeyAndTheLastSaveWinsWhole) {
    constexpr int GAMES = 8, SAVES = 3;
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path data = root / ("together-" + std::to_string(trial));
        // Kept beside the data directory and not in it, so the exact list of names below stays
        // valid.
        const fs::path errors = root / ("stderr-" + std::to_string(trial));
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> games;
        for (int g = 1; g <= GAMES; ++g) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                // With O_APPEND the messages of the eight processes follow one another and do not
                // overwrite each other. The file must be empty at the end, so one complaint from
                // any game fails the trial.
                const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
                ::dup2(err, STDERR_FILENO);
                // The read blocks while a write end is open. Each child closes its own copy and
                // the parent closes its last, after all forks, so the games are released together
                // and compete for making the directory and the key.
                char go = 0;
                (void)!::read(start[0], &go, 1);  // all start when the pipe closes
                EncryptedLocalStore store(data);
                if (!store.isSupported()) ::_exit(3);
                // Game 5 writes 501, 502 and 503, so the hundreds name the game and the rest the
                // save.
                for (int k = 1; k <= SAVES; ++k)
                    if (!store.setItems(numberedSave(g * 100 + k))) ::_exit(4);
                ::_exit(0);
            }
            games.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (pid_t game : games) {
            int status = 0;
            ASSERT_EQ(::waitpid(game, &status, 0), game);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        EXPECT_EQ(readAll(errors), Bytes{});
        EXPECT_EQ(namesIn(data), (std::vector<std::string>{"progress.dat", "progress.key"}));
        // The last save to complete is some game's last.
        EXPECT_EQ(wholeSaveIn(data) % 100, SAVES);
    }
}

}  // namespace
