#include "game/manager/UiManager.h"

#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"

namespace vlork {

void UiManager::doLogo() {}

void UiManager::doLevel(int levelNum) {
    clearScreens();
    main_.startLevel(levelNum);
    main_.initGameUi();
    if (main_.vlork()) updatePlayerHP(main_.vlork()->hp() / VlorkActor::VLORK_DEFAULT_HP);
    if (!main_.frameLoopAttached()) main_.attachFrameLoop();
}

void UiManager::holdHero() {
    if (main_.vlork()) main_.vlork()->deactivate();
    main_.vlorkLocked = true;
}

void UiManager::showWinScreen() { holdHero(); }
void UiManager::showLoseScreen() { holdHero(); }

void UiManager::disableItemsBar() {
    if (main_.vlork()) main_.vlork()->activate();
}

}  // namespace vlork
