#pragma once

namespace art {

// Registers the six critters' live and knocked-out costumes and the score and damage pop-ups
// with the asset registry.
void registerCritterArt();

}  // namespace art
