/*
 * Configures Block as an ice circle of radius 30; the half-height is 0 because makeBody ignores it
 * for circles.
 */
#include "game/actor/item/IceCircleBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

IceCircleBlock::IceCircleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"IceCircleBlock", ItemInfo::MATERIAL_TYPE_ICE, Shape::Circle, 30, 0, BlockPartsCoords::ICE_CIRCLE, "IceCirclePart"}) {}

}  // namespace vlork
