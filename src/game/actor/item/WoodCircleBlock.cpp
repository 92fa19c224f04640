/*
 * Configures Block as a wooden circle of radius 30, which a scale of 1.5 turns into 45; the
 * half-height is unused.
 */
#include "game/actor/item/WoodCircleBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

WoodCircleBlock::WoodCircleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"WoodCircleBlock", ItemInfo::MATERIAL_TYPE_WOOD, Shape::Circle, 30, 0, BlockPartsCoords::WOOD_CIRCLE, "WoodCirclePart"}) {}

}  // namespace vlork
