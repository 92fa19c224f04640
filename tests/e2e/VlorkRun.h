#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace e2e {

std::string readFile(const std::filesystem::path& file);

struct Outcome {
    int code = -1;
    std::string out, err;
};

// Runs the real executable (and the developer tools) in a scratch directory of the test's
// own, as CI and scripts do.
class VlorkRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs vlork in the scratch directory; arguments are not quoted, so keep them plain.
    Outcome vlork(const std::string& args) { return run(bin_, args); }
    // The progress tool, where it is built.
    std::string progressTool() const;
    Outcome run(const std::string& bin, const std::string& args);
    Outcome headless(const std::string& args) { return vlork("--headless --data-dir data " + args); }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& text);
    nlohmann::json json(const std::string& name) { return nlohmann::json::parse(readFile(file(name))); }
    nlohmann::ordered_json orderedJson(const std::string& name) {
        return nlohmann::ordered_json::parse(readFile(file(name)));
    }

    std::string bin_;
    std::filesystem::path dir_;
};

}  // namespace e2e
