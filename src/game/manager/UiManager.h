#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/item/ItemInfo.h"
#include "game/ui/ItemsBar.h"
#include "game/util/PauseTimer.h"
#include "platform/DisplayObject.h"
#include "platform/Geometry.h"
#include "platform/MovieClip.h"
#include "platform/Timer.h"

namespace vlork {

class ClipWiring;
class LevelMapScreen;
class VlorkMain;

// Owner of every screen and of the in-level interface, and the flow from screen to screen:
// logo, main screen, level map, loading prompt, level, win and lose screens, final win and
// dedication, then the logo again. It puts the totals right when a level is left, marks and
// unlocks levels on the map and asks the game object to save.
//
// The editor-made clips are wired lazily (see ClipWiring): until a clip's named children
// exist, the flow simply does not react to them.
class UiManager {
public:
    static constexpr int LOGO_FRAMES = 120;
    static constexpr double NEXT_LEVEL_DELAY_MS = 500;
    static constexpr double RESET_GUARD_MS = 5000;
    static constexpr double ITEMS_BAR_X = 188, ITEMS_BAR_SHOWN_Y = 38;
    static constexpr double ITEMS_BAR_SLIDE_TIME = 0.5;  // seconds

    explicit UiManager(VlorkMain& main);
    ~UiManager();
    UiManager(const UiManager&) = delete;
    UiManager& operator=(const UiManager&) = delete;

    // --- the flow ---
    void doLogo();
    void doMain();
    // Shows the map and enables each level of the list.
    void doLevelMap(const std::vector<std::int32_t>& unlock = {});
    void doLevel(int levelNum);
    // Takes the full-screen elements off the display (not the win screen, which the next and
    // close steps hide, nor the loading prompt, which the level start takes off).
    void clearScreens();
    void showLoadingPrompt();
    void hideLoadingPrompt();

    // The HUD's close and the lose screen's exit.
    void leaveLevel();
    // The HUD's reset and the lose screen's try again.
    void restartLevel();
    // The win screen's next: the level is marked completed, the next one unlocked, progress
    // saved and the next level started after the loading prompt.
    void nextLevel();
    // The win screen's close: the level is marked completed, its unlock list enabled,
    // progress saved, and the map shown.
    void closeWinScreen();
    void showFinalWinScreen();
    void showDedicationScreen();
    // The run's gems and points come off the totals and the level's best go back in.
    void correctTotalsOnLeave();

    // A level start is under way (the 500 ms after a map click or the win screen's next):
    // the map's selectors do not start another meanwhile. doLevel ends it.
    bool levelStartPending() const { return levelStartPending_; }
    void setLevelStartPending() { levelStartPending_ = true; }

    // The screen on top of the display: logo, main, map, loading, level, win, lose,
    // finalWin or dedication.
    std::string screen() const;
    // The level map's states in level order; empty until its selectors exist.
    std::vector<int> levelStates() const;

    // --- what the game object calls; the HUD, items bar, shop and win and lose screens
    // come with their own issues, and each call keeps the game running meanwhile ---
    void showWinScreen();
    void showLoseScreen();
    void updatePlayerHP(double fraction);
    void updateScore(int score) { scoreShown_ = score; }
    void updateGemsCounter() {}
    // Empties the bar when asked, then offers the items in order.
    void prepItemsBar(const std::vector<ItemsBarItemPtr>& items, bool clear = true);
    // The bar takes presses and slides in under the top of the screen.
    void enableItemsBar();
    // The bar gives no more blocks and slides up out of view; the hero, held while it
    // built, may move again.
    void disableItemsBar();
    void assesShopScreenItemsState() {}
    // Centres the logo, the main screen and the map on a new screen size.
    void centreScreens();

    // The message box: with ms 0 the message stays until it is hidden.
    void showMessage(platform::Point position, const std::string& text, double ms = 0);
    void hideMessage();
    void showInstructionsScreen();
    void hideInstructionsScreen();
    void showItemsBarInstructionsScreen();
    void hideItemsBarInstructionsScreen();

    // --- the elements, made once at construction ---
    platform::MovieClipPtr logoScreen;
    platform::DisplayObjectPtr mainScreen;
    std::shared_ptr<LevelMapScreen> levelMapScreen;
    ItemsBarPtr itemsBar;
    platform::DisplayObjectPtr gameUI, previewScreen, msgScreen, undoBuildBtn, resetBuildBtn,
        confirmBuildBtn1, confirmBuildBtn2, shopScreen, winScreen, loseScreen, finalWinScreen, dedicationScreen,
        uiInstructionsScreen, itemsBarInstructionsScreen, loadingPrompt;

    bool isReseting = false;
    bool showsInstructionsScreen = false;
    bool showsItemsBarInstructionsScreen = false;
    double playerHpShown() const { return playerHpShown_; }
    int scoreShown() const { return scoreShown_; }
    const std::string& messageShown() const { return message_; }
    bool itemsBarEnabled() const { return itemsBar->isEnabled(); }

    VlorkMain& game() { return main_; }

private:
    void makeElements();
    void wireElements();
    ClipWiring& wiring(const platform::DisplayObjectPtr& clip);
    bool screenSizeKnown() const;
    void onLogoFrame();
    void endLogo();
    void holdHero();
    void showOverlay(const platform::DisplayObjectPtr& overlay, bool& flag);
    void hideOverlay(const platform::DisplayObjectPtr& overlay, bool& flag);
    void runEndLevelTrigger();
    bool onLastLevel() const;
    void stopSpotLight();
    void switchSound(platform::MovieClip* soundMC);
    void onShopButton();
    void trackPointerOver(const platform::DisplayObjectPtr& control);
    void makeBuildButtons();
    void centre(const platform::DisplayObjectPtr& screen);
    void takeOff(const platform::DisplayObjectPtr& element);

    VlorkMain& main_;
    std::vector<std::unique_ptr<ClipWiring>> wirings_;
    platform::ListenerId logoListener_ = 0;
    bool logoJinglePlayed_ = false;
    platform::ListenerId finalWinClick_ = 0;
    platform::ListenerId swirlListener_ = 0;
    platform::TimerPtr nextLevelTimer_;
    platform::TimerPtr restartTimer_;
    bool levelStartPending_ = false;
    std::string message_;
    PauseTimerPtr messageTimer_;
    platform::ListenerId messageDone_ = 0;
    double playerHpShown_ = 1;
    int scoreShown_ = 0;
};

}  // namespace vlork
