#pragma once

namespace art {

// Registers every named art asset of the game with the asset registry, but for the blocks and
// their parts, which are drawn from the game's outline tables (art/blocks/BlockArt.h).
void registerAllArt();

}  // namespace art
