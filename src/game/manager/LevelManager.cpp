#include "game/manager/LevelManager.h"

namespace vlork {

void LevelManager::createLevel(int levelNum) {
    current_ = LevelDescription{};
    current_.levelNum = levelNum;
    if (catalogue) catalogue(levelNum, current_);
    (void)main_;
}

}  // namespace vlork
