/*
 * Stacks a level's look, number badge and two marks into one clickable sprite. The constructor
 * puts the pieces together and sets the first state; `setState` later changes only the stored
 * state and the look's frame, so whoever calls it must update the marks too. `pressed` swaps the
 * badge's circles.
 */
#include "game/ui/LevelSelector.h"

#include <string>

#include "game/ui/ClipWiring.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/TextField.h"

namespace vlork {

namespace {

constexpr double MARK_X = 10;
constexpr double MARK_Y = -10;

// Art that is missing still gives the selector something to hold, so the map keeps working.
platform::DisplayObjectPtr artOrEmpty(const char* name) {
    if (auto art = platform::createAsset(name)) return art;
    return std::make_shared<platform::Sprite>();
}

platform::DisplayObjectPtr mark(const char* name, bool shown) {
    auto m = artOrEmpty(name);
    m->setPosition(MARK_X, MARK_Y);
    m->setVisible(shown);
    return m;
}

}  // namespace

LevelSelector::LevelSelector(double x, double y, platform::DisplayObjectPtr look, int levelNum, int state)
    : look_(look ? std::move(look) : std::make_shared<platform::Sprite>()), levelNum_(levelNum) {
    setPosition(x, y);
    // The selector has taken over the level's place, so the look goes to its origin. A look at
    // (120, 80) would otherwise appear at (240, 160).
    look_->setPosition(0, 0);
    addChild(look_);

    badge_ = artOrEmpty("LevelNumMC");
    if (auto selected = findChild(*badge_, "bgCircleSelectedMC")) selected->setVisible(false);
    // Badge art without this text field, or with another kind of object under that name, just
    // shows no number.
    if (auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild(*badge_, "levelNumMC/levelNumTF")))
        tf->setText(std::to_string(levelNum));
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(badge_.get())) c->setMouseChildren(false);
    badge_->setUseHandCursor(true);
    badge_->setCacheAsBitmap(true);
    addChild(badge_);

    // The marks get their first visibility here because `setState` does not touch them; an enabled
    // level shows neither.
    levelDisabled_ = mark("LevelDisabledMC", state == STATE_DISABLED);
    addChild(levelDisabled_);
    levelCompleted_ = mark("LevelCompletedMC", state == STATE_COMPLETED);
    addChild(levelCompleted_);

    setState(state);
    look_->setCacheAsBitmap(true);
}

void LevelSelector::setState(int state) {
    state_ = state;
    // State values double as frame numbers: 1 enabled, 2 disabled, 3 completed. The plain sprite
    // that stands in for a null look has no frames, so only `state_` changes.
    if (auto* clip = dynamic_cast<platform::MovieClip*>(look_.get())) clip->gotoAndStop(state);
}

void LevelSelector::pressed() {
    if (auto normal = findChild(*badge_, "bgCircleMC")) normal->setVisible(false);
    if (auto selected = findChild(*badge_, "bgCircleSelectedMC")) selected->setVisible(true);
}

bool LevelSelector::showsSelectedCircle() const {
    auto selected = findChild(*badge_, "bgCircleSelectedMC");
    return selected && selected->visible();
}

}  // namespace vlork
