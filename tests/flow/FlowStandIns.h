#pragma once

#include <string>

#include "platform/DisplayObject.h"

// Plain stand-ins for the interface clips that have no art yet (the message box and the
// preview prompt), with the named children the flow waits for. Each is registered only
// where no real art has that name, so the tests run on the real art once it exists.
namespace flowstandin {

void registerScreenArt();

}  // namespace flowstandin
