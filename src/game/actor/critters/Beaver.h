#pragma once

#include "game/actor/critters/Critter.h"

namespace vlork {

// The beaver: a wedge thrown through the air by its spawn velocity, knocked out by the
// first thing it strikes hard enough.
class Beaver : public Critter {
public:
    Beaver(platform::ContainerPtr container, double x, double y, double scale = 1, bool mirrored = false);

private:
    static b2Body* build(double x, double y, double scale, bool mirrored);
};

}  // namespace vlork
