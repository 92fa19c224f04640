#include "game/VlorkMain.h"

#include "game/actor/VlorkActor.h"
#include "game/manager/UiManager.h"

namespace vlork {

void VlorkMain::setScore(int v) {
    score_ = v;
    uiManager->updateScore(score_);
}

void VlorkMain::addScore(int n) {
    score_ += n;
    levelScore_ += n;
    uiManager->updateScore(score_);
}

void VlorkMain::awardGem() { awardGems(1); }

void VlorkMain::awardGems(int n) {
    gemsNumTotal_ += n;
    levelNumGems_ += n;
    uiManager->updateGemsCounter();
}

void VlorkMain::consumeGems(int n, bool totalOnly) {
    gemsNumTotal_ -= n;
    if (!totalOnly) levelNumGems_ -= n;
    uiManager->updateGemsCounter();
}

void VlorkMain::updateSwag() {
    if (vlork_) vlork_->updateSwag(swagArray);
}

void VlorkMain::saveGameProgress() {
    // Writing to the store comes with the totals issue; the level states it will write are
    // the map's, read now.
    if (auto states = uiManager->levelStates(); !states.empty()) levelStates_ = std::move(states);
}

void VlorkMain::loadGameProgress() {
    swagArray = {0, 0, 0, 0};
    gemsNumTotal_ = 7;
    score_ = 0;
}

}  // namespace vlork
