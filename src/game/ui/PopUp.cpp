/*
 * Places a number at its final, raised position and then animates it there from its starting
 * point. The constructor sets the end state and pop() supplies only the start, so the two must
 * agree on startY_. After the tween the pop-up removes itself from whatever parent it has.
 */
#include "game/ui/PopUp.h"

#include "platform/Assets.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

namespace vlork {

namespace {

platform::TextField* fieldOf(const platform::DisplayObjectPtr& art, const char* name) {
    auto* clip = dynamic_cast<platform::DisplayObjectContainer*>(art.get());
    return clip ? dynamic_cast<platform::TextField*>(clip->getChildByName(name).get()) : nullptr;
}

}  // namespace

PopUp::PopUp(const Style& style, double x, double y, std::int32_t value)
    : style_(style), startY_(y), value_(value), art_(platform::createAsset(style.clip)) {
    if (art_) {
        if (auto* field = fieldOf(art_, style_.field)) field->setText(std::to_string(value));
        addChild(art_);
    }
    setPosition(x, y - RISE);
    setScale(style_.scale);
    setCacheAsBitmap(true);
    setMouseEnabled(false);
}

std::string PopUp::shownText() const {
    const auto* field = fieldOf(art_, style_.field);
    return field ? field->text() : std::string();
}

void PopUp::pop() {
    platform::TweenVars vars;
    // These are starting values, since the tween runs from them to the current ones: for y = 400
    // it rises from 400 to 250 while growing to style_.scale.
    vars.props = {{"y", startY_}, {"scaleX", style_.startScale}, {"scaleY", style_.startScale}};
    // A weak pointer keeps the callback from prolonging the pop-up's life; if it is gone or has no
    // parent, nothing is left to do.
    std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    vars.onComplete = [self] {
        auto me = self.lock();
        if (me && me->parent()) me->parent()->removeChild(me.get());
    };
    platform::Tweener::from(shared_from_this(), style_.seconds, std::move(vars));
}

}  // namespace vlork
