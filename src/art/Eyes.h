#pragma once

// The eyes of every character of the game, the hero's and the critters': glossy ink ovals
// with two glints, and the cartoon marks that replace them.

#include "platform/Graphics.h"

namespace art {

enum class Eyes { Open, Closed, Happy, Squeeze, Dizzy, Cross, Wide };

struct EyeLook {
    Eyes kind = Eyes::Open;
    double open = 1;             // an open eye's lid, 0 shut .. 1 open
    platform::Point look{0, 0};  // where a wide eye's pupil looks, -1 .. 1 on each axis
    double spin = 0;             // a dizzy spiral's turn, in cycles
};

// An eye centred on `c`, `height` tall; `wk` narrows it as the head turns away (1 facing
// the viewer). `nearSide` mirrors the marks that lean (squeezed, spiralling) for the other eye.
void drawEye(platform::Graphics& g, platform::Point c, double height, double wk, const EyeLook& e, bool nearSide);

}  // namespace art
