#pragma once

namespace art {

// Registers the six critters' live and knocked-out costumes with the asset registry.
void registerCritterArt();

}  // namespace art
