/*
 * Funnels three separate registrations through one call, so callers need only this entry point.
 */
#include "art/WorldArt.h"

#include "art/backgrounds/Backgrounds.h"
#include "art/checkpoints/Checkpoints.h"
#include "art/screens/Screens.h"

namespace art {

void registerWorldAndScreenArt() {
    registerBackgroundArt();
    registerCheckpointArt();
    registerScreenArt();
}

}  // namespace art
