#pragma once

#include <numbers>

class b2World;

namespace vlork {

// Physics constants and the one physics world of the run.
class PhysVals {
public:
    static constexpr double RATIO = 30;  // pixels per metre
    static constexpr double FRAME_RATE = 40;
    static constexpr double GRAVITY = 10;
    static constexpr int CATEGORY_TERRAIN = 1;
    static constexpr int CATEGORY_PLAY_ACTIVE = 2;
    static constexpr int CATEGORY_NON_PLAY = 4;
    static constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;
    static constexpr double DEG_TO_RAD = std::numbers::pi / 180.0;

    static b2World* world();
    static void setWorld(b2World* w);
};

}  // namespace vlork
