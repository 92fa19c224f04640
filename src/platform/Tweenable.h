#pragma once

#include <string_view>

namespace platform {

// Anything whose numeric properties can be tweened, addressed by name.
// tweenGet answers false for a property the object does not have.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual bool tweenGet(std::string_view property, double& value) const = 0;
    virtual bool tweenSet(std::string_view property, double value) = 0;
};

}  // namespace platform
