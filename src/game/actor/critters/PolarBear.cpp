/*
 * Builds a ball of radius 45 times the scale, with high friction and medium bounce, for the base.
 */
#include "game/actor/critters/PolarBear.h"

namespace vlork {

PolarBear::PolarBear(platform::ContainerPtr container, double x, double y, double scale)
    : Critter(std::move(container), makeBall(x, y, 45 * scale, liveFixture(15, 0.9, 0.5)),
              makeLook("PolarBearMC", "PolarBearKO_MC", scale), CritterInfo::POLAR_BEAR) {}

}  // namespace vlork
