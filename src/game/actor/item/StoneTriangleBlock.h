#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A stone wedge, 80 px wide and 58 px high at size factor 1.
class StoneTriangleBlock final : public Block {
public:
    StoneTriangleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
