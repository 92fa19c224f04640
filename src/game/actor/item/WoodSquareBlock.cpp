/*
 * Configures Block as a wooden square with equal half-extents of 30, its pieces drawn by clips
 * named from WoodSquarePart1MC upwards.
 */
#include "game/actor/item/WoodSquareBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

WoodSquareBlock::WoodSquareBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"WoodSquareBlock", ItemInfo::MATERIAL_TYPE_WOOD, Shape::Box, 30, 30, BlockPartsCoords::WOOD_SQUARE, "WoodSquarePart"}) {}

}  // namespace vlork
