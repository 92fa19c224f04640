/*
 * Fills the shared asset registry with named factories for the screens and the interface clips.
 * Each entry pairs a string key with a small lambda that forwards to a factory declared in
 * ScreenParts.h, so the drawing code stays apart from the names.
 */
#include "art/screens/Screens.h"

#include "art/screens/ScreenParts.h"
#include "platform/Assets.h"

namespace art {

void registerScreenArt() {
    using namespace screens;
    auto& reg = platform::AssetRegistry::instance();
    // The keys are plain strings, so the compiler can't catch a misspelt or renamed one.
    reg.add("LogoScreen", [] { return logoScreen(); });
    reg.add("MainScreen", [] { return mainScreen(); });
    reg.add("LevelMapMC", [] { return levelMap(); });
    reg.add("LevelNumMC", [] { return levelNumBadge(); });
    reg.add("LevelDisabledMC", [] { return levelDisabledMark(); });
    reg.add("LevelCompletedMC", [] { return levelCompletedMark(); });
    reg.add("LoadingPromptMC", [] { return loadingPrompt(); });
    reg.add("GameUI_MC", [] { return gameUi(); });
    reg.add("MessageScreenMC", [] { return messageBox(); });
    reg.add("PreviewPromptMC", [] { return previewPrompt(); });
    reg.add("UiInstructionsScreen", [] { return uiInstructions(); });
    reg.add("ItemsBarInstructionsScreen", [] { return itemsBarInstructions(); });
    // Every call builds new pieces resting on frame 1, for sale; an owned piece shows as such only
    // once its clip goes to frame 3.
    reg.add("ShopScreenMC", [] { return shopScreen(); });
    reg.add("WinScreenMC", [] { return winScreen(); });
    reg.add("LoseScreenMC", [] { return loseScreen(); });
    reg.add("FinalWinScreen", [] { return finalWinScreen(); });
    reg.add("DedicationScreen", [] { return dedicationScreen(); });
    reg.add("ItemMC", [] { return itemSlot(); });
    reg.add("ItemsBarMC", [] { return itemsBarBase(); });
    reg.add("ItemsBarBgMC", [] { return itemsBarBackground(); });
    reg.add("ItemsBarRim", [] { return itemsBarRim(); });
    // The angle sets the direction: 180 for left, 0 for right.
    reg.add("ScrollLeftBTN", [] { return scrollButton(180); });
    reg.add("ScrollRightBTN", [] { return scrollButton(0); });
    reg.add("UndoBuildBTN", [] { return undoBuildButton(); });
    reg.add("ResetBuildBTN", [] { return resetBuildButton(); });
    reg.add("ConfirmBuildBTN", [] { return confirmBuildButton(); });
}

}  // namespace art
