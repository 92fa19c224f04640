#pragma once

#include <memory>
#include <string>

#include "game/actor/item/ItemInfo.h"
#include "platform/Geometry.h"
#include "platform/MovieClip.h"

namespace vlork {

// One block offered in the items bar: a small picture of its material and shape with its
// size factor written on it, wrapping the block's descriptor. Its frames are those of its
// art `ItemMC`, one per block kind; its name is "item" and its number in the bar, so that
// each slot has a display path of its own.
class ItemsBarItem : public platform::MovieClip {
public:
    static constexpr int NUM_FRAMES = 12;
    static const platform::ColorTransform OVER_TINT;
    static const platform::ColorTransform PRESSED_TINT;

    explicit ItemsBarItem(ItemInfoPtr info = nullptr);

    // The frame that shows a descriptor's kind; 0 for a material or shape it does not know.
    static int frameOf(const ItemInfo& info);
    // The shortest decimal form of a size factor: "1", "1.4", "0.5".
    static std::string scaleText(double factor);

    const ItemInfoPtr& itemInfo() const { return itemInfo_; }
    void setItemInfo(ItemInfoPtr info) { itemInfo_ = std::move(info); }
    int itemNum() const { return itemNum_; }
    void setItemNum(int n);
    double itemScale() const { return itemScale_; }
    // Sets the factor and the text written on the item.
    void setItemScale(double factor);
    std::string itemScaleText() const;

    void mouseOverHandler() { setColorTransform(OVER_TINT); }
    void mouseDownHandler() { setColorTransform(PRESSED_TINT); }
    void mouseOutHandler() { setColorTransform({}); }
    void mouseUpHandler() { setColorTransform(OVER_TINT); }

private:
    ItemInfoPtr itemInfo_;
    int itemNum_ = 0;
    double itemScale_ = 1;
    std::shared_ptr<platform::MovieClip> art_;
};

using ItemsBarItemPtr = std::shared_ptr<ItemsBarItem>;

}  // namespace vlork
