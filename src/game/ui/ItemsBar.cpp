/*
 * Runs the row of building blocks as a small state machine around one question, whether the game
 * object holds a block on the pointer. A press on an item records it as the current one and asks
 * the game object to create its block; removeCurrentItem later takes that same item out and closes
 * the gap. With a block already held, a press or release on the bar gives it back instead. The
 * item list, the children of itemsCont_ and contentWidth_ describe the same row and have to change
 * together.
 */
#include "game/ui/ItemsBar.h"

#include <algorithm>

#include "game/VlorkMain.h"
#include "platform/Assets.h"
#include "platform/Event.h"

namespace vlork {

using platform::Event;
using platform::MouseEvent;

namespace {

// A part of the bar made from its art; an empty clip where the art is missing (the registry
// says once which name it lacks).
platform::DisplayObjectPtr part(const char* asset, const char* name) {
    platform::DisplayObjectPtr p = platform::createAsset(asset);
    if (!p) p = std::make_shared<platform::MovieClip>();
    p->setName(name);
    return p;
}

}  // namespace

ItemsBar::ItemsBar(VlorkMain& main, double x) : main_(main) {
    setName("itemsBar");
    setX(x);
    addParts(x);
    attachHandlers();
}

void ItemsBar::addParts(double x) {
    if (auto art = platform::createAsset("ItemsBarMC")) addChild(art);
    bg_ = addChild(part("ItemsBarBgMC", "bg"));
    itemsCont_ = std::make_shared<platform::Sprite>();
    itemsCont_->setName("itemsCont");
    itemsCont_->setPosition(ITEMS_CONT_X, ITEMS_CONT_Y);
    // The window is given in screen coordinates from the x at construction, not from the bar's
    // current place: for x = 100 its left edge stays at 120 while the bar moves.
    itemsCont_->setScreenClip(platform::Rectangle{x + VIEW_LEFT, VIEW_TOP, VIEW_WIDTH, VIEW_HEIGHT});
    addChild(itemsCont_);
    rim_ = addChild(part("ItemsBarRim", "rim"));
    rim_->setCacheAsBitmap(true);
    scrollLeftBtn_ = addChild(part("ScrollLeftBTN", "scrollLeftBtn"));
    scrollLeftBtn_->setPosition(18, 12);
    scrollRightBtn_ = addChild(part("ScrollRightBTN", "scrollRightBtn"));
    scrollRightBtn_->setPosition(430, 12);
}

void ItemsBar::attachHandlers() {
    addEventListener(MouseEvent::MOUSE_OVER, [this](Event&) { onPointerOver(); });
    addEventListener(MouseEvent::MOUSE_MOVE, [this](Event&) { onPointerOver(); });
    addEventListener(MouseEvent::ROLL_OUT, [this](Event&) { onPointerOut(); });
    addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { onRelease(); });
    bg_->addEventListener(MouseEvent::CLICK, [this](Event&) {
        if (carrying()) main_.destroyCurrentItemOnMouse();
    });
    scrollRightBtn_->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { scrollRight(); });
    scrollLeftBtn_->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { scrollLeft(); });
    for (auto* arrow : {scrollLeftBtn_.get(), scrollRightBtn_.get()}) {
        arrow->addEventListener(MouseEvent::ROLL_OVER, [this](Event&) {
            main_.showArrowCursor();
            // Read by onRelease, which keeps the arrow cursor when the pointer is let go over a
            // scroll button instead of switching to the open hand.
            overArrows_ = true;
        });
        arrow->addEventListener(MouseEvent::ROLL_OUT, [this](Event&) { overArrows_ = false; });
    }
}

void ItemsBar::attachItemHandlers(ItemsBarItem& item) {
    // The item owns these listeners, so a plain pointer to it cannot outlive it.
    ItemsBarItem* it = &item;
    item.addEventListener(MouseEvent::ROLL_OVER, [this, it](Event&) {
        it->mouseOverHandler();
        main_.showHandCursor();
    });
    item.addEventListener(MouseEvent::ROLL_OUT, [this, it](Event&) { onItemOut(*it); });
    item.addEventListener(MouseEvent::MOUSE_DOWN, [this, it](Event&) { onItemPress(*it); });
    item.addEventListener(MouseEvent::MOUSE_UP, [this, it](Event&) { onItemRelease(*it); });
    item.addEventListener(MouseEvent::CLICK, [this](Event&) {
        if (isEnabled_ && carrying()) main_.destroyCurrentItemOnMouse();
    });
}

// The new count gives both the slot and the number: the third item lands at x = 128 as number 3,
// and contentWidth_ becomes 192. A null item is ignored.
void ItemsBar::addItem(ItemsBarItemPtr item) {
    if (!item) return;
    items_.push_back(item);
    const int count = int(items_.size());
    item->setPosition((count - 1) * ITEM_WIDTH, 0);
    item->setItemNum(count);
    attachItemHandlers(*item);
    itemsCont_->addChild(item);
    contentWidth_ += ITEM_WIDTH;
}

