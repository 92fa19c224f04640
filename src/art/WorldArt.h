#pragma once

namespace art {

// Registers the backgrounds, the checkpoint clips, the screens and the interface clips of the
// screen flow and the HUD with the asset registry.
void registerWorldAndScreenArt();

}  // namespace art
