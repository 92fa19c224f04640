#include "game/ui/ItemsBarItem.h"

namespace vlork {

ItemsBarItem::ItemsBarItem(ItemInfoPtr info) : itemInfo_(std::move(info)) {
    if (itemInfo_) itemScale_ = itemInfo_->scale();
}

}  // namespace vlork
