/*
 * Configures Block as an ice square with half-extents of 30, so a scale of 2 gives sides of 120
 * px.
 */
#include "game/actor/item/IceSquareBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

IceSquareBlock::IceSquareBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"IceSquareBlock", ItemInfo::MATERIAL_TYPE_ICE, Shape::Box, 30, 30, BlockPartsCoords::ICE_SQUARE, "IceSquarePart"}) {}

}  // namespace vlork
