#pragma once

#include "game/actor/critters/Critter.h"

namespace vlork {

// The grizzly: a heavy ball rolled by its torque.
class Bear : public Critter {
public:
    Bear(platform::ContainerPtr container, double x, double y, double scale = 1);

protected:
    void drive() override { rollByTorque(); }
};

}  // namespace vlork
