#pragma once

#include "game/actor/critters/Critter.h"

namespace vlork {

// A ball that leaps out of the water and falls back; it lives on in water
// and sounds its poof only when knocked out.
class Fish : public Critter {
public:
    Fish(platform::ContainerPtr container, double x, double y, double scale = 1);

protected:
    bool poofSounds() const override { return knockedOut(); }
};

}  // namespace vlork
