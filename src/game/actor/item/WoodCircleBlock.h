#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A wooden wheel, 60 px across at size factor 1.
class WoodCircleBlock final : public Block {
public:
    WoodCircleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
