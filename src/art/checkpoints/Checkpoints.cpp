#include "art/checkpoints/Checkpoints.h"

namespace art {

void registerCheckpointArt() {}

}  // namespace art
