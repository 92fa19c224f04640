/*
 * Builds a ball of radius 28 times the scale, with medium bounce, for the base.
 */
#include "game/actor/critters/Fish.h"

namespace vlork {

Fish::Fish(platform::ContainerPtr container, double x, double y, double scale)
    : Critter(std::move(container), makeBall(x, y, 28 * scale, liveFixture(9, 0.5, 0.5)),
              makeLook("Fish1MC", "FishKO_MC", scale), CritterInfo::FISH) {}

}  // namespace vlork
