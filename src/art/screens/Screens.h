#pragma once

namespace art {

// The screens of the flow and the clips of the in-level interface.
void registerScreenArt();

}  // namespace art
