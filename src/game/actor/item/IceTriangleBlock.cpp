/*
 * Configures Block as an ice triangle; both half sizes are 0 because makeBody uses fixed corners
 * and only scales them.
 */
#include "game/actor/item/IceTriangleBlock.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

IceTriangleBlock::IceTriangleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"IceTriangleBlock", ItemInfo::MATERIAL_TYPE_ICE, Shape::Triangle, 0, 0, BlockPartsCoords::ICE_TRIANGLE, "IceTrianglePart"}) {}

}  // namespace vlork
