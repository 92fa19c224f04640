#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// An ice cube, 60 px square at size factor 1.
class IceSquareBlock final : public Block {
public:
    IceSquareBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
