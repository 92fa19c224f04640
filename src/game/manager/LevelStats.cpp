/*
 * Keeps a level's records. Runs of 900 frames with score 500, then 800 with 400, leave time 800,
 * score 500; a tied score changes nothing.
 */
#include "game/manager/LevelStats.h"

namespace vlork {

void LevelStats::chalengeStats(int time, int items, int health, int critters, int gems, int extra, int score) {
    if (_bestLevelTime == -1 || time < _bestLevelTime) _bestLevelTime = time;
    if (score > _bestScore) {
        _bestScore = score;
        _bestNumItems = items;
        _bestHealthScore = health;
        _bestNumCritters = critters;
        _bestExtraScore = extra;
    }
    if (gems > _bestNumGems) _bestNumGems = gems;
}

}  // namespace vlork
