/*
 * Configures Block as an ice board with half-extents 140 by 7, drawn in pieces named from
 * IceBoardPart1MC upwards.
 */
#include "game/actor/item/IceBoard.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

IceBoard::IceBoard(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"IceBoard", ItemInfo::MATERIAL_TYPE_ICE, Shape::Box, 140, 7, BlockPartsCoords::ICE_BOARD, "IceBoardPart"}) {}

}  // namespace vlork
