#pragma once

namespace art {

// Registers every named art asset of the game with the asset registry.
void registerAllArt();

}  // namespace art
