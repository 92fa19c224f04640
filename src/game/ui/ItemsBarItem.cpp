/*
 * Shows one block descriptor as a frame of the shared item art plus its size factor as text. The
 * constructor sets up the frame count and the poser before it selects a frame, because moving this
 * clip is what moves the art inside it. Missing art is tolerated throughout: the number, factor
 * and descriptor are still kept, only nothing is drawn. Pointer feedback is a colour transform
 * over the whole item.
 */
#include "game/ui/ItemsBarItem.h"

#include <charconv>

#include "platform/Assets.h"
#include "platform/TextField.h"

namespace vlork {

namespace {

// The same multiplier and offset go to all three colour channels, so the item gets lighter or
// darker without a change of hue; alpha is untouched.
platform::ColorTransform tint(double multiplier, double offset) {
    platform::ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = multiplier;
    ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
    return ct;
}

}  // namespace

const platform::ColorTransform ItemsBarItem::OVER_TINT = tint(1, 20);
const platform::ColorTransform ItemsBarItem::PRESSED_TINT = tint(0.8, -20);

ItemsBarItem::ItemsBarItem(ItemInfoPtr info) : itemInfo_(std::move(info)) {
    art_ = std::dynamic_pointer_cast<platform::MovieClip>(platform::createAsset("ItemMC"));
    if (art_) addChild(art_);
    // The item is pressed as a whole, never its picture or its text.
    setMouseChildren(false);
    setTotalFrames(NUM_FRAMES);
    // The poser receives the clip itself, so it captures nothing. The cast holds because it is set
    // only on an ItemsBarItem.
    setPoser([](platform::MovieClip& self, int frame) {
        auto& item = static_cast<ItemsBarItem&>(self);
        if (item.art_) item.art_->gotoAndStop(frame);
    });
    gotoAndStop(1);
    if (!itemInfo_) return;
    gotoAndStop(frameOf(*itemInfo_));
    setItemScale(itemInfo_->scale());
    mouseOutHandler();
}

// Each shape has three consecutive frames, in the order wood, ice, stone. A stone triangle is 4 +
// 2 = 6, and a stone square 10 + 2 = 12, the last of NUM_FRAMES. A new material would shift every
// base.
int ItemsBarItem::frameOf(const ItemInfo& info) {
    int offset = 0, base = 0;
    switch (info.materialType()) {
        case ItemInfo::MATERIAL_TYPE_WOOD: offset = 0; break;
        case ItemInfo::MATERIAL_TYPE_ICE: offset = 1; break;
        case ItemInfo::MATERIAL_TYPE_STONE: offset = 2; break;
        default: return 0;
    }
    switch (info.shapeType()) {
        case ItemInfo::SHAPE_TYPE_CIRCLE: base = 1; break;
        case ItemInfo::SHAPE_TYPE_TRIANGLE: base = 4; break;
        case ItemInfo::SHAPE_TYPE_BOARD: base = 7; break;
        case ItemInfo::SHAPE_TYPE_SQUARE: base = 10; break;
        default: return 0;
    }
    return base + offset;
}

std::string ItemsBarItem::scaleText(double factor) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // independent of the locale; 32 characters are enough for it.
    auto [end, error] = std::to_chars(std::begin(text), std::end(text), factor);
    return error == std::errc{} ? std::string(text, end) : std::string();
}

void ItemsBarItem::setItemNum(int n) {
    itemNum_ = n;
    setName("item" + std::to_string(n));
}

void ItemsBarItem::setItemScale(double factor) {
    itemScale_ = factor;
    if (!art_) return;
    if (auto* tf = dynamic_cast<platform::TextField*>(art_->getChildByName("itemScaleTF").get()))
        tf->setText(scaleText(factor));
}

std::string ItemsBarItem::itemScaleText() const {
    if (!art_) return "";
    auto* tf = dynamic_cast<platform::TextField*>(art_->getChildByName("itemScaleTF").get());
    return tf ? tf->text() : "";
}

}  // namespace vlork
