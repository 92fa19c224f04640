/*
 * Pauses and resumes play through one flag and the list of registered timers, and does the same on
 * focus changes while also muting sound.
 */
#include "game/VlorkMain.h"

#include "game/manager/SoundManager.h"

namespace vlork {

using platform::Event;

void VlorkMain::pauseGame() {
    gamePaused_ = true;
    pauseRegisteredTimers();
}

void VlorkMain::unpauseGame() {
    gamePaused_ = false;
    unpauseRegisteredTimers();
}

void VlorkMain::registerRunningTimer(PauseTimerPtr timer, platform::ListenerId func) {
    runningTimers_.emplace_back(std::move(timer), func);
}

void VlorkMain::pauseRegisteredTimers() {
    // Loops over a copy, so a timer call that changes runningTimers_ cannot invalidate the loop.
    for (auto& record : std::vector<TimerAndListener>(runningTimers_))
        if (record.timer()) record.timer()->pause();
}

void VlorkMain::unpauseRegisteredTimers() {
    for (auto& record : std::vector<TimerAndListener>(runningTimers_))
        if (record.timer()) record.timer()->resume();
}

// Focus notices come edge-triggered from the platform, so a second loss cannot overwrite
// the remembered sound switch.
void VlorkMain::onDeactivate() {
    pauseGame();
    // Read before the sound is switched off, so onActivate() restores the player's own choice.
    enableSoundOnActivate_ = soundManager->soundOn();
    soundManager->setSoundOn(false);
}

void VlorkMain::onActivate() {
    unpauseGame();
    soundManager->setSoundOn(enableSoundOnActivate_);
}

}  // namespace vlork
