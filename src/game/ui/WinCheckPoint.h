#pragma once

#include "platform/Sprite.h"

namespace vlork {

// The glowing teleporter stone (art `WinCheckPointMC`); its still background `bg` is drawn
// from a bitmap cache while the rest of the stone animates.
class WinCheckPoint : public platform::Sprite {
public:
    WinCheckPoint();
};

}  // namespace vlork
