#pragma once

#include "game/actor/item/Block.h"

namespace vlork {

// An ice board, 280 x 14 px at size factor 1.
class IceBoard final : public Block {
public:
    IceBoard(platform::ContainerPtr container, platform::MovieClipPtr art, const ItemInfoPtr& info);
};

}  // namespace vlork
