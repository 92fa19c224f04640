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

    // Creates the directory if it is missing.
    explicit EncryptedLocalStore(std::filesystem::path dir);
    ~EncryptedLocalStore();

    // False when the directory cannot be used; the game then neither loads nor saves.
    bool isSupported() const { return supported_; }
    std::optional<std::vector<std::uint8_t>> getItem(const std::string& key) const;
    void setItem(const std::string& key, const std::vector<std::uint8_t>& bytes);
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

    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::filesystem::path keyFile_;
    std::map<std::string, std::vector<std::uint8_t>> items_;
    std::vector<std::uint8_t> key_;
    bool supported_ = false;
    bool reportedWriteFailure_ = false;
};

}  // namespace platform