// The item stays in currentItem_ after it leaves the row, which keeps it alive for the caller. A
// second call, or one after clearItems, no longer finds it in the list and returns null.
ItemsBarItemPtr ItemsBar::removeCurrentItem() {
    auto it = std::find(items_.begin(), items_.end(), currentItem_);
    if (!currentItem_ || it == items_.end()) return nullptr;
    const std::size_t index = std::size_t(it - items_.begin());
    itemsCont_->removeChild(currentItem_);
    items_.erase(it);
    contentWidth_ -= ITEM_WIDTH;
    // Straight to the slot, replacing any slide still running: two placements in quick
    // succession must not leave items between slots.
    for (std::size_t i = index; i < items_.size(); ++i) {
        // Numbers count from 1 and slots from 0. When the second of four items goes, the two
        // behind it become numbers 2 and 3 and slide to x = 64 and x = 128.
        items_[i]->setItemNum(int(i) + 1);
        platform::TweenVars slide;
        slide.props = {{"x", double(i) * ITEM_WIDTH}};
        platform::Tweener::to(items_[i], SLIDE_TIME, std::move(slide));
    }
    return currentItem_;
}

void ItemsBar::clearItems() {
    // A scroll still running would carry the empty row away from its place.
    platform::Tweener::killTweensOf(itemsCont_.get());
    itemsCont_->removeChildren();
    itemsCont_->setPosition(ITEMS_CONT_X, ITEMS_CONT_Y);
    items_.clear();
    contentWidth_ = 0;
}

void ItemsBar::scrollRight() {
    // The bound is the x at which the end of the row meets the end of the 343 px view. Five items
    // (320 px) fit, so the row stays at 72; ten items (640 px) may go as far as 72 - 297 = -225,
    // and the last step is cut short there.
    const double bound = contentWidth_ <= ITEM_CONT_VIEW_WIDTH
                             ? ITEMS_CONT_X
                             : ITEMS_CONT_X - (contentWidth_ - ITEM_CONT_VIEW_WIDTH);
    // A row left of the bound (items have gone since it scrolled) comes back to it.
    scrollTo(std::max(itemsCont_->x() - ITEM_WIDTH, bound), scrollRightTween_);
}

// The row never goes further right than ITEMS_CONT_X, its unscrolled place.
void ItemsBar::scrollLeft() { scrollTo(std::min(itemsCont_->x() + ITEM_WIDTH, ITEMS_CONT_X), scrollLeftTween_); }

// Each direction keeps its own tween, passed in by reference so that it can be stored here. A
// repeated press in the same direction retargets the running tween; otherwise a new one starts.
// Callers compute the target from the row's present x, which may lie between two slots.
void ItemsBar::scrollTo(double target, platform::TweenPtr& sameDirection) {
    if (sameDirection && sameDirection->active()) {
        sameDirection->updateTo({{"x", target}}, SCROLL_TIME);
    } else {
        platform::TweenVars scroll;
        scroll.props = {{"x", target}};
        sameDirection = platform::Tweener::to(itemsCont_, SCROLL_TIME, std::move(scroll));
    }
    main_.showArrowCursor();
}

bool ItemsBar::carrying() const { return main_.hasItemOnMouse(); }

void ItemsBar::onPointerOver() {
    main_.setMouseOverUI(true);
    main_.cursorMC().gotoAndStop(2);
    if (carrying()) setAlpha(0.5);
}

void ItemsBar::onPointerOut() {
    main_.setMouseOverUI(false);
    if (carrying()) {
        main_.closeHandCursor();
        main_.showHandCursor();
    } else {
        main_.cursorMC().gotoAndStop(1);
        main_.showArrowCursor();
    }
    // Restored whether or not a block is held, since the block may have been given back after
    // onPointerOver dimmed the bar.
    setAlpha(1);
}

// A block let go over the bar goes back: the game object's touch end then finds none held.
void ItemsBar::onRelease() {
    if (carrying()) {
        main_.destroyCurrentItemOnMouse();
    } else if (overArrows_) {
        main_.showArrowCursor();
        return;
    }
    main_.openHandCursor();
    main_.showHandCursor();
}

// A press while a block is held only gives that block back; it does not take another from the item
// pressed, hence the early return.
void ItemsBar::onItemPress(ItemsBarItem& item) {
    item.mouseDownHandler();
    main_.closeHandCursor();
    if (carrying()) {
        main_.destroyCurrentItemOnMouse();
        main_.openHandCursor();
        return;
    }
    // While the bar slides out (the build has ended) an item gives no block.
    if (!isEnabled_ || !item.itemInfo()) return;
    // Recorded before the block is created, so that removeCurrentItem already refers to the right
    // item whenever the game object calls it. shared_from_this needs the item to be held by a
    // shared pointer, as the ones passed to addItem are.
    currentItem_ = std::static_pointer_cast<ItemsBarItem>(item.shared_from_this());
    main_.createItem(item.itemInfo());
}

void ItemsBar::onItemOut(ItemsBarItem& item) {
    item.mouseOutHandler();
    if (carrying()) {
        main_.closeHandCursor();
        main_.showHandCursor();
    } else {
        main_.showArrowCursor();
    }
}

void ItemsBar::onItemRelease(ItemsBarItem& item) {
    if (carrying()) main_.destroyCurrentItemOnMouse();
    else item.mouseUpHandler();
    main_.openHandCursor();
    main_.showHandCursor();
}

}  // namespace vlork
