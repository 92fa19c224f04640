#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A wooden cube, 60 px square at size factor 1.
class WoodSquareBlock final : public Block {
public:
    WoodSquareBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
