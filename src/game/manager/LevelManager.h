#pragma once

#include <functional>
#include <memory>

#include "game/actor/Actor.h"
#include "platform/Geometry.h"

namespace vlork {

class VlorkMain;

// What a level start needs of a level. The full description (terrain placements, items,
// preview stops, statistics) comes with the level catalogue.
struct LevelDescription {
    int levelNum = 0;
    platform::DisplayObjectPtr bg, midBg, closeBg;
    std::shared_ptr<ActorList> checkPointsArr = std::make_shared<ActorList>();
    platform::Point startPos;
    platform::Point terrainDim;
    double defenseTime = 0;
    std::function<void()> startLevelTrigger;
    std::function<void()> endLevelTrigger;
};

// The catalogue of levels. Until it exists, `catalogue` (when set) fills in the description
// of a level number; without it a level is empty.
class LevelManager {
public:
    explicit LevelManager(VlorkMain& main) : main_(main) {}

    void createLevel(int levelNum);
    LevelDescription& currentLevel() { return current_; }
    int levelNum() const { return current_.levelNum; }

    std::function<void(int levelNum, LevelDescription&)> catalogue;

private:
    VlorkMain& main_;
    LevelDescription current_;
};

}  // namespace vlork
