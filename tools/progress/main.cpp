// vlork-progress DIR [--raw OUTDIR]
//
// Prints the saved progress of a data directory as one JSON object: "supported" (whether the
// game can keep progress there) and each entry that is stored, as the game wrote it. With
// --raw it also writes each entry's decrypted AMF3 bytes to OUTDIR/<entry name>. It only
// reads: it makes no key and moves nothing aside, whatever it finds. Exit 0; 1 when the
// store cannot be read (one line on stderr says why); 2 for a bad command line.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/VlorkMain.h"
#include "platform/Amf3.h"
#include "platform/Storage.h"

namespace {

namespace fs = std::filesystem;
using platform::Amf3Value;
using Json = nlohmann::ordered_json;

constexpr const char* USAGE = "usage: vlork-progress DIR [--raw OUTDIR]\n";

Json toJson(const Amf3Value& value) {
    struct Visitor {
        Json operator()(const Amf3Value::Undefined&) const { return nullptr; }
        Json operator()(const Amf3Value::Null&) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(std::int32_t i) const { return i; }
        Json operator()(double d) const { return d; }
        Json operator()(const std::string& s) const { return s; }
        Json operator()(const Amf3Value::Array& a) const {
            Json out = Json::array();
            for (const Amf3Value& item : a) out.push_back(toJson(item));
            return out;
        }
    };
    return std::visit(Visitor{}, value.value);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "vlork-progress: %s\n", why.c_str());
    return 1;
}

int usage(const std::string& why) {
    std::fprintf(stderr, "vlork-progress: %s\n%s", why.c_str(), USAGE);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<fs::path> dir, rawDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--raw") {
            if (++i == argc) return usage("--raw needs a directory");
            rawDir = argv[i];
        } else if (arg.starts_with("-")) {
            return usage("unknown option '" + arg + "'");
        } else if (dir) {
            return usage("unexpected argument '" + arg + "'");
        } else {
            dir = arg;
        }
    }
    if (!dir) return usage("no data directory given");

    const platform::EncryptedLocalStore store(*dir, platform::EncryptedLocalStore::Access::READ_ONLY);
    if (!store.fault().empty()) return fail(store.fault());
    Json out = {{"supported", store.isSupported()}};
    int code = 0;
    if (rawDir) {
        std::error_code ec;
        fs::create_directories(*rawDir, ec);
        if (ec) return fail("cannot make " + rawDir->string() + ": " + ec.message());
    }
    for (const char* key : vlork::VlorkMain::PROGRESS_KEYS) {
        const auto bytes = store.getItem(key);
        if (!bytes) continue;
        const auto value = platform::Amf3::decode(*bytes);
        out[key] = value ? toJson(*value) : nullptr;
        if (!value) code = fail(std::string("\"") + key + "\" is not an AMF3 value");
        if (rawDir) {
            const fs::path file = *rawDir / key;
            std::ofstream raw(file, std::ios::binary | std::ios::trunc);
            raw.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
            if (!raw.flush()) return fail("cannot write " + file.string() + ": " + std::strerror(errno));
        }
    }
    std::printf("%s\n", out.dump().c_str());
    return code;
}
