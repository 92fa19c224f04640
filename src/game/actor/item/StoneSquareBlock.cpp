/*
 * Configures Block as a stone square; the half-extents of 30 are multiplied by the descriptor's
 * scale, so info must not be null.
 */
#include "game/actor/item/StoneSquareBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

StoneSquareBlock::StoneSquareBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"StoneSquareBlock", ItemInfo::MATERIAL_TYPE_STONE, Shape::Box, 30, 30, BlockPartsCoords::STONE_SQUARE, "StoneSquarePart"}) {}

}  // namespace vlork
