#pragma once

#include "platform/Sprite.h"

namespace vlork {

// The totem of the info and special-instructions checkpoints (art `InfoCheckPointMC`),
// whose glow (`energyGlowMC`) shows while the hero stands at it.
class InfoCheckPoint : public platform::Sprite {
public:
    InfoCheckPoint();

    void contactBegin();
    void contactEnd();
    bool glowShown() const;

private:
    // Finds and prepares the named parts once they exist; true when both have been wired.
    bool wire();

    platform::DisplayObjectPtr art_;
    platform::DisplayObjectPtr glow_;
    platform::DisplayObjectPtr totem_;
};

}  // namespace vlork
