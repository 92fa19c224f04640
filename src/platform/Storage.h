#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An encrypted store of named byte arrays in one file of a data directory (libsodium
// secretbox). The key is made at random for the install and kept in its own file, readable
// by the user only. A damaged store file is kept beside the new one, never overwritten,
// and said once on stderr. Item names are only keys inside the file, never paths.
class EncryptedLocalStore {
public:
    static constexpr const char* FILE_NAME = "progress.dat";
    static constexpr const char* KEY_FILE_NAME = "progress.key";
    using Bytes = std::vector<std::uint8_t>;

    // A game reads and writes; a look from outside (a developer tool) only reads: it makes
    // no directory and no key, moves nothing aside and says nothing on stderr, but keeps
    // the reason the store could not be read in fault().
    enum class Access { READ_WRITE, READ_ONLY };

    // Creates the directory if it is missing (READ_WRITE).
    explicit EncryptedLocalStore(std::filesystem::path dir, Access access = Access::READ_WRITE);
    ~EncryptedLocalStore();

    // False when the directory cannot be used; the game then neither loads nor saves.
    bool isSupported() const { return supported_; }
    // READ_ONLY: why the file could not be read, or empty.
    const std::string& fault() const { return fault_; }
    std::optional<Bytes> getItem(const std::string& key) const;
    void setItem(const std::string& key, const Bytes& bytes);
    // Sets every item given, then writes the file once, so that what is saved together is
    // read back together or not at all. False when the file could not be written.
    bool setItems(const std::map<std::string, Bytes>& items);
    void removeItem(const std::string& key);
    // Writes the store to disk at once (setItem and removeItem also do). The write is
    // atomic: a crash leaves either the old file or the new one.
    bool flush();
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& keyFile() const { return keyFile_; }

private:
    bool open();
    bool load();
    bool loadKey(bool create);
    // READ_WRITE: says it on stderr; READ_ONLY: keeps it as the fault.
    void complain(const std::string& text);
    bool writable() const { return supported_ && access_ == Access::READ_WRITE; }

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::filesystem::path keyFile_;
    Access access_;
    std::map<std::string, Bytes> items_;
    Bytes key_;
    std::string fault_;
    bool supported_ = false;
    bool reportedWriteFailure_ = false;
};

}  // namespace platform
