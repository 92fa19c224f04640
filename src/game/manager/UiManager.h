#pragma once

#include <string>
#include <vector>

#include "game/actor/item/ItemInfo.h"
#include "game/util/PauseTimer.h"
#include "platform/DisplayObject.h"
#include "platform/Geometry.h"

namespace vlork {

class VlorkMain;

// Owner of the screens, the HUD, the items bar and the build buttons. For now it holds the
// calls that the game makes, each with the smallest body that keeps the game running, and
// a plain, empty stand-in for each interface element, so that the level start stacks and
// the clearing hides them where they belong; the screens come with the interface issues.
class UiManager {
public:
    explicit UiManager(VlorkMain& main);

    void doLogo();
    void doLevel(int levelNum);
    void clearScreens() {}
    void hideLoadingPrompt() {}
    void showWinScreen();
    void showLoseScreen();
    void updatePlayerHP(double fraction) { playerHpShown_ = fraction; }
    void updateScore(int score) { scoreShown_ = score; }
    void updateGemsCounter() {}
    // Empties the bar when asked, then offers the items in order.
    void prepItemsBar(const std::vector<ItemInfoPtr>& items, bool clear = true);
    void enableItemsBar();
    void disableItemsBar();
    void assesShopScreenItemsState() {}
    // Centres the full-screen screens on a new screen size.
    void centreScreens() {}

    // The message box: with ms 0 the message stays until it is hidden.
    void showMessage(platform::Point position, const std::string& text, double ms = 0);
    void hideMessage();
    void showInstructionsScreen();
    void hideInstructionsScreen();
    void showItemsBarInstructionsScreen();
    void hideItemsBarInstructionsScreen();

    // Leaving a level (the HUD's close, the lose screen's exit) and restarting it (the HUD's
    // reset, the lose screen's try again): the totals go back to what they were before the
    // level started, then the level is cleared.
    void leaveLevel();
    void restartLevel();
    // Takes the run's gems and points off the totals and gives the level's best back, if
    // the level start took them out.
    void correctTotalsOnLeave();

    // The in-level interface elements, in the interface layer while a level runs.
    platform::DisplayObjectPtr itemsBar, gameUI, previewScreen, msgScreen, undoBuildBtn, resetBuildBtn,
        confirmBuildBtn1, confirmBuildBtn2, shopScreen, winScreen, loseScreen, finalWinScreen, uiInstructionsScreen,
        itemsBarInstructionsScreen;

    bool isReseting = false;
    bool showsInstructionsScreen = false;
    bool showsItemsBarInstructionsScreen = false;
    double playerHpShown() const { return playerHpShown_; }
    int scoreShown() const { return scoreShown_; }
    const std::string& messageShown() const { return message_; }
    const std::vector<ItemInfoPtr>& itemsInBar() const { return itemsInBar_; }
    bool itemsBarEnabled() const { return itemsBarEnabled_; }

private:
    void holdHero();
    void showOverlay(const platform::DisplayObjectPtr& overlay, bool& flag);
    void hideOverlay(const platform::DisplayObjectPtr& overlay, bool& flag);

    VlorkMain& main_;
    std::string message_;
    PauseTimerPtr messageTimer_;
    platform::ListenerId messageDone_ = 0;
    std::vector<ItemInfoPtr> itemsInBar_;
    bool itemsBarEnabled_ = true;
    double playerHpShown_ = 1;
    int scoreShown_ = 0;
};

}  // namespace vlork
