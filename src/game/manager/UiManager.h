#pragma once

namespace vlork {

class VlorkMain;

// Owner of the screens, the HUD, the items bar and the build buttons. For now it holds the
// calls that the game core makes, each with the smallest body that keeps the game running;
// the screens come with the interface issues.
class UiManager {
public:
    explicit UiManager(VlorkMain& main) : main_(main) {}

    void doLogo();
    void doLevel(int levelNum);
    void clearScreens() {}
    void hideLoadingPrompt() {}
    void showWinScreen();
    void showLoseScreen();
    void updatePlayerHP(double fraction) { playerHpShown_ = fraction; }
    void updateScore(int score) { scoreShown_ = score; }
    void updateGemsCounter() {}
    void prepItemsBar() {}
    void disableItemsBar();
    void assesShopScreenItemsState() {}
    // Centres the full-screen screens on a new screen size.
    void centreScreens() {}

    bool isReseting = false;
    double playerHpShown() const { return playerHpShown_; }
    int scoreShown() const { return scoreShown_; }

private:
    void holdHero();

    VlorkMain& main_;
    double playerHpShown_ = 1;
    int scoreShown_ = 0;
};

}  // namespace vlork
