#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/Actor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/checkpoint/PreviewCheckPoint.h"
#include "game/actor/item/ItemInfo.h"
#include "game/actor/terrain/TerrainInfo.h"
#include "game/manager/LevelScript.h"
#include "game/manager/LevelStats.h"
#include "game/manager/SoundManager.h"
#include "game/ui/ItemsBarItem.h"
#include "platform/Amf3.h"
#include "platform/Geometry.h"

namespace vlork {

class GameContentHelper;
class VlorkMain;

// The description of the level about to be played, as its builder fills it in.
struct LevelDescription {
    // Far, middle and close layers: shared bitmaps of the level manager, or none.
    platform::DisplayObjectPtr bg, midBg, closeBg;
    // Size of the terrain picture (pixels); its width also bounds the camera on the right.
    platform::Point terrainDim;
    platform::Point startPos;
    std::vector<TerrainInfo> terrainArr;
    // The blocks the items bar offers, in bar order.
    std::vector<ItemsBarItemPtr> itemsArr;
    // The level's checkpoints, already in the world; the game object adopts this very list.
    std::shared_ptr<ActorList> checkPointsArr = std::make_shared<ActorList>();
    std::optional<std::vector<PreviewCheckPointPtr>> previewCheckPoints;
    double defenseTime = 0;  // ms; 0: no time limit
    std::function<void()> startLevelTrigger;
    std::function<void()> endLevelTrigger;
    // The scripts of the start trigger and of the checkpoints' functions, in the order the
    // builder wrote them: what the triggers and functions run, readable as data.
    std::vector<LevelScript> scripts;
};

// The catalogue of the 25 levels and the keeper of every level's best results.
class LevelManager {
public:
    static constexpr int NUM_LEVELS = 25;
    static constexpr int NUM_LEVEL_STATS = 30;
    static constexpr int STATS_VALUES_PER_LEVEL = 8;

    explicit LevelManager(VlorkMain& main);
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // Makes level n's description the current one. Must follow the clearing of the previous
    // level: the checkpoints join the world and the current game-content layer at once. A
    // number outside 1 to 25 builds level 1's layout under that number.
    void createLevel(int n);

    LevelDescription& currentLevel() { return current_; }
    const LevelDescription& currentLevel() const { return current_; }
    const platform::DisplayObjectPtr& bg() const { return current_.bg; }
    const platform::DisplayObjectPtr& midBg() const { return current_.midBg; }
    const platform::DisplayObjectPtr& closeBg() const { return current_.closeBg; }
    platform::Point terrainDim() const { return current_.terrainDim; }
    platform::Point startPos() const { return current_.startPos; }
    const std::vector<TerrainInfo>& terrainArr() const { return current_.terrainArr; }
    const std::vector<ItemsBarItemPtr>& itemsArr() const { return current_.itemsArr; }
    const std::shared_ptr<ActorList>& checkPointsArr() const { return current_.checkPointsArr; }
    const std::optional<std::vector<PreviewCheckPointPtr>>& previewCheckPoints() const {
        return current_.previewCheckPoints;
    }
    double defenseTime() const { return current_.defenseTime; }

    int levelNum() const { return levelNum_; }
    bool isOnLastLevel() const { return levelNum_ == NUM_LEVELS; }

    // The record of level n (1 to 30), or null for any other n.
    LevelStats* getLevelStats(int n);
    const LevelStats* getLevelStats(int n) const;
    LevelStats* lastLevelStats() { return getLevelStats(levelNum_); }
    const std::vector<LevelStats>& levelStatsVector() const { return stats_; }
    // Records a won run (or a stored record) by the best-result rules; a level number
    // outside 1 to 30 records nothing.
    void chalengeLevelStats(int level, int time, int items, int health, int critters, int gems, int extra, int score);

    // The records in their stored form: eight integers per record, records in level order.
    std::vector<std::int32_t> levelStatsValues() const;
    // Restores stored records, whole groups of eight only. A group with a value that is not
    // a whole 32-bit number, or whose level number lies outside 1 to 30, is skipped, and so
    // are trailing values that make no whole group; each skip is said once on stderr.
    // Returns the number of groups restored.
    int loadLevelStatsValues(const platform::Amf3Value::Array& values);

