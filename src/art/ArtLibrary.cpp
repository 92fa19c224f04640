/*
 * Gathers the art modules' five registration calls in one place, so a caller needs only this one
 * to run them.
 */
#include "art/ArtLibrary.h"

#include "art/ThumbStrips.h"
#include "art/VlorkArt.h"
#include "art/WorldArt.h"
#include "art/blocks/BlockArt.h"
#include "art/terrain/TerrainArt.h"

namespace art {

void registerAllArt() {
    registerVlorkArt();
    registerThumbStrips();
    registerWorldAndScreenArt();
    registerTerrainArt();
    registerBlockEffects();
}

}  // namespace art
