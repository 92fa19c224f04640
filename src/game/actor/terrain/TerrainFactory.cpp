#include "game/actor/terrain/TerrainFactory.h"

namespace vlork {

ActorPtr TerrainFactory::createTerrainPiece(const platform::ContainerPtr&, double, double, int) { return nullptr; }

}  // namespace vlork
