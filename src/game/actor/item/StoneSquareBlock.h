#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A stone cube, 60 px square at size factor 1.
class StoneSquareBlock final : public Block {
public:
    StoneSquareBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