    // The shared background bitmaps, drawn once (none where the art is missing).
    platform::DisplayObjectPtr bitmapBG1, bitmapBG2, bitmapMidBG1, bitmapMidBG2, bitmapCloseBG1, bitmapCloseBG2,
        bitmapCloseBG3, bitmapCloseBG4, bitmapCloseBG8, bitmapCloseBG20, bitmapCloseBG21;

    // State bit of level 16's defence script.
    bool flag1 = false;

    // Brings a wave: the groups of time 0 at once, each later time on a registered pausable
    // timer started now, so the wave pauses with the game and dies with the level.
    void runWave(const CritterWave& wave);
    // Runs a step of a script after `ms` of unpaused time, on a registered pausable timer.
    void after(double ms, std::function<void()> step);

    // When set, fills in the description instead of the catalogue (tools and tests build
    // levels of their own this way).
    std::function<void(int levelNum, LevelDescription& level)> catalogue;

private:
    using Builder = void (LevelManager::*)();
    static const std::array<Builder, NUM_LEVELS>& builders();

    // --- helpers of the builders ---
    void backgrounds(const platform::DisplayObjectPtr& far, const platform::DisplayObjectPtr& mid,
                     const platform::DisplayObjectPtr& close = nullptr);
    void layout(double width, double height, double startX, double startY, std::vector<TerrainInfo> terrain);
    void item(std::int32_t material, std::int32_t shape, double scale, bool hasGem = false);
    CheckPointPtr checkPoint(int kind, double x, double y);
    // An info totem that stays and shows its message while the hero stands at it.
    CheckPointPtr info(double x, double y, std::string message);

    // --- the machinery of the level scripts (LevelManagerScripts.cpp) ---
    using Step = LevelScript::Step;
    using Music = SoundManager::Music;
    // Fades of the level's music, in seconds: the menu music out and the level's track in at
    // the start; the track out and the menu music in when the level is left.
    struct MusicFades {
        double menuOut, trackIn, trackOut, menuIn;
    };
    // The common start and end triggers: the level's track in place of the menu music and
    // back; the start trigger then runs `atStart`.
    void levelMusic(Music track, MusicFades fades, std::vector<Step> atStart = {});
    // The function of a checkpoint (a defence point's runs when the critters are launched).
    void script(const CheckPointPtr& checkpoint, std::vector<Step> steps);
    Step zoom(double factor, double offsetX, double offsetY);
    // A message at a point of the screen, for `ms` (0: until hidden).
    Step message(double x, double y, std::string text, double ms = 0);
    Step hideMessage();
    Step itemsBarInstructions();
    Step wave(const CritterWave& critters);
    Step cry(void (SoundManager::*play)(double), double factor = 1);
    // The spawners of the game content helper switched on or off.
    Step penguinSlide(bool on);
    Step fishTricks(bool on);
    Step penguinPairs();
    Step spawner(bool on, void (GameContentHelper::*start)(), void (GameContentHelper::*stop)(),
                 const CritterWave& round);
    // Anything else a script does; it names no zoom and no critters.
    Step call(std::function<void()> run);
    // The step, only when `test` holds as the script runs; the step's data stay readable.
    Step when(std::function<bool()> test, Step step);
    void bring(const CritterWave::Group& group, double dx);
    void playCry(const CritterWave::Cry& cry);

    // --- the builders, by the names the level table gives them ---
    void createLevel1();
    void createLevel2();
    void createLevel3();
    void createLevel18();
    void createLevel10();
    void createPenguinSlideLevel();
    void createRamLevel();
    void createFishTricksLevel();
    void createBeaverRain();
    void createLevel24();
    void createLevel12();
    void createLevel19();
    void createLevel13();
    void createLevel25();
    void createLevel11();
    void createLevel20();
    void createLevel17();
    void createLevel16();
    void createMutliCritterLeve2();
    void createLevel14();
    void createLevel15();
    void createLevel21();
    void createMutliCritterLeve1();
    void createLevel23();
    void createLevel22();

    VlorkMain& main_;
    int levelNum_ = 1;
    std::vector<LevelStats> stats_;
    LevelDescription current_;
};

}  // namespace vlork
