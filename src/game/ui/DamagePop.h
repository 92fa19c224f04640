#pragma once

#include "game/ui/PopUp.h"

namespace vlork {

// The damage the hero takes, rising over it (art `DamagePopMC`, number in `damageTF`).
class DamagePop : public PopUp {
public:
    static constexpr Style STYLE{"DamagePopMC", "damageTF", 1.2, 0.4, 2};
    DamagePop(double x, double y, std::int32_t value) : PopUp(STYLE, x, y, value) {}
};

}  // namespace vlork
