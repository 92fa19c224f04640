/*
 * Parses the command line, then reports an error, prints the help or runs the shell.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Shell.h"
#include "game/VlorkApplication.h"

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
    // Passes a factory because the shell makes the runtime and stage before the application.
    return platform::runShell(cl.options, [] { return std::make_unique<vlork::VlorkApplication>(); });
}
