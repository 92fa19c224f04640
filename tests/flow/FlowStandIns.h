#pragma once

#include <string>

#include "platform/DisplayObject.h"

// Plain stand-ins for the art of the screens and the in-level interface, with the named
// children the flow waits for. Each is registered only where no real art has that name, so
// the tests run on the real art once it exists.
namespace flowstandin {

void registerScreenArt();

// Where the stand-in map puts level n's clip, in map pixels (the map is 800 x 600).
double levelX(int n);
double levelY(int n);

}  // namespace flowstandin
