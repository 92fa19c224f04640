#include "art/ArtLibrary.h"

#include "art/ThumbStrips.h"
#include "art/VlorkArt.h"

namespace art {

void registerAllArt() {
    registerVlorkArt();
    registerThumbStrips();
}

}  // namespace art
