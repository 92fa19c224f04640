#pragma once

#include "game/ui/PopUp.h"

namespace vlork {

// The points of a knocked-out critter, rising over it (art `ScorePopMC`, number in `scoreTF`).
class ScorePop : public PopUp {
public:
    static constexpr Style STYLE{"ScorePopMC", "scoreTF", 1, 0.2, 1};
    ScorePop(double x, double y, std::int32_t value) : PopUp(STYLE, x, y, value) {}
};

}  // namespace vlork
