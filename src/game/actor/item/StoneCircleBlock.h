#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A stone ball, 60 px across at size factor 1.
class StoneCircleBlock final : public Block {
public:
    StoneCircleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
