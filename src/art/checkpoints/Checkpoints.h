#pragma once

namespace art {

// The win stone, the info totem and the markers of the defence and path-build points.
void registerCheckpointArt();

}  // namespace art
