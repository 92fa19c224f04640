#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/MovieClip.h"

namespace art {

// Registers the terrain clips Terrain1MC, Terrain3MC..Terrain5MC, Terrain7MC..Terrain31MC,
// Terrain33MC..Terrain37MC, each drawn from its silhouette, and the water clip WaterAnim1MC.
void registerTerrainArt();

namespace terrain {

// The clip of one terrain piece ("Terrain14"), or null for a name without a silhouette.
std::shared_ptr<platform::MovieClip> makeTerrainClip(const std::string& bodyName);
// The looping water strip, its origin that of the "Water1" outline.
std::shared_ptr<platform::MovieClip> makeWaterClip();

inline constexpr int WATER_FRAMES = 24;

// The hollow of the basin Terrain37 between its rims and above its floor, which its art
// fills with deep water.
const std::vector<platform::Point>& basinHollow();

}  // namespace terrain

}  // namespace art
