#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/item/ItemInfo.h"
#include "game/ui/GameUI.h"
#include "game/ui/ItemsBar.h"
#include "game/ui/screen/LoseScreen.h"
#include "game/ui/screen/MessageScreen.h"
#include "game/ui/screen/WinScreen.h"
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
    // The shop's prices in gems, and the clothing flag each piece sets (its index).
    static constexpr std::int32_t earmuffCost = 9, scarfCost = 8, mittensCost = 6, bootsCost = 7;
    struct ShopItem {
        const char* clip;
        std::int32_t cost;
    };
    static constexpr std::array<ShopItem, 4> SHOP_ITEMS = {
        {{"earmuffsMC", earmuffCost}, {"scarfMC", scarfCost}, {"mittensMC", mittensCost}, {"bootsMC", bootsCost}}};
    // A shop item's frames: for sale and affordable, for sale but too dear, owned.
    static constexpr int SHOP_FOR_SALE = 1, SHOP_TOO_DEAR = 2, SHOP_OWNED = 3;
    static constexpr double SHOP_HOVER_TIME = 0.5;  // seconds
    static constexpr double SHOP_HOVER_SCALE = 1.2, SHOP_REST_ALPHA = 0.8;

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

    // The win screen's next is starting the following level (its 500 ms): the map's
    // selectors start nothing meanwhile. doLevel ends it.
    bool levelStartPending() const { return levelStartPending_; }

    // The screen on top of the display: logo, main, map, loading, level, win, lose,
    // finalWin or dedication.
    std::string screen() const;
    // The level map's states in level order; empty until its selectors exist.
    std::vector<int> levelStates() const;

    // --- what the game object calls ---
    // The hero is held and the run scored and recorded in the level's statistics; the
    // screen shows this run and the level's best.
    void showWinScreen();
    void showLoseScreen();
    void updatePlayerHP(double fraction);
    void updateScore(int score);
    void updateGemsCounter();
    // Empties the bar when asked, then offers the items in order.
    void prepItemsBar(const std::vector<ItemsBarItemPtr>& items, bool clear = true);
    // The bar takes presses and slides in under the top of the screen.
    void enableItemsBar();
    // The bar gives no more blocks and slides up out of view; the hero, held while it
    // built, may move again.
    void disableItemsBar();
    // Each shop item shows whether it is owned, affordable with the gem total, or too dear.
    void assesShopScreenItemsState();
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
    GameUIPtr gameUI;
    MessageScreenPtr msgScreen;
    WinScreenPtr winScreen;
    LoseScreenPtr loseScreen;
    platform::DisplayObjectPtr previewScreen, undoBuildBtn, resetBuildBtn, confirmBuildBtn1, confirmBuildBtn2,
        shopScreen, finalWinScreen, dedicationScreen, uiInstructionsScreen, itemsBarInstructionsScreen,
        loadingPrompt;

    bool isReseting = false;
    bool showsInstructionsScreen = false;
    bool showsItemsBarInstructionsScreen = false;
    const std::string& messageShown() const { return msgScreen->message(); }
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
    void switchSound(platform::MovieClip* soundMC);
    void onShopButton();
    void wireShopItem(std::size_t index, const platform::DisplayObjectPtr& item);
    void buyShopItem(std::size_t index);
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
    PauseTimerPtr messageTimer_;
    platform::ListenerId messageDone_ = 0;
};

}  // namespace vlork
