/*
 * Builds one selector per level on the map art, keeps their states and turns a click into a
 * delayed level start. initLevelSelectors has to run first, once the art's levelsCont exists;
 * until then selector() yields null and state changes are dropped. A click records the selector
 * and restarts a one-shot timer, whose completion hands the level number to the UI manager. Level
 * numbers start at 1, while the vector that holds the selectors starts at 0.
 */
#include "game/ui/screen/LevelMapScreen.h"

#include <algorithm>
#include <string>

#include "game/manager/UiManager.h"
#include "game/ui/ClipWiring.h"
#include "platform/Event.h"

namespace vlork {

LevelMapScreen::LevelMapScreen(UiManager& ui, double x, double y) : ArtClip("LevelMapMC"), ui_(ui) {
    setPosition(x, y);
    timer_ = std::make_shared<platform::Timer>(LEVEL_START_DELAY_MS, 1);
    timer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](platform::Event&) {
        if (lastLevelSelected_) ui_.doLevel(lastLevelSelected_->levelNum());
    });
}

// The timer's handler captures this screen, so a pending start must not fire after the screen is
// gone.
LevelMapScreen::~LevelMapScreen() { timer_->stop(); }

// Level 1 opens 2 and 3, 9 opens 10 and 11, 23 opens 24 and 25; others open just the next one, and
// the last opens none.
std::vector<std::int32_t> LevelMapScreen::unlockIndexesOf(int n) {
    switch (n) {
        case 1: return {2, 3};
        case 9: return {10, 11};
        case 23: return {24, 25};
        case NUM_LEVELS: return {};
        default: return {n + 1};
    }
}

void LevelMapScreen::initLevelSelectors() {
    // Makes repeated calls harmless: a second set of selectors would break the rule that level n
    // sits at index n - 1.
    if (!levelMC_Vec_.empty()) return;
    auto levelsCont = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(findChild(*this, "levelsCont"));
    if (!levelsCont) return;
    for (int n = 1; n <= NUM_LEVELS; ++n) {
        const std::string name = "level" + std::to_string(n);
        auto look = findChild(*levelsCont, name);
        const double lx = look ? look->x() : 0, ly = look ? look->y() : 0;
        auto selector = std::make_shared<LevelSelector>(
            lx, ly, look, n, n == 1 ? LevelSelector::STATE_ENABLED : LevelSelector::STATE_DISABLED);
        // Named as its level, so that a path to the level reaches the whole selector.
        selector->setName(name);
        selector->setUnlockIndexes(unlockIndexesOf(n));
        // A plain pointer, because a shared one held by the selector's own listener would keep the
        // selector alive for good.
        LevelSelector* raw = selector.get();
        selector->addEventListener(platform::MouseEvent::CLICK,
                                   [this, raw](platform::Event&) { onSelectorClick(*raw); });
        selector->setButtonMode(true);
        levelsCont->addChild(selector);
        levelMC_Vec_.push_back(std::move(selector));
    }
}

void LevelMapScreen::applyLevelStates(const std::vector<int>& states) {
    // Surplus states are ignored, and levels beyond a short list keep the state they have.
    const std::size_t count = std::min<std::size_t>(states.size(), NUM_LEVELS);
    for (std::size_t i = 0; i < count; ++i) {
        const int n = int(i) + 1;
        switch (states[i]) {
            case LevelSelector::STATE_DISABLED: disableLevel(n); break;
            case LevelSelector::STATE_ENABLED: enableLevel(n); break;
            case LevelSelector::STATE_COMPLETED: setAsCompleted(n); break;
            default: break;
        }
    }
}

void LevelMapScreen::placeOnScreen(double screenWidth, double screenHeight) {
    setY(0);
    // The scale comes before x because width() includes it: a map 700 wide after scaling, on a
    // screen 800 wide, is placed at x = 50.
    setScale(screenHeight / ART_HEIGHT);
    setX((screenWidth - width()) / 2);
}

LevelSelector* LevelMapScreen::selector(int n) const {
    if (n < 1 || n > int(levelMC_Vec_.size())) return nullptr;
    return levelMC_Vec_[std::size_t(n - 1)].get();
}

void LevelMapScreen::showState(int n, int state) {
    LevelSelector* s = selector(n);
    if (!s) return;
    s->setState(state);
    s->levelDisabled()->setVisible(state == LevelSelector::STATE_DISABLED);
    s->levelCompleted()->setVisible(state == LevelSelector::STATE_COMPLETED);
}

// Enabling never takes a completed mark away, so a level finished earlier stays completed when
// another level unlocks it again. disableLevel has no such check and does reset it.
void LevelMapScreen::enableLevel(int n) {
    const LevelSelector* s = selector(n);
    if (s && s->state() != LevelSelector::STATE_COMPLETED) showState(n, LevelSelector::STATE_ENABLED);
}

void LevelMapScreen::disableLevel(int n) { showState(n, LevelSelector::STATE_DISABLED); }
void LevelMapScreen::setAsCompleted(int n) { showState(n, LevelSelector::STATE_COMPLETED); }

void LevelMapScreen::onSelectorClick(LevelSelector& selector) {
    if (selector.state() == LevelSelector::STATE_DISABLED) return;
    // The level the win screen's next is starting must not be joined by a second start, nor
    // have its number changed under it. A click a moment ago is only corrected: the timer
    // starts again and only this level starts.
    if (ui_.levelStartPending()) return;
    lastLevelSelected_ = &selector;
    lastLevelLoaded_ = selector.levelNum();
    selector.pressed();
    ui_.showLoadingPrompt();
    // A timer that has run its single count needs the reset before it can run again; for one still
    // running, it makes the full delay count from this click.
    timer_->reset();
    timer_->start();
}

}  // namespace vlork
