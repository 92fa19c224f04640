/*
 * Configures Block as a wooden board; its half-height of 8 makes it 2 px thicker than the ice and
 * stone boards.
 */
#include "game/actor/item/WoodBoard.h"

#include "game/pe/BlockPartsCoords.h"

namespace vlork {

WoodBoard::WoodBoard(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info)
    : Block(std::move(container), std::move(art), info,
            {"WoodBoard", ItemInfo::MATERIAL_TYPE_WOOD, Shape::Box, 140, 8, BlockPartsCoords::WOOD_BOARD, "WoodBoardPart"}) {}

}  // namespace vlork
