#include "game/manager/UiManager.h"

#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/manager/LevelManager.h"
#include "platform/Sprite.h"

namespace vlork {

namespace {

platform::DisplayObjectPtr standIn(const char* name, bool visible = true) {
    auto element = std::make_shared<platform::Sprite>();
    element->setName(name);
    element->setVisible(visible);
    return element;
}

}  // namespace

UiManager::UiManager(VlorkMain& main) : main_(main) {
    itemsBar = standIn("itemsBar");
    gameUI = standIn("gameUI");
    previewScreen = standIn("previewScreen", false);
    msgScreen = standIn("msgScreen", false);
    undoBuildBtn = standIn("undoBuildBtn", false);
    resetBuildBtn = standIn("resetBuildBtn", false);
    confirmBuildBtn1 = standIn("confirmBuildBtn1", false);
    confirmBuildBtn2 = standIn("confirmBuildBtn2", false);
    shopScreen = standIn("shopScreen", false);
    winScreen = standIn("winScreen", false);
    loseScreen = standIn("loseScreen", false);
    finalWinScreen = standIn("finalWinScreen", false);
    uiInstructionsScreen = standIn("uiInstructionsScreen");
    itemsBarInstructionsScreen = standIn("itemsBarInstructionsScreen");
}

void UiManager::doLogo() {}

void UiManager::doLevel(int levelNum) {
    clearScreens();
    for (auto& e : {undoBuildBtn, resetBuildBtn, confirmBuildBtn1, confirmBuildBtn2, msgScreen, previewScreen,
                    winScreen, loseScreen})
        e->setVisible(false);
    main_.startLevel(levelNum);
    main_.initGameUi();
    if (main_.vlork()) updatePlayerHP(main_.vlork()->hp() / VlorkActor::VLORK_DEFAULT_HP);
    if (!main_.frameLoopAttached()) main_.attachFrameLoop();
}

void UiManager::holdHero() {
    if (main_.vlork()) main_.vlork()->deactivate();
    main_.vlorkLocked = true;
}

void UiManager::showWinScreen() {
    holdHero();
    winScreen->setVisible(true);
}

void UiManager::showLoseScreen() {
    holdHero();
    loseScreen->setVisible(true);
}

void UiManager::prepItemsBar(const std::vector<ItemInfoPtr>& items, bool clear) {
    if (clear) itemsInBar_.clear();
    itemsInBar_.insert(itemsInBar_.end(), items.begin(), items.end());
}

void UiManager::enableItemsBar() { itemsBarEnabled_ = true; }

void UiManager::disableItemsBar() {
    itemsBarEnabled_ = false;
    if (main_.vlork()) main_.vlork()->activate();
}

void UiManager::showMessage(platform::Point position, const std::string& text, double ms) {
    if (messageTimer_) {
        messageTimer_->stop();
        messageTimer_->removeEventListener(messageDone_);
        messageTimer_.reset();
    }
    message_ = text;
    msgScreen->setPosition(position.x, position.y);
    msgScreen->setVisible(true);
    if (ms == 0) return;
    messageTimer_ = std::make_shared<PauseTimer>(ms, 1);
    messageDone_ = messageTimer_->addEventListener(platform::TimerEvent::TIMER_COMPLETE, [this](platform::Event&) {
        if (messageTimer_) messageTimer_->removeEventListener(messageDone_);
        messageTimer_.reset();
        hideMessage();
    });
    messageTimer_->start();
    main_.registerRunningTimer(messageTimer_, messageDone_);
}

void UiManager::hideMessage() { msgScreen->setVisible(false); }

void UiManager::showOverlay(const platform::DisplayObjectPtr& overlay, bool& flag) {
    overlay->setVisible(true);
    if (!main_.uiSprite->hasChild(overlay.get())) {
        main_.uiSprite->addChild(overlay);
        flag = true;
    }
}

void UiManager::hideOverlay(const platform::DisplayObjectPtr& overlay, bool& flag) {
    if (main_.uiSprite->hasChild(overlay.get())) main_.uiSprite->removeChild(overlay);
    flag = false;
}

void UiManager::showInstructionsScreen() { showOverlay(uiInstructionsScreen, showsInstructionsScreen); }
void UiManager::hideInstructionsScreen() { hideOverlay(uiInstructionsScreen, showsInstructionsScreen); }
void UiManager::showItemsBarInstructionsScreen() {
    showOverlay(itemsBarInstructionsScreen, showsItemsBarInstructionsScreen);
}
void UiManager::hideItemsBarInstructionsScreen() {
    hideOverlay(itemsBarInstructionsScreen, showsItemsBarInstructionsScreen);
}

void UiManager::correctTotalsOnLeave() {
    if (!main_.levelBestsTakenOut()) return;
    const LevelStats* best = main_.levelManager->lastLevelStats();
    const int bestGems = best ? best->bestNumGems() : 0;
    const int bestScore = best ? best->bestScore() : 0;
    main_.consumeGems(main_.levelNumGems());
    main_.awardGems(bestGems);
    main_.setScore(main_.score() - main_.levelScore());
    main_.setScore(main_.score() + bestScore);
}

void UiManager::leaveLevel() {
    winScreen->setVisible(false);
    loseScreen->setVisible(false);
    correctTotalsOnLeave();
    main_.clearLevel();
    if (auto trigger = main_.levelManager->currentLevel().endLevelTrigger) trigger();
    // The level map comes with the screen flow.
}

void UiManager::restartLevel() {
    isReseting = true;
    correctTotalsOnLeave();
    loseScreen->setVisible(false);
    main_.clearLevel();
    doLevel(main_.levelManager->levelNum());
}

}  // namespace vlork
