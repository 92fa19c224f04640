#include "art/critters/CritterArt.h"

#include "art/critters/CritterKit.h"

namespace art {

void registerCritterArt() {
    critters::registerBearArt();
    critters::registerPenguinArt();
    critters::registerRamArt();
    critters::registerBeaverArt();
    critters::registerFishArt();
    critters::registerPopUpArt();
}

}  // namespace art
