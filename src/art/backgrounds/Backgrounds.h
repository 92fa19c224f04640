#pragma once

#include <string>
#include <vector>

namespace art {

// The far layers (drawn for a screen 1024 px wide), the middle layers and the close layers
// of the levels, each sized as the level that shows it needs.
struct BackgroundSize {
    std::string clip;
    int width, height;
};
const std::vector<BackgroundSize>& backgroundSizes();

void registerBackgroundArt();

}  // namespace art
