/*
 * Gives each end-to-end test a scratch directory and runs programs in it through the shell. Output
 * goes to files there, which are read back into the Outcome together with the exit code.
 */
#include "e2e/VlorkRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace e2e {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void VlorkRun::SetUp() {
    // ctest sets VLORK_BIN; a test binary started by hand uses its own build's game.
    const char* bin = std::getenv("VLORK_BIN");
    bin_ = bin ? bin : VLORK_BINARY_DIR "/vlork";
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    // Names of parameterised tests contain a slash, which would otherwise make a nested directory.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps tests running in parallel apart; what an earlier process of the same id
    // left behind is removed.
    dir_ = fs::temp_directory_path() / ("vlork-e2e-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void VlorkRun::TearDown() {
    // A failed test keeps its directory, so its output can be looked at.
    if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
}

std::string VlorkRun::progressTool() const {
    const char* bin = std::getenv("VLORK_PROGRESS_BIN");
    const std::string built = VLORK_BINARY_DIR "/tools/progress/vlork-progress";
    return bin ? bin : fs::exists(built) ? built : "";
}

Outcome VlorkRun::run(const std::string& bin, const std::string& args) {
    std::string cmd = "cd '" + dir_.string() + "' && '" + bin + "' " + args + " >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    Outcome r;
    // A program ended by a signal has no exit code and gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir_ / "out.txt");
    r.err = readFile(dir_ / "err.txt");
    return r;
}

void VlorkRun::write(const std::string& name, const std::string& text) { std::ofstream(file(name)) << text; }

}  // namespace e2e
