#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// An ice ball, 60 px across at size factor 1.
class IceCircleBlock final : public Block {
public:
    IceCircleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
