#pragma once

#include <array>
#include <memory>

#include "game/ui/ArtClip.h"
#include "platform/TextField.h"

namespace vlork {

// The HUD over a level (art `GameUI_MC`): the hit-point bar `hpBarMC`, seven one-character
// score fields `scoreDigit1` (the ones) to `scoreDigit7`, the gem count `gemsTF` and the
// shop, reset, close and sound buttons, which the user-interface manager wires.
class GameUI : public ArtClip {
public:
    static constexpr int SCORE_DIGITS = 7;
    static constexpr double HP_TWEEN_TIME = 1;  // seconds

    GameUI();
    ~GameUI() override;

    // Tweens the bar's horizontal scale to the fraction (1 = full). Before the bar exists,
    // the HUD waits for it and then fills it.
    void updateHp(double fraction);
    bool isUpdateReady() const;
    // Right-aligned, without leading zeros; below zero it shows 0, and a score too long for
    // the seven fields leaves the shown one as it is.
    void updateScore(int score);
    // The gem total, or 0 while spending in the shop has taken it below zero.
    void updateGems(int total);
    // The reset and close buttons: shown on top of the HUD during play, hidden under the
    // win screen.
    void showResetAndClose(bool shown);

private:
    std::shared_ptr<platform::TextField> field(const char* name) const;
    std::array<std::shared_ptr<platform::TextField>, SCORE_DIGITS> digits() const;

    platform::ListenerId waitForBar_ = 0;
};

using GameUIPtr = std::shared_ptr<GameUI>;

}  // namespace vlork
