#pragma once

#include <memory>

#include "game/actor/item/ItemInfo.h"
#include "platform/MovieClip.h"

namespace vlork {

// One block offered in the items bar: a small picture of its material and shape with its
// size factor written on it, wrapping the block's descriptor.
class ItemsBarItem : public platform::MovieClip {
public:
    explicit ItemsBarItem(ItemInfoPtr info = nullptr);

    const ItemInfoPtr& itemInfo() const { return itemInfo_; }
    void setItemInfo(ItemInfoPtr info) { itemInfo_ = std::move(info); }
    int itemNum() const { return itemNum_; }
    void setItemNum(int n) { itemNum_ = n; }
    double itemScale() const { return itemScale_; }
    void setItemScale(double factor) { itemScale_ = factor; }

private:
    ItemInfoPtr itemInfo_;
    int itemNum_ = 0;
    double itemScale_ = 1;
};

using ItemsBarItemPtr = std::shared_ptr<ItemsBarItem>;

}  // namespace vlork
