#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

using AssetFactory = std::function<DisplayObjectPtr()>;

// Named art assets: each name has a factory that builds a new display object.
class AssetRegistry {
public:
    static AssetRegistry& instance();
    void add(const std::string& name, AssetFactory factory);
    bool has(const std::string& name) const;
    // Grows each time a factory is added under the name, so that caches of what a factory
    // made can tell a replaced factory from the one they saw.
    std::uint64_t generation(const std::string& name) const;
    std::vector<std::string> names() const;
    // A new object for the name, or null for a name nobody registered (said once on stderr).
    DisplayObjectPtr create(const std::string& name);

private:
    std::map<std::string, AssetFactory> factories_;
    std::map<std::string, std::uint64_t> generations_;
    std::vector<std::string> reported_;
};

DisplayObjectPtr createAsset(const std::string& name);

template <class T>
std::shared_ptr<T> createAssetAs(const std::string& name) {
    return std::dynamic_pointer_cast<T>(createAsset(name));
}

}  // namespace platform
