/*
 * Writes items into an encrypted store on disk, opens it again and checks what survives normal
 * use, damage, a lost key, an interrupted save and a directory that cannot be used. Each test has
 * its own temporary root, and the store lives in a data directory below it. Opening a second store
 * on the same directory stands for the next start of the program. What the store cannot read it
 * renames and keeps, so many checks compare directory listings and raw bytes as well as items.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Amf3.h"
#include "platform/Storage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("vlork-store-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // Named but not created, because making this directory is the store's job.
        dir = root / "data";
    }
    ~StorageTest() override {
        // The calls below report through this code instead of throwing, since an exception leaving
        // a destructor would end the whole run.
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    // Saves a little progress and leaves it on disk.
    void saveSome() {
        EncryptedLocalStore store(dir);
        ASSERT_TRUE(store.isSupported());
        store.setItem("totalGems", Amf3::encode(Amf3::integer(42)));
    }

    fs::path root;
    fs::path dir;
    // The same bytes that saveSome() stores, for comparison after reopening.
    const Bytes gems = Amf3::encode(Amf3::integer(42));
};

TEST_F(StorageTest, ANewInstanceReadsWhatTheLastOneWrote) {
    {
        EncryptedLocalStore store(dir);  // the directory does not exist yet
        ASSERT_TRUE(store.isSupported());
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_EQ(store.getItem("totalGems"), std::nullopt);
        store.setItem("swagArr", Amf3::encode(Amf3Value::Array{0, 1, 0, 1}));
        // Overwritten by the next line; the later value must be the one that is read back.
        store.setItem("totalGems", Amf3::encode(Amf3::integer(7)));
        store.setItem("totalGems", gems);
        // An empty value is still an item: it reads back as zero bytes, whereas a removed item
        // gives nullopt.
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
    // Exactly two files remain, so no temporary file is left behind by the saves.
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"progress.dat", "progress.key"}));
}

TEST_F(StorageTest, TheFileIsSealedWithAFreshNonceAndKeptPrivate) {
    const std::string secret = "plainly-visible-marker";
    EncryptedLocalStore store(dir);
    // The marker is both the name and the value, so finding it in the file would reveal either
    // one.
    store.setItem(secret, Bytes(secret.begin(), secret.end()));
    const Bytes first = readAll(store.file());
    // Saves the same items again. The size stays equal while the bytes differ, because each save
    // is sealed with a new nonce.
    ASSERT_TRUE(store.flush());
    const Bytes second = readAll(store.file());
    EXPECT_EQ(std::search(first.begin(), first.end(), secret.begin(), secret.end()), first.end());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);

    struct stat st {};
    ASSERT_EQ(::stat(store.keyFile().c_str(), &st), 0);
    // The mask leaves the permission bits alone, and 0600 lets just the owner read and write.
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
    flipped[good.size() / 2] ^= 0x01;
    Bytes otherVersion = good;
    otherVersion[4] = 99;
    // A flipped bit, a file cut to 20 bytes, an empty one, a short foreign text, one changed byte
    // near the start, and zeros of the right length must all be treated alike.
    const std::vector<Bytes> damages = {
        flipped,
        Bytes(good.begin(), good.begin() + 20),
        {},
        Bytes{'n', 'o', 't', ' ', 'o', 'u', 'r', 's'},
        otherVersion,
        Bytes(good.size(), 0),
    };
    int n = 0;
    for (const Bytes& damaged : damages) {
        ++n;
        writeAll(file, damaged);
        testing::internal::CaptureStderr();
        EncryptedLocalStore store(dir);
        const std::string err = testing::internal::GetCapturedStderr();
        // Copies from earlier rounds stay in place, so round 3 must find numbers 1 and 2 taken and
        // use progress.dat.damaged-3.
        const fs::path aside = dir / ("progress.dat.damaged-" + std::to_string(n));
        ASSERT_TRUE(store.isSupported()) << n;
        EXPECT_EQ(store.getItem("totalGems"), std::nullopt) << n;
        EXPECT_EQ(readAll(aside), damaged) << n;
        EXPECT_NE(err.find(aside.filename().string()), std::string::npos) << err;
        // One line on stderr for each damaged file, and that line names the copy.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The damaged file has been moved, not copied, so the save below begins a new one and
        // cannot destroy it.
        EXPECT_FALSE(fs::exists(file)) << n;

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
    // Three bytes cannot be a key, since a proper one has 32.
    writeAll(key, {1, 2, 3});
    testing::internal::CaptureStderr();
    {
        EncryptedLocalStore store(dir);
        ASSERT_TRUE(store.isSupported());
        EXPECT_EQ(store.getItem("totalGems"), std::nullopt);
        store.setItem("score", gems);
    }
    testing::internal::GetCapturedStderr();
    // Both files move together: data sealed with the old key cannot be opened with a newly made
    // one, but the pair is kept for recovery by hand.
    EXPECT_EQ(readAll(dir / "progress.key.damaged-1"), (Bytes{1, 2, 3}));
    EXPECT_EQ(readAll(dir / "progress.dat.damaged-1"), sealed);
    EXPECT_EQ(EncryptedLocalStore(dir).getItem("score"), gems);

    // This time the key is missing altogether. The data just saved goes aside as number 2 because
    // number 1 is taken, and there is no old key to keep with it.
    fs::remove(key);
    testing::internal::CaptureStderr();
    EncryptedLocalStore store(dir);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.isSupported());
    EXPECT_EQ(store.getItem("score"), std::nullopt);
    EXPECT_TRUE(fs::exists(dir / "progress.dat.damaged-2"));
}

TEST_F(StorageTest, AWriteCutShortLeavesTheLastProgress) {
    saveSome();
    // A crash mid-save leaves at most a partial temporary file.
    writeAll(dir / "progress.dat.tmp", {0xDE, 0xAD});
    EncryptedLocalStore store(dir);
    EXPECT_EQ(store.getItem("totalGems"), gems);
    // Saving again must also get rid of the stale temporary file, as the listing below shows.
    store.setItem("score", gems);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"progress.dat", "progress.key"}));
    EXPECT_EQ(EncryptedLocalStore(dir).getItem("totalGems"), gems);
}

TEST_F(StorageTest, ItemNamesWithPathCharactersStayInsideTheFile) {
    // The list includes an empty name, the name of the store's own key file, and one with a zero
    // byte inside, whose length of 8 is given so that the string does not end there.
    const std::vector<std::string> names = {"../escape", "../../etc/passwd", "/absolute", "a/b", "", "progress.key",
                                            std::string("nul\0name", 8)};
    {
        EncryptedLocalStore store(dir);
        // Each value is the bytes of its own name, so two names mixed up or cut short would show
        // on reading.
        for (const std::string& name : names) store.setItem(name, Bytes(name.begin(), name.end()));
    }
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"progress.dat", "progress.key"}));
    // Looks one level higher, where a name such as "../escape" would have landed had it been used
    // as a path.
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{"data"}));
    EncryptedLocalStore store(dir);
    for (const std::string& name : names) EXPECT_EQ(store.getItem(name), Bytes(name.begin(), name.end()));
}

TEST_F(StorageTest, AnUnusableDirectoryIsNotSupported) {
    // A plain file stands where a parent directory is needed, so creation fails even for root,
    // whom permissions would not stop.
    writeAll(root / "plain-file", {1});
    testing::internal::CaptureStderr();
    EncryptedLocalStore store(root / "plain-file" / "data");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isSupported());
    EXPECT_NE(err.find("neither loaded nor saved"), std::string::npos);
    // An unsupported store drops the item entirely and does not hold it in memory, so callers must
    // ask isSupported() to know whether anything is kept.
    store.setItem("score", gems);
    EXPECT_EQ(store.getItem("score"), std::nullopt);
    EXPECT_FALSE(store.flush());
}

TEST_F(StorageTest, AReadOnlyDirectoryIsNotSupported) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    saveSome();
    // Existing files can still be reached and read, but none can be created, so the store must
    // refuse although loading alone would work.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStderr();
    EncryptedLocalStore store(dir);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.isSupported());
    // Gives the rights back so that the store can be opened again and the fixture can delete the
    // directory. The refused attempt must have left the earlier progress as it was.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(EncryptedLocalStore(dir).getItem("totalGems"), gems);
}

}  // namespace
