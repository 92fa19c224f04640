/*
 * Builds the description of one level at a time and keeps the best results for a fixed range of
 * level numbers. createLevel() clears the old layers, items, triggers and scripts, then hands over
 * to the catalogue hook or to a builder from the table. The builders write into the shared
 * current_ through backgrounds(), layout(), item(), checkPoint() and info(), and layout() has to
 * come before the first checkpoint because it installs a fresh list. The records live apart in
 * stats_ and travel to and from storage as a flat run of integers.
 */
#include "game/manager/LevelManager.h"

#include <cstdio>

#include "game/VlorkMain.h"
#include "game/manager/LevelManagerParts.h"
#include "game/util/RasterisedArt.h"

namespace vlork {

using level_data::C;

namespace {

platform::DisplayObjectPtr background(const char* clipName) { return RasterisedArt::shared(clipName); }

}  // namespace

LevelManager::LevelManager(VlorkMain& main) : main_(main) {
    stats_.reserve(NUM_LEVEL_STATS);
    // Records are added in level order, so level n always sits at index n - 1; getLevelStats()
    // relies on this.
    for (int n = 1; n <= NUM_LEVEL_STATS; ++n) stats_.emplace_back(n);
    bitmapBG1 = background("BG1MC");
    bitmapBG2 = background("BG2MC");
    bitmapMidBG1 = background("MidBG1MC");
    bitmapMidBG2 = background("MidBG2MC");
    bitmapCloseBG1 = background("CloseBG1MC");
    bitmapCloseBG2 = background("CloseBG2MC");
    bitmapCloseBG3 = background("CloseBG3MC");
    bitmapCloseBG4 = background("CloseBG4MC");
    bitmapCloseBG8 = background("CloseBG8MC");
    bitmapCloseBG20 = background("CloseBG20MC");
    bitmapCloseBG21 = background("CloseBG21MC");
}

// ---------------------------------------------------------------- statistics

LevelStats* LevelManager::getLevelStats(int n) {
    // Level 1 maps to index 0 and level 30 to index 29; 0 or 31 gives null, so callers must test
    // the result.
    return n >= 1 && n <= NUM_LEVEL_STATS ? &stats_[std::size_t(n - 1)] : nullptr;
}

const LevelStats* LevelManager::getLevelStats(int n) const {
    return n >= 1 && n <= NUM_LEVEL_STATS ? &stats_[std::size_t(n - 1)] : nullptr;
}

void LevelManager::chalengeLevelStats(int level, int time, int items, int health, int critters, int gems, int extra,
                                      int score) {
    if (LevelStats* record = getLevelStats(level)) record->chalengeStats(time, items, health, critters, gems, extra, score);
}

std::vector<std::int32_t> LevelManager::levelStatsValues() const {
    std::vector<std::int32_t> out;
    out.reserve(stats_.size() * STATS_VALUES_PER_LEVEL);
    for (const LevelStats& s : stats_) {
        // The order of these eight values is the storage format: loadLevelStatsValues() reads them
        // back by position, so a change here must be matched there and would misread records
        // already saved.
        for (int v : {s.levelNum(), s.bestLevelTime(), s.bestNumItems(), s.bestHealthScore(), s.bestNumCritters(),
                      s.bestNumGems(), s.bestExtraScore(), s.bestScore()})
            out.push_back(v);
    }
    return out;
}

int LevelManager::loadLevelStatsValues(const platform::Amf3Value::Array& values) {
    int restored = 0, skipped = 0;
    // Integer division drops an incomplete last group: 243 values give 30 groups, and the 3 left
    // over are only counted as trailing.
    const std::size_t groups = values.size() / STATS_VALUES_PER_LEVEL;
    for (std::size_t g = 0; g < groups; ++g) {
        std::array<std::int32_t, STATS_VALUES_PER_LEVEL> v{};
        bool whole = true;
        // Stops at the first value that is not a whole number; the group is then rejected
        // entirely, so no half-read record reaches the statistics.
        for (std::size_t i = 0; i < v.size() && whole; ++i) {
            const auto n = values[g * STATS_VALUES_PER_LEVEL + i].wholeNumber();
            whole = n.has_value();
            if (whole) v[i] = *n;
        }
        // The level number is looked up only once the whole group has been read, since v[0] may
        // still be its initial 0 otherwise.
        if (!whole || !getLevelStats(v[0])) {
            ++skipped;
            continue;
        }
        // Stored order: level, time, items, health, critters, gems, extra, score.
        chalengeLevelStats(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        ++restored;
    }
    const std::size_t trailing = values.size() % STATS_VALUES_PER_LEVEL;
    if (skipped > 0 || trailing > 0)
        std::fprintf(stderr, "vlork: saved level statistics: %d damaged record(s) and %zu stray value(s) left out\n",
                     skipped, trailing);
    return restored;
}

// ---------------------------------------------------------------- building a level

const std::array<LevelManager::Builder, LevelManager::NUM_LEVELS>& LevelManager::builders() {
    // The position in this table decides the level number, not the digits in the builder's name:
    // level 4 is built by createLevel18 and level 25 by createLevel22. Moving an entry renumbers
    // levels, and saved records stay with the number.
    static const std::array<Builder, NUM_LEVELS> table = {
        &LevelManager::createLevel1,            &LevelManager::createLevel2,          // 1, 2
        &LevelManager::createLevel3,            &LevelManager::createLevel18,         // 3, 4
        &LevelManager::createLevel10,           &LevelManager::createPenguinSlideLevel,  // 5, 6
        &LevelManager::createRamLevel,          &LevelManager::createFishTricksLevel,    // 7, 8
        &LevelManager::createBeaverRain,        &LevelManager::createLevel24,         // 9, 10
        &LevelManager::createLevel12,           &LevelManager::createLevel19,         // 11, 12
        &LevelManager::createLevel13,           &LevelManager::createLevel25,         // 13, 14
        &LevelManager::createLevel11,           &LevelManager::createLevel20,         // 15, 16
        &LevelManager::createLevel17,           &LevelManager::createLevel16,         // 17, 18
        &LevelManager::createMutliCritterLeve2, &LevelManager::createLevel14,         // 19, 20
        &LevelManager::createLevel15,           &LevelManager::createLevel21,         // 21, 22
        &LevelManager::createMutliCritterLeve1, &LevelManager::createLevel23,         // 23, 24
        &LevelManager::createLevel22,                                                 // 25
    };
    return table;
}

void LevelManager::createLevel(int n) {
    // Set before building and kept even when out of range, so lastLevelStats() follows the
    // requested number: 27 plays level 1's layout but has its own record, while 40 has none.
    levelNum_ = n;
    current_.bg = current_.midBg = current_.closeBg = nullptr;
    current_.itemsArr.clear();
    current_.previewCheckPoints.reset();
    current_.startLevelTrigger = nullptr;
    current_.endLevelTrigger = nullptr;
    current_.terrainDim = {0, 0};
    current_.scripts.clear();
    // The hook bypasses layout(), so the start position, terrain and checkpoint list that layout()
    // would replace are reset here first.
    if (catalogue) {
        current_.startPos = {};
        current_.terrainArr.clear();
        // A new list instead of clear(), because the game object may still hold the previous one
        // through its shared pointer.
        current_.checkPointsArr = std::make_shared<ActorList>();
        catalogue(n, current_);
        return;
    }
    // Entry n - 1 builds level n; the range test comes first, so a bad number never indexes the
    // table.
    const Builder build = n >= 1 && n <= NUM_LEVELS ? builders()[std::size_t(n - 1)] : &LevelManager::createLevel1;
    (this->*build)();
}

void LevelManager::backgrounds(const platform::DisplayObjectPtr& far, const platform::DisplayObjectPtr& mid,
                               const platform::DisplayObjectPtr& close) {
    current_.bg = far;
    current_.midBg = mid;
    current_.closeBg = close;
}

// Call once per builder, ahead of checkPoint() and info(): the checkpoint list is replaced here,
// and checkpoints added earlier would drop out of the description.
void LevelManager::layout(double width, double height, double startX, double startY, std::vector<TerrainInfo> terrain) {
    current_.terrainDim = {width, height};
    current_.startPos = {startX, startY};
    current_.terrainArr = std::move(terrain);
    current_.checkPointsArr = std::make_shared<ActorList>();
}

void LevelManager::item(std::int32_t material, std::int32_t shape, double scale, bool hasGem) {
    auto info = std::make_shared<ItemInfo>(material, shape, scale, hasGem);
    current_.itemsArr.push_back(std::make_shared<ItemsBarItem>(std::move(info)));
}

// Creates the actor and lists it in the current description; the pointer is returned so that a
// builder can adjust the checkpoint further, as info() does.
CheckPointPtr LevelManager::checkPoint(int kind, double x, double y) {
    auto cp = Actor::create<CheckPoint>(main_, x, y, kind);
    current_.checkPointsArr->push_back(cp);
    return cp;
}

CheckPointPtr LevelManager::info(double x, double y, std::string message) {
    auto cp = checkPoint(C::TYPE_INFO, x, y);
    // Keeps the totem in place after the first touch, so its message can be shown again.
    cp->setConsumedOnContact(false);
    cp->setInfoMessage(std::move(message));
    return cp;
}

}  // namespace vlork
