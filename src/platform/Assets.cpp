/*
 * Keeps a process-wide table from names to factories and runs the factory anew on each request.
 * Unknown names yield null and are remembered, so a repeated request stays quiet.
 */
#include "platform/Assets.h"

#include <algorithm>
#include <cstdio>

namespace platform {

AssetRegistry& AssetRegistry::instance() {
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::add(const std::string& name, AssetFactory factory) {
    factories_[name] = std::move(factory);
    // The counter starts from 0 on first access, so the first registration gives 1 and 0 is left
    // to mean a name never added.
    ++generations_[name];
}

std::uint64_t AssetRegistry::generation(const std::string& name) const {
    auto it = generations_.find(name);
    return it == generations_.end() ? 0 : it->second;
}

bool AssetRegistry::has(const std::string& name) const { return factories_.contains(name); }

std::vector<std::string> AssetRegistry::names() const {
    std::vector<std::string> out;
    // Names come out in sorted order, as the map keeps them.
    for (auto& [name, f] : factories_) out.push_back(name);
    return out;
}

DisplayObjectPtr AssetRegistry::create(const std::string& name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            reported_.push_back(name);
            std::fprintf(stderr, "vlork: no art named \"%s\"\n", name.c_str());
        }
        return nullptr;
    }
    auto obj = it->second();
    return obj;
}

DisplayObjectPtr createAsset(const std::string& name) { return AssetRegistry::instance().create(name); }

}  // namespace platform
