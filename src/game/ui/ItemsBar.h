#pragma once

#include <memory>
#include <vector>

#include "game/ui/ItemsBarItem.h"
#include "platform/Sprite.h"

namespace vlork {

class VlorkMain;

// The strip at the top of the screen that offers the level's building blocks, in bar order.
class ItemsBar : public platform::Sprite {
public:
    ItemsBar(VlorkMain& main, double x);

    // Appends an item at the end of the bar.
    void addItem(ItemsBarItemPtr item);
    // Takes the item last pressed out of the bar and returns it (null when it is no longer
    // in the bar).
    ItemsBarItemPtr removeCurrentItem();
    int itemsLen() const { return int(items_.size()); }
    void clearItems();
    const std::vector<ItemsBarItemPtr>& items() const { return items_; }
    const ItemsBarItemPtr& currentItem() const { return currentItem_; }

    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool v) { isEnabled_ = v; }

private:
    VlorkMain& main_;
    std::vector<ItemsBarItemPtr> items_;
    ItemsBarItemPtr currentItem_;
    bool isEnabled_ = true;
};

using ItemsBarPtr = std::shared_ptr<ItemsBar>;

}  // namespace vlork
