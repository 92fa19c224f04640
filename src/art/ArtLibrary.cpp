#include "art/ArtLibrary.h"

#include "art/ThumbStrips.h"
#include "art/VlorkArt.h"
#include "art/WorldArt.h"

namespace art {

void registerAllArt() {
    registerVlorkArt();
    registerThumbStrips();
    registerWorldAndScreenArt();
}

}  // namespace art
