#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"

namespace platform {

struct ShellOptions {
    struct Screenshot {
        std::uint64_t frame;
        std::filesystem::path file;
    };

    bool headless = false;
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    std::optional<std::uint64_t> frames;  // stop after this many; none: until the window closes
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // none: SDL's preference path
    std::optional<std::filesystem::path> inputFile;
    std::vector<Screenshot> screenshots;
    std::optional<std::filesystem::path> reportFile;
    std::optional<std::filesystem::path> traceFile;
    std::optional<int> level;  // start this level at once, as if chosen on the level map
};

struct CommandLine {
    ShellOptions options;
    bool help = false;
    std::string error;  // one line, without the program name
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

// Exit codes of the program.
namespace Exit {
constexpr int OK = 0;
constexpr int FAILURE = 1;     // the platform could not start (no video, no renderer, ...)
constexpr int BAD_INPUT = 2;   // bad command line, unreadable or malformed input script, unwritable output
constexpr int RUN_ERRORS = 3;  // the run finished but recorded errors (listed in the report)
}  // namespace Exit

using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

// Runs the application in a window, or headless on the virtual clock, until the frame limit
// or until the window is closed; returns the exit code.
int runShell(const ShellOptions& options, const ApplicationFactory& makeApplication);

}  // namespace platform
