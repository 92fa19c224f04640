/*
 * Configures Block as a stone board with the ice board's half-extents, 140 by 7, but stone's
 * fixture values and sounds.
 */
#include "game/actor/item/StoneBoard.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

StoneBoard::StoneBoard(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"StoneBoard", ItemInfo::MATERIAL_TYPE_STONE, Shape::Box, 140, 7, BlockPartsCoords::STONE_BOARD, "StoneBoardPart"}) {}

}  // namespace vlork
