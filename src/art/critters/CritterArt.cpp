/*
 * Ties each critter's live clip name to its picture function, takes the knocked-out name from the
 * body table, and registers a clip factory under both names.
 */
#include "art/critters/CritterArt.h"

#include <string>

#include "art/critters/CritterBodies.h"
#include "art/critters/CritterKit.h"
#include "platform/Assets.h"

namespace art {

void registerCritterArt() {
    using namespace critters;
    auto& reg = platform::AssetRegistry::instance();
    struct Entry {
        const char* liveClip;
        CritterPicture (*picture)();
    };
    for (auto [live, picture] : {Entry{"BearMC", grizzlyPicture}, Entry{"PolarBearMC", polarBearPicture},
                                 Entry{"PenguinMC", penguinPicture}, Entry{"RamMC", ramPicture},
                                 Entry{"BeaverMC", beaverPicture}, Entry{"Fish1MC", fishPicture}}) {
        // Relies on each name above having an entry in critterKinds(); a new critter needs both.
        const CritterKind* kind = findCritterKind(live);
        // The picture is built only when the factory runs, not at registration.
        reg.add(std::string(kind->liveClip), [picture] { return liveClip(picture()); });
        reg.add(std::string(kind->knockedOutClip), [picture] { return knockedOutClip(picture()); });
    }
    registerPopUpArt();
}

}  // namespace art
