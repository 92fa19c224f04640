// The build buttons beside the items bar: undo and reset under the hit points on the left,
// confirm on the right of the bar. Each has its top-left corner at its origin, as the game
// places them.

#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"

namespace art::screens {

namespace {

constexpr double ROUND_R = 21;
constexpr double CONFIRM_W = 74, CONFIRM_H = 50;

}  // namespace

platform::SimpleButtonPtr buttonFromTopLeft(platform::SimpleButtonPtr button, double dx, double dy) {
    for (const auto& state : {button->upState(), button->overState(), button->downState(), button->hitTestState()})
        state->setPosition(dx, dy);
    return button;
}

platform::SimpleButtonPtr undoBuildButton() {
    return buttonFromTopLeft(ui::roundButton(ROUND_R, pal::WaterLight, ui::iconUndo, 17), ROUND_R, ROUND_R);
}

platform::SimpleButtonPtr resetBuildButton() {
    return buttonFromTopLeft(ui::roundButton(ROUND_R, pal::WaterLight, ui::iconSweep, 16), ROUND_R, ROUND_R);
}

platform::SimpleButtonPtr confirmBuildButton() {
    return buttonFromTopLeft(ui::pillButton(CONFIRM_W, CONFIRM_H, pal::Pine, ui::iconCheck, 24), CONFIRM_W / 2,
                       CONFIRM_H / 2);
}

}  // namespace art::screens
