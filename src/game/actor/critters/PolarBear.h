#pragma once

#include "game/actor/critters/Critter.h"

namespace vlork {

// The polar bear: a lighter, bouncier ball rolled by its torque.
class PolarBear : public Critter {
public:
    PolarBear(platform::ContainerPtr container, double x, double y, double scale = 1);

protected:
    void drive() override { rollByTorque(); }
};

}  // namespace vlork
