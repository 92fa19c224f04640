#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Graphics.h"

namespace art {

enum class BlockMaterial { Wood, Ice, Stone };
enum class BlockShape { Board, Triangle, Square, Circle };

// One block kind as the game's physics knows it: the outlines of the pieces it breaks into,
// in pixels at size factor 1 about the body's origin, y downward, in part order.
struct BlockArtSpec {
    BlockMaterial material = BlockMaterial::Wood;
    BlockShape shape = BlockShape::Board;
    std::vector<std::vector<platform::Point>> parts;
};

// "WoodBoard", "IceCircle", ...: the stem of the kind's clip names.
std::string blockArtStem(BlockMaterial material, BlockShape shape);

// Registers, for each kind, its block clip ("WoodBoardMC": damage looks in frames 1 to 3, a
// gem child "gemMC" in all but boards) and one part clip per outline ("WoodBoardPart1MC", ...),
// each the block's own drawing cut along its outline. Nothing is drawn until a clip is shown.
void registerBlockArt(const std::vector<BlockArtSpec>& specs);

// The warm, faceted gem that blocks hold and release, centred on `centre`.
void drawGem(platform::Graphics& g, platform::Point centre, double radius);

// The effects of breaking blocks and of splashing: PoofAnimMC, IceGemPoofAnimMC,
// StoneGemPoofAnimMC, WoodGemPoofAnimMC and WaterSplashMC.
void registerBlockEffects();

}  // namespace art
