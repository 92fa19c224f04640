#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// A wooden wedge, 80 px wide and 58 px high at size factor 1.
class WoodTriangleBlock final : public Block {
public:
    WoodTriangleBlock(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
