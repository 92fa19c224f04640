/*
 * Sets the physics rate to 10 below the frame rate.
 */
#include "game/manager/TimeManager.h"

#include "game/util/PhysVals.h"

namespace vlork {

TimeManager::TimeManager() : rate_(int(PhysVals::FRAME_RATE) - 10) {}

}  // namespace vlork
