/*
 * Fades the lost-level screen in and brings up its buttons and spotlight from the fade's
 * completion callback, while hiding cancels that sequence. The buttons and the spotlight clip are
 * looked up by name and skipped when the art lacks them.
 */
#include "game/ui/screen/LoseScreen.h"

#include <array>

#include "game/ui/ClipWiring.h"
#include "platform/MovieClip.h"
#include "platform/Tween.h"

namespace vlork {

namespace {

platform::MovieClip* spotLight(const platform::DisplayObject& screen) {
    return dynamic_cast<platform::MovieClip*>(findChild(screen, "spotLightAnimMC").get());
}

}  // namespace

void LoseScreen::show() {
    const std::array buttons{findChild(*this, "tryAgainBtn"), findChild(*this, "exitBtn")};
    setAlpha(FADE_FROM);
    for (const auto& button : buttons)
        if (button) button->setVisible(false);
    setVisible(true);
    platform::TweenVars fade;
    fade.props = {{"alpha", 1.0}};
    fade.ease = platform::Easing::strongIn;
    fade.onComplete = [this, buttons] {
        for (const auto& button : buttons)
            if (button) button->setVisible(true);
        if (auto* spot = spotLight(*this)) spot->gotoAndPlay(2);
    };
    platform::Tweener::to(shared_from_this(), FADE_TIME, std::move(fade));
}

void LoseScreen::hide() {
    // Killed first, so that a fade cut short does not later show the buttons and start the
    // spotlight on a hidden screen.
    platform::Tweener::killTweensOf(this);
    setVisible(false);
    stopSpotLight();
}

void LoseScreen::stopSpotLight() {
    if (auto* spot = spotLight(*this)) spot->gotoAndStop(1);
}

}  // namespace vlork
