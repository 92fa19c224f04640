#include "art/ArtLibrary.h"

#include "platform/Assets.h"

namespace art {

void registerAllArt() {}

}  // namespace art
