/*
 * Builds a ball of radius 48 times the scale, dense and with little bounce, for the base.
 */
#include "game/actor/critters/Bear.h"

namespace vlork {

Bear::Bear(platform::ContainerPtr container, double x, double y, double scale)
    : Critter(std::move(container), makeBall(x, y, 48 * scale, liveFixture(25, 0.8, 0.2)),
              makeLook("BearMC", "BearKO_MC", scale), CritterInfo::BEAR) {}

}  // namespace vlork
