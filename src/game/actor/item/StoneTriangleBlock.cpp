/*
 * Configures Block as a stone triangle, whose size comes from makeBody's fixed corners and the
 * scale, not from the two zeros here.
 */
#include "game/actor/item/StoneTriangleBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

StoneTriangleBlock::StoneTriangleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"StoneTriangleBlock", ItemInfo::MATERIAL_TYPE_STONE, Shape::Triangle, 0, 0, BlockPartsCoords::STONE_TRIANGLE, "StoneTrianglePart"}) {}

}  // namespace vlork
