/*
 * Works out a run's score, turns score lines into text for the run's or the best run's column, and
 * plays the growing entrance. Both columns go through the same formatting, paired by index with
 * the field names.
 */
#include "game/ui/screen/WinScreen.h"

#include <cmath>

#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"
#include "platform/Tween.h"

namespace vlork {

WinScreen::Score WinScreen::score(int itemsLeft, double heroHp, int crittersDefeated, int extraScore) {
    Score s;
    s.items = itemsLeft * ITEM_POINTS;
    // The half point is dropped: 75 hit points give 37.
    s.health = int(std::trunc(heroHp / 2));
    s.critters = crittersDefeated * CRITTER_POINTS;
    s.extra = extraScore;
    return s;
}

std::array<std::string, WinScreen::FIELDS.size()> WinScreen::texts(const Line& line) {
    // Part seconds are cut, not rounded: 4799 frames at 40 a second are 119.975, shown as 01:59.
    const double seconds = std::trunc(line.frames / PhysVals::FRAME_RATE);
    return {UtilFunc::formatTime(seconds),
            std::to_string(line.items) + " x " + std::to_string(ITEM_POINTS),
            std::to_string(line.health),
            std::to_string(line.critters) + " x " + std::to_string(CRITTER_POINTS),
            std::to_string(line.gems),
            std::to_string(line.extra),
            std::to_string(line.final)};
}

void WinScreen::write(const Line& line, bool best) {
    const auto values = texts(line);
    for (std::size_t i = 0; i < FIELDS.size(); ++i) setFieldText(best ? FIELDS[i].second : FIELDS[i].first, values[i]);
}

void WinScreen::show() {
    setAlpha(1);
    setVisible(true);
    // Set before the tween, which grows from the small scale to the one found here.
    setScale(1);
    platform::TweenVars grow;
    grow.props = {{"scaleX", GROW_FROM}, {"scaleY", GROW_FROM}};
    grow.ease = platform::Easing::expoInOut;
    platform::Tweener::from(shared_from_this(), GROW_TIME, std::move(grow));
}

void WinScreen::hide() { setVisible(false); }

}  // namespace vlork
