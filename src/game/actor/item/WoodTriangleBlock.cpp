/*
 * Configures Block as a wooden triangle; the zero sizes are placeholders, since all triangle kinds
 * share the corners in makeBody.
 */
#include "game/actor/item/WoodTriangleBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

WoodTriangleBlock::WoodTriangleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"WoodTriangleBlock", ItemInfo::MATERIAL_TYPE_WOOD, Shape::Triangle, 0, 0, BlockPartsCoords::WOOD_TRIANGLE, "WoodTrianglePart"}) {}

}  // namespace vlork
