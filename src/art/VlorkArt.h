#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace art {

// Where the hero's costume draws each of its clips: the clip is drawn scaled by
// HERO_COSTUME_SCALE through the translation (tx, ty) * scale into a bitmap of the rectangle
// (x, y, width, height) * scale, placed at the rectangle's corner in the costume, and the hit
// clip as a whole `costumeY` higher. The art is drawn to fit these numbers: the feet stand at
// HERO_FEET_Y below the costume's origin, on the bottom of the hero's wheel.
struct HeroClipPlacement {
    std::string clip;
    double tx, ty;
    platform::Rectangle rect;
    double costumeY = 0;
};

inline constexpr double HERO_COSTUME_SCALE = 1.05;
inline constexpr double HERO_FEET_Y = 28;

const std::vector<HeroClipPlacement>& heroClipPlacements();
// The point of a clip's own space that lands on (0, HERO_FEET_Y) of the costume.
platform::Point heroFeetInClip(const HeroClipPlacement& p);

// The names of the hero's clothing children, present in every hero clip.
const std::vector<std::string>& heroClothingNames();

void registerVlorkArt();

}  // namespace art
