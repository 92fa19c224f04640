#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A stone board, 280 x 14 px at size factor 1.
class StoneBoard final : public Block {
public:
    StoneBoard(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
