#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A wooden board, 280 x 16 px at size factor 1.
class WoodBoard final : public Block {
public:
    WoodBoard(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
