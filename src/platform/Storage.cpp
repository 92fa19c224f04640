#include "platform/Storage.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

namespace fs = std::filesystem;
using Bytes = EncryptedLocalStore::Bytes;

constexpr std::uint8_t MAGIC[4] = {'V', 'L', 'K', 'S'};
constexpr std::uint8_t VERSION = 1;
// Magic, version byte and nonce: 4 + 1 + 24 = 33 bytes. The sealed data follows, starting with its
// 16-byte tag, so load does not try to open anything shorter than 49 bytes.
constexpr std::size_t HEADER_SIZE = sizeof(MAGIC) + 1 + crypto_secretbox_NONCEBYTES;
// Far beyond any real progress; a bigger file is not ours.
constexpr std::size_t MAX_FILE_SIZE = std::size_t(64) << 20;
constexpr int MAX_DAMAGED_COPIES = 1000;

// The temporaries of a write and of the directory probe; a kill can leave one behind.
constexpr const char* TEMPORARY_SUFFIX = ".tmp-XXXXXX";
constexpr const char* PROBE_NAME = "progress.probe";
// A write takes milliseconds; a temporary this old was left by a game that died.
constexpr auto STALE_TEMPORARY_AGE = std::chrono::minutes(10);
constexpr const char* NOT_KEPT = "; progress is neither loaded nor saved";

// MISSING is the normal first run and lets a new file be made; UNREADABLE must not, or an existing
// file could be replaced.
enum class ReadResult { OK, MISSING, UNREADABLE };

// Opens a regular file for reading; a directory, a device or a pipe of that name is
// unreadable. Returns the descriptor, or -1 with the result.
int openRegular(const fs::path& path, struct stat& st, ReadResult& result) {
    result = ReadResult::OK;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result = errno == ENOENT ? ReadResult::MISSING : ReadResult::UNREADABLE;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = err;
        result = ReadResult::UNREADABLE;
        return -1;
    }
    return fd;
}

// Reads to the end, or one byte past `maxSize`, which is enough to tell that the file is
// too big; closes the descriptor.
ReadResult readOpen(int fd, std::size_t maxSize, Bytes& out) {
    out.clear();
    std::uint8_t chunk[65536];
    ReadResult result = ReadResult::OK;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = ReadResult::UNREADABLE;
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
        if (out.size() > maxSize) break;
    }
    const int err = errno;
    ::close(fd);
    sodium_memzero(chunk, sizeof chunk);
    errno = err;
    return result;
}

ReadResult readFile(const fs::path& path, std::size_t maxSize, Bytes& out) {
    struct stat st {};
    ReadResult result = ReadResult::OK;
    const int fd = openRegular(path, st, result);
    return fd < 0 ? result : readOpen(fd, maxSize, out);
}

// write may take only part of the data, so the loop goes on from what is done. A result of 0
// counts as failure, or the loop might never end.
bool writeAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new name in a directory survives a power cut only once the directory itself is synced. This is
// best effort: the file is already in place, so errors are ignored.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new file beside `path` under a name no other write uses, even one of another game
// saving at the same moment. Returns the descriptor, or -1.
int makeTemporary(const fs::path& path, std::string& name) {
    name = path.string() + TEMPORARY_SUFFIX;
    return ::mkostemp(name.data(), O_CLOEXEC);
}

enum class WriteResult { WRITTEN, EXISTS, FAILED };

