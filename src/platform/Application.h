#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

class Runtime;

// What the shell hands the application from the command line.
struct AppOptions {
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // where progress is kept; the shell has settled it
    bool headless = false;
    std::optional<int> level;  // a level to start at once (for development and tests)
};

// The program that runs on the platform: the game, or the test card until the game exists.
// The shell makes the runtime and its stage first, then the application, and calls `start`
// once before the first frame. From then on the application lives on the runtime's frame
// events; the shell only asks it for the picture's background and for its part of the
// headless report and trace. The application is destroyed before the runtime.
class Application {
public:
    virtual ~Application() = default;

    // Builds the display root on `runtime.stage()` and attaches whatever listeners it needs.
    // The stage is 0 x 0 here: its first RESIZE comes in the first frame.
    virtual void start(Runtime& runtime, const AppOptions& options) = 0;

    // The application's part of the report: an object whose keys follow the shell's own in
    // the order given here (the game's are in README.md).
    virtual nlohmann::ordered_json report() const = 0;

    // The application's part of one trace line, its keys in the order given. By default the
    // report's screen and hero.
    virtual nlohmann::ordered_json trace() const;

    // The colour behind the display tree, 0xRRGGBB.
    virtual std::uint32_t backgroundColour() const { return 0x000000; }
};

}  // namespace platform
