#pragma once

#include <memory>
#include <vector>

#include "game/ui/ItemsBarItem.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace vlork {

class VlorkMain;

// The strip at the top of the screen that offers the level's building blocks, in bar order.
// A press on an item takes its block (the game object makes it under the finger); the
// arrows at its ends scroll the row by one slot. The row is seen through a window fixed on
// the screen, so the bar can slide in and out while the row stays cut at the same place.
class ItemsBar : public platform::Sprite {
public:
    static constexpr double ITEM_WIDTH = 64;
    static constexpr double ITEM_CONT_VIEW_WIDTH = 343;
    static constexpr double ITEMS_CONT_X = 72, ITEMS_CONT_Y = 17;
    static constexpr double SCROLL_TIME = 0.3;  // seconds
    static constexpr double SLIDE_TIME = 0.5;   // seconds, an item sliding to its new slot
    // The window onto the row, on the screen: from the bar's x at construction plus 20.
    static constexpr double VIEW_LEFT = 20, VIEW_TOP = -100, VIEW_WIDTH = 440, VIEW_HEIGHT = 246;

    ItemsBar(VlorkMain& main, double x);

    // Appends an item at the end of the bar.
    void addItem(ItemsBarItemPtr item);
    // Takes the item last pressed out of the bar and returns it; the later items move up a
    // slot. Null, and nothing changes, when that item is no longer in the bar.
    ItemsBarItemPtr removeCurrentItem();
    int itemsLen() const { return int(items_.size()); }
    void clearItems();
    const std::vector<ItemsBarItemPtr>& items() const { return items_; }
    const ItemsBarItemPtr& currentItem() const { return currentItem_; }
    // 64 px per item.
    double contentWidth() const { return contentWidth_; }
    const platform::SpritePtr& itemsCont() const { return itemsCont_; }

    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool v) { isEnabled_ = v; }

private:
    void addParts(double x);
    void attachHandlers();
    void attachItemHandlers(ItemsBarItem& item);
    // One slot further along the row, or back, as far as the row allows.
    void scrollRight();
    void scrollLeft();
    void scrollTo(double target, platform::TweenPtr& sameDirection);
    bool carrying() const;
    void onPointerOver();
    void onPointerOut();
    void onRelease();
    void onItemPress(ItemsBarItem& item);
    void onItemOut(ItemsBarItem& item);
    void onItemRelease(ItemsBarItem& item);

    VlorkMain& main_;
    platform::DisplayObjectPtr bg_, rim_, scrollLeftBtn_, scrollRightBtn_;
    platform::SpritePtr itemsCont_;
    std::vector<ItemsBarItemPtr> items_;
    ItemsBarItemPtr currentItem_;
    double contentWidth_ = 0;
    bool isEnabled_ = true;
    bool overArrows_ = false;
    platform::TweenPtr scrollRightTween_, scrollLeftTween_;
};

using ItemsBarPtr = std::shared_ptr<ItemsBar>;

}  // namespace vlork
