/*
 * Drives the HUD's art by child name. Each update looks its children up afresh through findChild
 * and passes over those that are missing, so callers need not wait for the art. The hit-point bar
 * is the exception: while it is absent, a frame listener looks for it, and the listener's id
 * doubles as the flag that a wait is already running.
 */
#include "game/ui/GameUI.h"

#include <string>

#include "game/ui/ClipWiring.h"
#include "platform/Event.h"
#include "platform/Tween.h"

namespace vlork {

namespace {

void tweenBar(const platform::DisplayObjectPtr& bar, double fraction) {
    platform::TweenVars vars;
    vars.props = {{"scaleX", fraction}};
    platform::Tweener::to(bar, GameUI::HP_TWEEN_TIME, std::move(vars));
}

}  // namespace

GameUI::GameUI() : ArtClip("GameUI_MC") {}

GameUI::~GameUI() {
    if (waitForBar_) removeEventListener(waitForBar_);
}

std::shared_ptr<platform::TextField> GameUI::field(const char* name) const {
    return std::dynamic_pointer_cast<platform::TextField>(findChild(*this, name));
}

std::array<std::shared_ptr<platform::TextField>, GameUI::SCORE_DIGITS> GameUI::digits() const {
    std::array<std::shared_ptr<platform::TextField>, SCORE_DIGITS> out;
    for (int i = 0; i < SCORE_DIGITS; ++i) out[std::size_t(i)] = field(("scoreDigit" + std::to_string(i + 1)).c_str());
    return out;
}

void GameUI::updateHp(double fraction) {
    if (auto bar = findChild(*this, "hpBarMC")) {
        tweenBar(bar, fraction);
        return;
    }
    // One listener is enough, so further calls return here while it waits. The fraction they carry
    // is not kept: the bar is tweened to 1 once it appears.
    if (waitForBar_) return;
    waitForBar_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        auto bar = findChild(*this, "hpBarMC");
        if (!bar) return;
        removeEventListener(waitForBar_);
        waitForBar_ = 0;
        tweenBar(bar, 1);
    });
}

bool GameUI::isUpdateReady() const {
    for (const auto& digit : digits())
        if (!digit) return false;
    return true;
}

void GameUI::updateScore(int score) {
    const auto fields = digits();
    const std::string text = std::to_string(score < 0 ? 0 : score);
    if (text.size() > fields.size()) return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]) continue;
        // Field 0 holds the ones, so the text is read from its end: 120 puts 0, 2 and 1 in the
        // first three fields and empties the other four, which clears digits left by a longer
        // score.
        fields[i]->setText(i < text.size() ? std::string(1, text[text.size() - 1 - i]) : "");
    }
}

void GameUI::updateGems(int total) { setFieldText("gemsTF", std::to_string(total < 0 ? 0 : total)); }

void GameUI::showResetAndClose(bool shown) {
    for (const char* name : {"resetBtn", "closeBtn"}) {
        auto button = findChild(*this, name);
        if (!button) continue;
        if (shown && button->parent()) button->parent()->addChild(button);
        button->setVisible(shown);
    }
}

}  // namespace vlork
