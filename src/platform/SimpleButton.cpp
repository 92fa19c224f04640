/*
 * Shows one of the button's pictures at a time as its child and tests pointer hits against a
 * separate hit object that need not be shown.
 */
#include "platform/SimpleButton.h"

namespace platform {

SimpleButton::SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {
    // Order matters: down falls back to over, which by now may itself be up.
    if (!over_) over_ = up_;
    if (!down_) down_ = over_;
    if (!hit_) hit_ = up_;
    setMouseChildren(false);
    setUseHandCursor(true);
    // Added directly, since state_ is already Up and setState(Up) would return at once.
    if (up_) addChild(up_);
}

void SimpleButton::setState(State s) {
    if (s == state_) return;
    state_ = s;
    removeChildren();
    const DisplayObjectPtr& shown = s == State::Up ? up_ : s == State::Over ? over_ : down_;
    if (shown) addChild(shown);
}

bool SimpleButton::hitTestButton(double stageX, double stageY) const {
    if (!hit_) return false;
    // The hit area is laid out in the button's own space, shown or not.
    Point local = globalToLocal({stageX, stageY});
    Point inHit = hit_->transformMatrix().inverted().apply(local);
    if (hit_->hasContent() && hit_->hitTestContent(inHit.x, inHit.y)) return true;
    // A container counts as hit anywhere in its bounding box, gaps included.
    Rectangle b = hit_->getBounds(hit_.get());
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(hit_.get()); c && c->numChildren() > 0) {
        return b.contains(inHit.x, inHit.y);
    }
    return false;
}

}  // namespace platform
