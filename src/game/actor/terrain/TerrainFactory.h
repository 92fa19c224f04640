#pragma once

#include "game/actor/Actor.h"

namespace vlork {

// Builds terrain and water pieces by id from the body-shape table; until that table is
// wired in, it knows no piece and makes none.
class TerrainFactory {
public:
    ActorPtr createTerrainPiece(const platform::ContainerPtr& container, double x, double y, int pieceId);
};

}  // namespace vlork
