/*
 * Configures Block as a stone circle: 30 is the radius, and the 0 after it goes unread for this
 * shape.
 */
#include "game/actor/item/StoneCircleBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

StoneCircleBlock::StoneCircleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"StoneCircleBlock", ItemInfo::MATERIAL_TYPE_STONE, Shape::Circle, 30, 0, BlockPartsCoords::STONE_CIRCLE, "StoneCirclePart"}) {}

}  // namespace vlork
