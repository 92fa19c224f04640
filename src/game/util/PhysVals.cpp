#include "game/util/PhysVals.h"

namespace vlork {

namespace {
b2World* g_world = nullptr;
}

b2World* PhysVals::world() { return g_world; }
void PhysVals::setWorld(b2World* w) { g_world = w; }

}  // namespace vlork
