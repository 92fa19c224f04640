#pragma once

#include <functional>
#include <memory>

#include "game/ui/ArtClip.h"

namespace vlork {

// The screen over a lost level (art `LoseScreenMC`, at the screen's top-left): a slow fade
// over the stopped level, then a spotlight and the try again and exit buttons, which the
// user-interface manager wires. Its backdrop covers the screen, so while it shows nothing
// under it takes a press.
class LoseScreen : public ArtClip {
public:
    static constexpr double FADE_FROM = 0.05;
    static constexpr double FADE_TIME = 3;  // seconds

    LoseScreen() : ArtClip("LoseScreenMC") {}

    // Fades in with its buttons hidden; they show, and the spotlight plays, once it is in.
    void show();
    // Hidden with the spotlight stopped at its start, whatever the fade had reached.
    void hide();
    void stopSpotLight();
};

using LoseScreenPtr = std::shared_ptr<LoseScreen>;

}  // namespace vlork
