#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// An ice wedge, 80 px wide and 58 px high at size factor 1.
class IceTriangleBlock final : public Block {
public:
    IceTriangleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
