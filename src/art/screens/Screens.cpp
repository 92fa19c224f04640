#include "art/screens/Screens.h"

namespace art {

void registerScreenArt() {}

}  // namespace art
