#include "game/ui/ItemsBar.h"

#include <algorithm>

namespace vlork {

ItemsBar::ItemsBar(VlorkMain& main, double x) : main_(main) {
    setName("itemsBar");
    setX(x);
}

void ItemsBar::addItem(ItemsBarItemPtr item) {
    if (!item) return;
    items_.push_back(std::move(item));
    items_.back()->setItemNum(int(items_.size()));
}

ItemsBarItemPtr ItemsBar::removeCurrentItem() {
    auto it = std::find(items_.begin(), items_.end(), currentItem_);
    if (!currentItem_ || it == items_.end()) return nullptr;
    items_.erase(it);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setItemNum(int(i) + 1);
    return currentItem_;
}

void ItemsBar::clearItems() { items_.clear(); }

}  // namespace vlork
