/*
 * Gives the level builders one-word names for the terrain and checkpoint classes and for the
 * materials, shapes and gem flag of a block.
 */
#pragma once

// Short names that the level builders share.

#include <cstdint>

#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/item/ItemInfo.h"
#include "game/actor/terrain/TerrainInfo.h"

namespace vlork::level_data {

using T = TerrainInfo;
using C = CheckPoint;

// Materials and shapes are both plain std::int32_t, so their types do not tell them apart.
inline constexpr std::int32_t WOOD = ItemInfo::MATERIAL_TYPE_WOOD;
inline constexpr std::int32_t STONE = ItemInfo::MATERIAL_TYPE_STONE;
inline constexpr std::int32_t ICE = ItemInfo::MATERIAL_TYPE_ICE;
inline constexpr std::int32_t SQUARE = ItemInfo::SHAPE_TYPE_SQUARE;
inline constexpr std::int32_t BOARD = ItemInfo::SHAPE_TYPE_BOARD;
inline constexpr std::int32_t TRIANGLE = ItemInfo::SHAPE_TYPE_TRIANGLE;
inline constexpr std::int32_t CIRCLE = ItemInfo::SHAPE_TYPE_CIRCLE;
inline constexpr bool GEM = true;

}  // namespace vlork::level_data