// Writes beside the target and moves it into place, so a crash leaves the old file or
// the new one, never half of one. With `keepExisting`, an existing target wins.
WriteResult writeFileAtomically(const fs::path& path, const Bytes& bytes, mode_t mode, bool keepExisting) {
    std::string tmp;
    const int fd = makeTemporary(path, tmp);
    if (fd < 0) return WriteResult::FAILED;
    const bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    WriteResult result = WriteResult::WRITTEN;
    if (!ok || !closed)
        result = WriteResult::FAILED;
    else if (keepExisting ? ::link(tmp.c_str(), path.c_str()) != 0 : ::rename(tmp.c_str(), path.c_str()) != 0)
        result = keepExisting && errno == EEXIST ? WriteResult::EXISTS : WriteResult::FAILED;
    const int err = errno;
    if (keepExisting || result != WriteResult::WRITTEN) ::unlink(tmp.c_str());
    if (result == WriteResult::WRITTEN) syncDirectory(path.parent_path());
    errno = err;
    return result;
}

// Moves a file we cannot use to the first free "<name>.damaged-N", never replacing one.
bool keepAside(const fs::path& path, const char* why) {
    for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
        const fs::path target = path.string() + ".damaged-" + std::to_string(n);
        bool moved = ::link(path.c_str(), target.c_str()) == 0;
        // Another game starting at the same moment has moved it already.
        if (!moved && errno == ENOENT) return true;
        if (moved && ::unlink(path.c_str()) != 0 && errno != ENOENT) moved = false;
        // Where the file system has no hard links, a rename to a name still free will do.
        std::error_code ec;
        if (!moved && errno != EEXIST && !fs::exists(target, ec))
            moved = ::rename(path.c_str(), target.c_str()) == 0;
        if (moved) {
            syncDirectory(path.parent_path());
            std::fprintf(stderr, "vlork: %s %s; kept as %s, starting without it\n", path.c_str(), why,
                         target.c_str());
            return true;
        }
        if (errno != EEXIST) break;
    }
    std::fprintf(stderr, "vlork: %s %s and cannot be kept aside (%s); progress is neither loaded nor saved\n",
                 path.c_str(), why, std::strerror(errno));
    return false;
}

bool directoryWritable(const fs::path& dir) {
    std::string probe;
    const int fd = makeTemporary(dir / PROBE_NAME, probe);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Removes the temporaries that games killed mid-write left behind. Only old regular files
// go: a fresh one may be another game's write in progress, and anything else of such a
// name is not ours to remove.
void removeStaleTemporaries(const fs::path& dir) {
    const std::string prefixes[] = {std::string(EncryptedLocalStore::FILE_NAME) + ".tmp",
                                    std::string(EncryptedLocalStore::KEY_FILE_NAME) + ".tmp",
                                    std::string(PROBE_NAME) + ".tmp"};
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const auto ours = [&name](const std::string& prefix) { return name.starts_with(prefix); };
        if (std::none_of(std::begin(prefixes), std::end(prefixes), ours)) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - std::chrono::system_clock::from_time_t(st.st_mtime) < STALE_TEMPORARY_AGE) continue;
        ::unlink(entry.path().c_str());
    }
}

