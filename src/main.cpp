#include <cstdio>
#include <string>
#include <vector>

#include "game/VlorkApplication.h"
#include "platform/Shell.h"
#include "platform/TestCard.h"

int main(int argc, char** argv) {
    platform::CommandLine cl = platform::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "vlork: %s\n", cl.error.c_str());
        return platform::Exit::BAD_INPUT;
    }
    if (cl.help) {
        std::fputs(platform::usageText(), stdout);
        return platform::Exit::OK;
    }
    // Until the game's own screens lead into the levels, the game runs when a level is asked
    // for, and the test card otherwise.
    const bool game = cl.options.level.has_value();
    return platform::runShell(cl.options, [game]() -> std::unique_ptr<platform::Application> {
        if (game) return std::make_unique<vlork::VlorkApplication>();
        return std::make_unique<platform::TestCard>();
    });
}