// Lowest byte first on any machine: 300 becomes 2C 01 00 00.
void putU32(Bytes& out, std::size_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putBlob(Bytes& out, const std::string_view blob) {
    putU32(out, blob.size());
    out.insert(out.end(), blob.begin(), blob.end());
}

// Writes the item count, then each key and value with its length in front. One item with key "a"
// and a two-byte value takes 4 + (4 + 1) + (4 + 2) = 15 bytes.
Bytes serialize(const std::map<std::string, Bytes>& items) {
    Bytes out;
    putU32(out, items.size());
    for (const auto& [key, value] : items) {
        putBlob(out, key);
        putBlob(out, {reinterpret_cast<const char*>(value.data()), value.size()});
    }
    return out;
}

// A cursor that checks what is left before each read. The views it hands out point into the given
// bytes, which must outlive them.
class Parser {
public:
    explicit Parser(const Bytes& b) : p_(b.data()), end_(b.data() + b.size()) {}
    bool u32(std::uint32_t& v) {
        if (end_ - p_ < 4) return false;
        v = 0;
        for (int shift = 0; shift < 32; shift += 8) v |= std::uint32_t(*p_++) << shift;
        return true;
    }
    bool blob(std::string_view& out) {
        std::uint32_t n = 0;
        // The length is compared with the bytes left rather than added to the pointer, so a huge
        // value cannot move it past the end.
        if (!u32(n) || n > static_cast<std::size_t>(end_ - p_)) return false;
        out = {reinterpret_cast<const char*>(p_), n};
        p_ += n;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Fails on data that is cut short and on bytes left over at the end. On failure items may be
// partly filled, and the caller has to clear it.
bool parse(const Bytes& plain, std::map<std::string, Bytes>& items) {
    Parser in(plain);
    std::uint32_t count = 0;
    if (!in.u32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view key;
        std::string_view value;
        if (!in.blob(key) || !in.blob(value)) return false;
        items[std::string(key)] = Bytes(value.begin(), value.end());
    }
    return in.atEnd();
}

}  // namespace

EncryptedLocalStore::EncryptedLocalStore(std::filesystem::path dir, Access access)
    : dir_(std::move(dir)), file_(dir_ / FILE_NAME), keyFile_(dir_ / KEY_FILE_NAME), access_(access) {
    supported_ = open();
    if (!supported_ || !fault_.empty()) items_.clear();
}

EncryptedLocalStore::~EncryptedLocalStore() {
    if (!key_.empty()) sodium_memzero(key_.data(), key_.size());
}

void EncryptedLocalStore::complain(const std::string& text) {
    if (access_ == Access::READ_ONLY) {
        if (fault_.empty()) fault_ = text;
        return;
    }
    std::fprintf(stderr, "vlork: %s\n", text.c_str());
}

bool EncryptedLocalStore::open() {
    if (sodium_init() < 0) {
        complain(std::string("no encryption available") + NOT_KEPT);
        return false;
    }
    std::error_code ec;
    if (access_ == Access::READ_ONLY) {
        if (!fs::exists(dir_, ec)) {
            complain(dir_.string() + " does not exist");
            return false;
        }
        // The game could not save here; what lies here is not its progress.
        if (!fs::is_directory(dir_, ec) || ::access(dir_.c_str(), W_OK | X_OK) != 0) return false;
        if (loadKey(false)) load();
        return true;
    }
    fs::create_directories(dir_, ec);
    if (ec || !fs::is_directory(dir_, ec) || !directoryWritable(dir_)) {
        complain("cannot use " + dir_.string() + " for saved progress" + NOT_KEPT);
        return false;
    }
    removeStaleTemporaries(dir_);
    return loadKey(true) && load();
}

bool EncryptedLocalStore::loadKey(bool create) {
    struct stat st {};
    ReadResult read = ReadResult::OK;
    Bytes bytes;
    if (const int fd = openRegular(keyFile_, st, read); fd >= 0) {
        // The key is the install's secret: nobody else may read it.
        if ((st.st_mode & 077) && access_ == Access::READ_WRITE) {
            if (::fchmod(fd, 0600) == 0)
                complain(keyFile_.string() + " was readable by others; it is now readable by its owner only");
            else
                complain("cannot make " + keyFile_.string() + " private (" + std::strerror(errno) + ")");
        }
        read = readOpen(fd, crypto_secretbox_KEYBYTES, bytes);
    }
    if (read == ReadResult::UNREADABLE) {
        // Kept as it is: it may only need its permissions back.
        complain("cannot read " + keyFile_.string() + " (" + std::strerror(errno) + ")" + NOT_KEPT);
        return false;
    }
    if (read == ReadResult::OK && bytes.size() == crypto_secretbox_KEYBYTES) {
        key_ = std::move(bytes);
        return true;
    }
    sodium_memzero(bytes.data(), bytes.size());
    if (access_ == Access::READ_ONLY) {
        std::error_code ec;
        if (read == ReadResult::OK)
            complain(keyFile_.string() + " is damaged");
        else if (fs::exists(file_, ec))
            complain(file_.string() + " cannot be read without its key (" + keyFile_.string() + " is missing)");
        return false;
    }
    if (read == ReadResult::OK && !keepAside(keyFile_, "is damaged")) return false;
    if (!create) {
        complain(keyFile_.string() + " went missing while it was read" + NOT_KEPT);
        return false;
    }
    // A store sealed under a lost key fails to open in load() and goes aside there.
    Bytes key(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), key.size());
    const WriteResult written = writeFileAtomically(keyFile_, key, 0600, true);
    if (written == WriteResult::WRITTEN) {
        key_ = std::move(key);
        return true;
    }
    sodium_memzero(key.data(), key.size());
    if (written == WriteResult::EXISTS) return loadKey(false);  // another game made one just now
    complain("cannot write " + keyFile_.string() + " (" + std::strerror(errno) + ")" + NOT_KEPT);
    return false;
}

bool EncryptedLocalStore::load() {
    Bytes box;
    const ReadResult read = readFile(file_, MAX_FILE_SIZE, box);
    if (read == ReadResult::MISSING) return true;
    if (read == ReadResult::UNREADABLE) {
        complain("cannot read " + file_.string() + " (" + std::strerror(errno) + ")" + NOT_KEPT);
        return false;
    }
    const char* fault = nullptr;
    Bytes plain;
    if (box.size() > MAX_FILE_SIZE) {
        fault = "is too big to be saved progress";
    } else if (box.size() < HEADER_SIZE + crypto_secretbox_MACBYTES || std::memcmp(box.data(), MAGIC, sizeof MAGIC)) {
        fault = "is not saved progress";
    } else if (box[sizeof MAGIC] != VERSION) {
        fault = "is of an unknown version";
    } else {
        const std::uint8_t* nonce = box.data() + sizeof MAGIC + 1;
        const std::uint8_t* cipher = nonce + crypto_secretbox_NONCEBYTES;
        const std::size_t cipherSize = box.size() - HEADER_SIZE;
        plain.resize(cipherSize - crypto_secretbox_MACBYTES);
        if (crypto_secretbox_open_easy(plain.data(), cipher, cipherSize, nonce, key_.data()) != 0)
            fault = "is damaged or was sealed with another key";
        else if (!parse(plain, items_))
            fault = "is damaged";
    }
    if (!fault) return true;
    items_.clear();
    if (access_ == Access::READ_ONLY) {
        complain(file_.string() + " " + fault);
        return false;
    }
    return keepAside(file_, fault);
}

std::optional<EncryptedLocalStore::Bytes> EncryptedLocalStore::getItem(const std::string& key) const {
    auto it = items_.find(key);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

void EncryptedLocalStore::setItem(const std::string& key, const Bytes& bytes) { setItems({{key, bytes}}); }

bool EncryptedLocalStore::setItems(const std::map<std::string, Bytes>& items) {
    if (!writable()) return false;
    for (const auto& [key, bytes] : items) items_[key] = bytes;
    return flush();
}

void EncryptedLocalStore::removeItem(const std::string& key) {
    if (!writable()) return;
    if (items_.erase(key)) flush();
}

bool EncryptedLocalStore::flush() {
    if (!writable()) return false;
    const Bytes plain = serialize(items_);
    Bytes box(HEADER_SIZE + crypto_secretbox_MACBYTES + plain.size());
    std::memcpy(box.data(), MAGIC, sizeof MAGIC);
    box[sizeof MAGIC] = VERSION;
    std::uint8_t* nonce = box.data() + sizeof MAGIC + 1;
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce, key_.data());
    if (writeFileAtomically(file_, box, 0600, false) == WriteResult::WRITTEN) return true;
    if (!reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        std::fprintf(stderr, "vlork: cannot save progress to %s (%s)\n", file_.c_str(), std::strerror(errno));
    }
    return false;
}

}  // namespace platform
