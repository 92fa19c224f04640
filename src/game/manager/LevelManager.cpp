#include "game/manager/LevelManager.h"

#include <cstdio>

#include "game/VlorkMain.h"
#include "game/manager/SoundManager.h"
#include "game/util/RasterisedArt.h"

namespace vlork {

namespace {

using T = TerrainInfo;
using C = CheckPoint;

constexpr std::int32_t WOOD = ItemInfo::MATERIAL_TYPE_WOOD;
constexpr std::int32_t STONE = ItemInfo::MATERIAL_TYPE_STONE;
constexpr std::int32_t ICE = ItemInfo::MATERIAL_TYPE_ICE;
constexpr std::int32_t SQUARE = ItemInfo::SHAPE_TYPE_SQUARE;
constexpr std::int32_t BOARD = ItemInfo::SHAPE_TYPE_BOARD;
constexpr std::int32_t TRIANGLE = ItemInfo::SHAPE_TYPE_TRIANGLE;
constexpr std::int32_t CIRCLE = ItemInfo::SHAPE_TYPE_CIRCLE;
constexpr bool GEM = true;

platform::DisplayObjectPtr background(const char* clipName) { return RasterisedArt::shared(clipName); }

}  // namespace

LevelManager::LevelManager(VlorkMain& main) : main_(main) {
    stats_.reserve(NUM_LEVEL_STATS);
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
        for (int v : {s.levelNum(), s.bestLevelTime(), s.bestNumItems(), s.bestHealthScore(), s.bestNumCritters(),
                      s.bestNumGems(), s.bestExtraScore(), s.bestScore()})
            out.push_back(v);
    }
    return out;
}

int LevelManager::loadLevelStatsValues(const platform::Amf3Value::Array& values) {
    int restored = 0, skipped = 0;
    const std::size_t groups = values.size() / STATS_VALUES_PER_LEVEL;
    for (std::size_t g = 0; g < groups; ++g) {
        std::array<std::int32_t, STATS_VALUES_PER_LEVEL> v{};
        bool whole = true;
        for (std::size_t i = 0; i < v.size() && whole; ++i) {
            const auto n = values[g * STATS_VALUES_PER_LEVEL + i].wholeNumber();
            whole = n.has_value();
            if (whole) v[i] = *n;
        }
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
    levelNum_ = n;
    current_.bg = current_.midBg = current_.closeBg = nullptr;
    current_.itemsArr.clear();
    current_.previewCheckPoints.reset();
    current_.startLevelTrigger = nullptr;
    current_.endLevelTrigger = nullptr;
    current_.terrainDim = {0, 0};
    if (catalogue) {
        current_.startPos = {};
        current_.terrainArr.clear();
        current_.checkPointsArr = std::make_shared<ActorList>();
        catalogue(n, current_);
        return;
    }
    const Builder build = n >= 1 && n <= NUM_LEVELS ? builders()[std::size_t(n - 1)] : &LevelManager::createLevel1;
    (this->*build)();
}

void LevelManager::backgrounds(const platform::DisplayObjectPtr& far, const platform::DisplayObjectPtr& mid,
                               const platform::DisplayObjectPtr& close) {
    current_.bg = far;
    current_.midBg = mid;
    current_.closeBg = close;
}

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

CheckPointPtr LevelManager::checkPoint(int kind, double x, double y) {
    auto cp = Actor::create<CheckPoint>(main_, x, y, kind);
    current_.checkPointsArr->push_back(cp);
    return cp;
}

CheckPointPtr LevelManager::info(double x, double y, std::string message) {
    auto cp = checkPoint(C::TYPE_INFO, x, y);
    cp->setConsumedOnContact(false);
    cp->setInfoMessage(std::move(message));
    return cp;
}

// ---------------------------------------------------------------- the levels
//
// Terrain placements give each piece's top-left corner; checkpoint positions the centre of
// the sensor. The scripted functions of the checkpoints and triggers come with the levels'
// own scripts; the data below is the whole layout of each level.

void LevelManager::createLevel1() {
    backgrounds(bitmapBG1, bitmapMidBG1, bitmapCloseBG1);
    layout(1951, 925, 510, 424, {{T::TERRAIN_1, 0, 0}});
    info(518, 416, "Touch the screen to the right or to the left of Vlork to walk that way.");
    info(882, 490,
         "Touch the screen above Vlork to jump. Reach the glowing teleporter stone to finish the level.");
    checkPoint(C::TYPE_SPECIAL_INSTRUCTIONS, 1234, 410)->setConsumedOnContact(false);
    checkPoint(C::TYPE_WIN, 1442, 419);
    current_.startLevelTrigger = [this] {
        main_.soundManager->stopMenuMusic();
        main_.soundManager->playTravelsMusic();
        main_.zoomGameContent(0.75, 0, 0);
    };
    current_.endLevelTrigger = [this] {
        main_.soundManager->stopTravelsMusic();
        main_.soundManager->playMenuMusic();
    };
}

void LevelManager::createLevel2() {
    backgrounds(bitmapBG1, bitmapMidBG2, bitmapCloseBG2);
    layout(1625, 1101, 126, 490,
           {{T::WATER_1, 500, 675},
            {T::TERRAIN_3, 0, 510},
            {T::TERRAIN_4, 460, 600},
            {T::TERRAIN_5, 900, 370},
            {T::TERRAIN_37, 550, 660}});
    item(STONE, BOARD, 1.4);
    checkPoint(C::TYPE_TRIGGER, 126, 490);
    info(200, 550, "Careful: the water between the platforms is freezing. Don't fall in!");
    checkPoint(C::TYPE_TRIGGER, 500, 510);
    checkPoint(C::TYPE_PATH_BUILD, 520, 580);
    checkPoint(C::TYPE_TRIGGER, 650, 510);
    checkPoint(C::TYPE_WIN, 1200, 500);
}

void LevelManager::createLevel3() {
    backgrounds(bitmapBG2, bitmapMidBG2, bitmapCloseBG3);
    layout(1340, 805, 310, 480, {{T::TERRAIN_15, -50, 300}});
    item(STONE, BOARD, 1);
    item(ICE, SQUARE, 1, GEM);
    item(WOOD, SQUARE, 1, GEM);
    info(388, 468, "Critters are about! Walk on to the defence point and build a shelter there before they come.");
    checkPoint(C::TYPE_TRIGGER, 600, 480);
    checkPoint(C::TYPE_DEFENSE, 630, 460);
    checkPoint(C::TYPE_TRIGGER, 850, 300);
    checkPoint(C::TYPE_WIN, 1077, 385);
}

// Level 4.
void LevelManager::createLevel18() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    layout(1310, 795, 280, 370,
           {{T::TERRAIN_30, 312, 426},
            {T::TERRAIN_3, 0, 300},
            {T::TERRAIN_4, 576, 536},
            {T::TERRAIN_22, 870, 305},
            {T::TERRAIN_29, 570, 535},
            {T::TERRAIN_4, 1110, 125}});
    item(STONE, SQUARE, 1.1);
    item(STONE, SQUARE, 1);
    item(STONE, SQUARE, 0.9);
    item(ICE, SQUARE, 1.4);
    item(WOOD, SQUARE, 1.2);
    item(WOOD, SQUARE, 1.3);
    checkPoint(C::TYPE_PATH_BUILD, 670, 490);
    checkPoint(C::TYPE_PATH_BUILD, 960, 270);
    checkPoint(C::TYPE_WIN, 1215, 95);
}

// Level 5.
void LevelManager::createLevel10() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(1421, 905, 130, 340,
           {{T::TERRAIN_4, 0, 362},
            {T::TERRAIN_22, 378, 288},
            {T::TERRAIN_23, 800, 490},
            {T::TERRAIN_23, 920, 450},
            {T::TERRAIN_33, 935, 470},
            {T::TERRAIN_21, 1110, 270}});
    item(WOOD, BOARD, 1);
    item(ICE, TRIANGLE, 1.4);
    item(WOOD, BOARD, 1);
    checkPoint(C::TYPE_PATH_BUILD, 140, 330);
    checkPoint(C::TYPE_PATH_BUILD, 570, 280);
    checkPoint(C::TYPE_PATH_BUILD, 935, 410);
    checkPoint(C::TYPE_WIN, 1310, 280);
}

// Level 6.
void LevelManager::createPenguinSlideLevel() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(2925, 801, 150, 220,
           {{T::WATER_1, 840, 410},
            {T::TERRAIN_9, 650, 50},
            {T::WATER_1, 290, 485},
            {T::TERRAIN_37, 800, 375},
            {T::TERRAIN_37, 260, 430},
            {T::TERRAIN_10, 1300, 100},
            {T::TERRAIN_8, -70, 65}});
    item(ICE, SQUARE, 1);
    item(ICE, SQUARE, 1.1);
    item(ICE, SQUARE, 1.1);
    item(ICE, BOARD, 2);
    checkPoint(C::TYPE_TRIGGER, 150, 220);
    checkPoint(C::TYPE_PATH_BUILD, 300, 240);
    checkPoint(C::TYPE_PATH_BUILD, 780, 50);
    checkPoint(C::TYPE_TRIGGER, 1350, 270);
    checkPoint(C::TYPE_TRIGGER, 2650, 70);
    checkPoint(C::TYPE_WIN, 2740, 70);
}

// Level 7.
void LevelManager::createRamLevel() {
    backgrounds(bitmapBG2, bitmapMidBG2, bitmapCloseBG4);
    layout(2250, 1145, 300, 240,
           {{T::TERRAIN_16, 0, 100},
            {T::TERRAIN_22, 1700, 590},
            {T::TERRAIN_26, 1950, 200},
            {T::TERRAIN_21, 1780, 510}});
    item(STONE, SQUARE, 1, GEM);
    item(ICE, TRIANGLE, 1);
    item(ICE, TRIANGLE, 1);
    item(WOOD, BOARD, 1);
    checkPoint(C::TYPE_TRIGGER, 300, 240);
    info(517, 605, "Rams ahead! Their heads do little harm to ice, but they break stone easily.");
    checkPoint(C::TYPE_TRIGGER, 1020, 590);
    checkPoint(C::TYPE_DEFENSE, 1050, 590);
    checkPoint(C::TYPE_WIN, 1670, 590);
}

// Level 8.
void LevelManager::createFishTricksLevel() {
    backgrounds(bitmapBG2, bitmapMidBG1);
    layout(2585, 997, 317, 452,
           {{T::TERRAIN_12, -50, 208},
            {T::TERRAIN_14, 528, 485},
            {T::TERRAIN_14, 782, 430},
            {T::TERRAIN_14, 1045, 521},
            {T::TERRAIN_14, 1295, 465},
            {T::WATER_1, 1260, 690},
            {T::TERRAIN_37, 1230, 630},
            {T::TERRAIN_14, 1721, 624},
            {T::TERRAIN_13, 1950, 330}});
    checkPoint(C::TYPE_TRIGGER, 317, 452);
    checkPoint(C::TYPE_TRIGGER, 355, 466);
    checkPoint(C::TYPE_TRIGGER, 645, 450);
    checkPoint(C::TYPE_TRIGGER, 820, 376);
    checkPoint(C::TYPE_TRIGGER, 1370, 360);
    checkPoint(C::TYPE_TRIGGER, 1960, 550);
    checkPoint(C::TYPE_WIN, 2051, 580);
}

// Level 9.
void LevelManager::createBeaverRain() {
    backgrounds(bitmapBG2, bitmapMidBG2);
    layout(1515, 855, 150, 340,
           {{T::TERRAIN_3, -30, 350}, {T::TERRAIN_7, 410, 400}, {T::TERRAIN_34, 1050, 330}});
    item(WOOD, SQUARE, 1.4);
    item(WOOD, SQUARE, 1.4);
    item(WOOD, BOARD, 0.75);
    item(STONE, TRIANGLE, 0.9, GEM);
    item(STONE, TRIANGLE, 0.9, GEM);
    item(ICE, CIRCLE, 1.1, GEM);
    checkPoint(C::TYPE_TRIGGER, 150, 340);
    checkPoint(C::TYPE_TRIGGER, 440, 400);
    checkPoint(C::TYPE_TRIGGER, 700, 410);
    checkPoint(C::TYPE_DEFENSE, 750, 410);
    checkPoint(C::TYPE_WIN, 1150, 412);
}

// Level 10.
void LevelManager::createLevel24() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(1874, 1370, 275, 740,
           {{T::TERRAIN_26, 15, 270},   {T::TERRAIN_26, 15, -20},   {T::TERRAIN_27, 715, 270},
            {T::TERRAIN_27, 715, -20},  {T::TERRAIN_26, 885, 270},  {T::TERRAIN_26, 885, -20},
            {T::TERRAIN_27, 1585, 270}, {T::TERRAIN_27, 1585, -20}, {T::TERRAIN_36, 285, 155},
            {T::TERRAIN_35, 1155, 155}, {T::TERRAIN_22, 190, 780},  {T::TERRAIN_14, 580, 755},
            {T::WATER_1, 355, 1005},    {T::TERRAIN_37, 300, 930},  {T::TERRAIN_9, 820, 850},
            {T::TERRAIN_14, 1170, 770}, {T::TERRAIN_14, 1430, 710}, {T::WATER_1, 1085, 955},
            {T::TERRAIN_37, 1005, 880}, {T::TERRAIN_21, 1580, 715}});
    item(STONE, CIRCLE, 2);
    item(STONE, TRIANGLE, 1.7);
    item(WOOD, BOARD, 1);
    item(ICE, BOARD, 1);
    item(WOOD, BOARD, 1.2);
    checkPoint(C::TYPE_TRIGGER, 275, 740);
    checkPoint(C::TYPE_WIN, 1680, 770);
}

// Level 11.
void LevelManager::createLevel12() {
    backgrounds(bitmapBG2, bitmapMidBG1);
    layout(1161, 955, 200, 225,
           {{T::TERRAIN_4, 100, 270}, {T::TERRAIN_25, 300, 530}, {T::TERRAIN_14, 1000, 570}});
    for (int i = 0; i < 3; ++i) {
        item(ICE, TRIANGLE, 1.1);
        item(STONE, SQUARE, 1);
        item(WOOD, BOARD, 1);
    }
    checkPoint(C::TYPE_PATH_BUILD, 200, 225);
    checkPoint(C::TYPE_WIN, 1090, 555);
}

// Level 12: no teleporter stone; the level is won some time after the critters come.
void LevelManager::createLevel19() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    layout(1164, 955, 440, 560,
           {{T::TERRAIN_21, -240, 0},
            {T::TERRAIN_25, 520, 630},
            {T::TERRAIN_31, 30, 560},
            {T::TERRAIN_26, -100, 300},
            {T::TERRAIN_29, 580, 606}});
    item(ICE, SQUARE, 1, GEM);
    item(ICE, SQUARE, 1, GEM);
    item(STONE, CIRCLE, 1.4, GEM);
    item(STONE, BOARD, 0.75);
    item(WOOD, SQUARE, 1.4, GEM);
    item(WOOD, SQUARE, 1.4, GEM);
    item(ICE, BOARD, 0.75);
    checkPoint(C::TYPE_DEFENSE, 440, 560);
    checkPoint(C::TYPE_TRIGGER, 440, 560);
}

// Level 13.
void LevelManager::createLevel13() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    layout(845, 675, 96, 200, {{T::TERRAIN_26, 0, 200}, {T::TERRAIN_27, 530, 224}});
    item(STONE, CIRCLE, 2.1);
    item(STONE, CIRCLE, 2.4);
    checkPoint(C::TYPE_PATH_BUILD, 96, 200);
    checkPoint(C::TYPE_TRIGGER, 250, 340);
    checkPoint(C::TYPE_WIN, 750, 222);
}

// Level 14.
void LevelManager::createLevel25() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(1655, 1001, 20, 200,
           {{T::TERRAIN_22, -50, 255},
            {T::TERRAIN_14, 205, 730},
            {T::TERRAIN_4, 530, 740},
            {T::TERRAIN_14, 900, 735},
            {T::TERRAIN_3, 1175, 290}});
    for (std::int32_t material : {WOOD, ICE, STONE})
        for (double scale : {1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8}) item(material, SQUARE, scale);
    checkPoint(C::TYPE_PATH_BUILD, 70, 200);
    checkPoint(C::TYPE_TRIGGER, 130, 240);
    checkPoint(C::TYPE_WIN, 1230, 285);
}

// Level 15.
void LevelManager::createLevel11() {
    backgrounds(bitmapBG2, bitmapMidBG2);
    layout(1328, 1246, 910, 850, {{T::TERRAIN_24, 0, 0}, {T::TERRAIN_4, 780, 530}});
    item(WOOD, BOARD, 1);
    item(WOOD, BOARD, 1.18);
    item(WOOD, BOARD, 1.25);
    item(WOOD, BOARD, 1.4);
    item(STONE, SQUARE, 1.1);
    checkPoint(C::TYPE_TRIGGER, 910, 850);
    checkPoint(C::TYPE_PATH_BUILD, 750, 880);
    checkPoint(C::TYPE_WIN, 1100, 400);
}

// Level 16.
void LevelManager::createLevel20() {
    backgrounds(bitmapBG1, bitmapMidBG1, bitmapCloseBG20);
    layout(1795, 851, 1125, 480,
           {{T::TERRAIN_14, 655, 535},
            {T::TERRAIN_30, 495, 435},
            {T::TERRAIN_13, 1310, 250},
            {T::TERRAIN_7, 0, 365},
            {T::TERRAIN_18, 735, 505}});
    item(WOOD, TRIANGLE, 1, GEM);
    item(WOOD, TRIANGLE, 1, GEM);
    item(STONE, TRIANGLE, 1, GEM);
    item(STONE, TRIANGLE, 1, GEM);
    item(ICE, BOARD, 0.8);
    item(STONE, BOARD, 0.8);
    flag1 = false;
    checkPoint(C::TYPE_DEFENSE, 875, 480);
    checkPoint(C::TYPE_DEFENSE, 1375, 480);
    checkPoint(C::TYPE_TRIGGER, 1125, 500);
    checkPoint(C::TYPE_TRIGGER, 925, 480);
    checkPoint(C::TYPE_WIN, 170, 400);
}

// Level 17.
void LevelManager::createLevel17() {
    backgrounds(bitmapBG2, bitmapMidBG1);
    layout(1415, 1005, 150, 645,
           {{T::TERRAIN_25, -50, 680}, {T::TERRAIN_14, 655, 570}, {T::TERRAIN_21, 1055, 200}});
    item(STONE, BOARD, 1.32);
    item(WOOD, BOARD, 1.4);
    item(STONE, SQUARE, 1.2);
    item(WOOD, SQUARE, 1.1);
    item(ICE, SQUARE, 1);
    checkPoint(C::TYPE_PATH_BUILD, 180, 645);
    checkPoint(C::TYPE_TRIGGER, 240, 640);
    checkPoint(C::TYPE_WIN, 1230, 235);
}

// Level 18.
void LevelManager::createLevel16() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    layout(1055, 671, 130, 260,
           {{T::TERRAIN_4, -30, 300},
            {T::TERRAIN_30, -80, 55},
            {T::TERRAIN_33, 360, 550},
            {T::TERRAIN_23, 490, 550},
            {T::TERRAIN_29, 615, 320}});
    item(WOOD, BOARD, 1);
    item(WOOD, BOARD, 0.7);
    item(STONE, SQUARE, 1.5);
    item(ICE, BOARD, 0.8);
    checkPoint(C::TYPE_PATH_BUILD, 120, 260);
    checkPoint(C::TYPE_WIN, 855, 290);
}

// Level 19.
void LevelManager::createMutliCritterLeve2() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(2004, 1177, 100, 200,
           {{T::WATER_1, 510, 730},
            {T::TERRAIN_37, 470, 670},
            {T::WATER_1, 1150, 860},
            {T::TERRAIN_37, 1110, 810},
            {T::TERRAIN_20, -200, 0},
            {T::TERRAIN_22, 1090, 670},
            {T::TERRAIN_27, 1500, 440}});
    item(ICE, BOARD, 1);
    item(WOOD, SQUARE, 1.2, GEM);
    checkPoint(C::TYPE_TRIGGER, 100, 200);
    checkPoint(C::TYPE_DEFENSE, 430, 480);
    checkPoint(C::TYPE_TRIGGER, 640, 340);
    checkPoint(C::TYPE_TRIGGER, 1120, 425);
    checkPoint(C::TYPE_DEFENSE, 1200, 640);
    checkPoint(C::TYPE_WIN, 1705, 445);
}

// Level 20.
void LevelManager::createLevel14() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(1365, 851, 150, 265,
           {{T::TERRAIN_22, 0, 300},
            {T::TERRAIN_33, 330, 424},
            {T::TERRAIN_23, 530, 330},
            {T::TERRAIN_33, 695, 500},
            {T::TERRAIN_13, 880, 370}});
    item(WOOD, SQUARE, 2.2);
    item(WOOD, SQUARE, 2.2);
    checkPoint(C::TYPE_PATH_BUILD, 150, 265);
    checkPoint(C::TYPE_WIN, 984, 620);
}

// Level 21.
void LevelManager::createLevel15() {
    backgrounds(bitmapBG2, bitmapMidBG2);
    layout(1350, 1484, 400, 840, {{T::TERRAIN_28, 0, 200}, {T::TERRAIN_29, 710, 405}});
    for (std::int32_t material : {WOOD, STONE, ICE}) {
        item(material, BOARD, 1.2);
        item(material, BOARD, 1.2);
    }
    checkPoint(C::TYPE_PATH_BUILD, 400, 850);
    checkPoint(C::TYPE_WIN, 940, 373);
}

// Level 22: no teleporter stone; the level is won some time after the critters come.
void LevelManager::createLevel21() {
    backgrounds(bitmapBG2, bitmapMidBG2, bitmapCloseBG21);
    layout(1867, 885, 200, 480, {{T::TERRAIN_18, 0, 512}, {T::TERRAIN_11, 820, 360}});
    item(WOOD, SQUARE, 1.2, GEM);
    item(WOOD, SQUARE, 1.2, GEM);
    item(STONE, CIRCLE, 1.1);
    checkPoint(C::TYPE_DEFENSE, 200, 480);
    checkPoint(C::TYPE_TRIGGER, 200, 480);
}

// Level 23.
void LevelManager::createMutliCritterLeve1() {
    backgrounds(bitmapBG2, bitmapMidBG2, bitmapCloseBG8);
    layout(1677, 867, 270, 530, {{T::TERRAIN_17, 0, 330}, {T::TERRAIN_18, 915, 585}});
    item(STONE, TRIANGLE, 1);
    item(STONE, TRIANGLE, 0.5, GEM);
    item(ICE, TRIANGLE, 1, GEM);
    item(STONE, SQUARE, 1, GEM);
    item(ICE, SQUARE, 1, GEM);
    checkPoint(C::TYPE_TRIGGER, 270, 530);
    checkPoint(C::TYPE_TRIGGER, 1005, 550);
    checkPoint(C::TYPE_DEFENSE, 700, 550);
    checkPoint(C::TYPE_DEFENSE, 1280, 570);
    checkPoint(C::TYPE_WIN, 1590, 575);
}

// Level 24.
void LevelManager::createLevel23() {
    backgrounds(bitmapBG2, bitmapMidBG1);
    layout(2339, 1005, 130, 370,
           {{T::TERRAIN_25, 20, 430},
            {T::TERRAIN_34, 1270, 380},
            {T::TERRAIN_16, -300, 0},
            {T::TERRAIN_29, 1680, 250},
            {T::TERRAIN_23, 710, 220},
            {T::TERRAIN_33, 950, 230},
            {T::TERRAIN_19, 1000, 80}});
    for (int i = 0; i < 3; ++i) item(WOOD, TRIANGLE, 1.4, GEM);
    item(ICE, TRIANGLE, 1.4, GEM);
    item(ICE, TRIANGLE, 1.4, GEM);
    item(STONE, TRIANGLE, 1.2, GEM);
    item(STONE, TRIANGLE, 1.2, GEM);
    item(ICE, TRIANGLE, 1.4, GEM);
    item(ICE, TRIANGLE, 1.4, GEM);
    checkPoint(C::TYPE_TRIGGER, 130, 370);
    info(312, 410, "Watch out: bears live around here.");
    checkPoint(C::TYPE_PATH_BUILD, 460, 460);
    checkPoint(C::TYPE_TRIGGER, 650, 375);
    checkPoint(C::TYPE_TRIGGER, 1160, 125);
    checkPoint(C::TYPE_TRIGGER, 1160, 480);
    checkPoint(C::TYPE_WIN, 1910, 215);
}

// Level 25.
void LevelManager::createLevel22() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(1801, 901, 200, 330,
           {{T::TERRAIN_3, -35, 300},
            {T::TERRAIN_9, -100, 115},
            {T::TERRAIN_22, 0, -45},
            {T::TERRAIN_23, 530, 540},
            {T::TERRAIN_23, 790, 390},
            {T::TERRAIN_33, 830, 730},
            {T::TERRAIN_23, 980, 640},
            {T::TERRAIN_23, 1050, 340},
            {T::TERRAIN_33, 1140, 630},
            {T::TERRAIN_33, 1315, 390},
            {T::TERRAIN_21, 1400, 236}});
    item(WOOD, CIRCLE, 2, GEM);
    item(WOOD, TRIANGLE, 1.7, GEM);
    item(STONE, BOARD, 1);
    item(ICE, BOARD, 1);
    item(WOOD, BOARD, 1.2);
    checkPoint(C::TYPE_TRIGGER, 200, 330);
    info(330, 385, "The water here hides surprises. Keep your eyes open!");
    checkPoint(C::TYPE_PATH_BUILD, 365, 340);
    checkPoint(C::TYPE_PATH_BUILD, 800, 310);
    checkPoint(C::TYPE_PATH_BUILD, 1100, 260);
    checkPoint(C::TYPE_TRIGGER, 640, 530);
    checkPoint(C::TYPE_TRIGGER, 900, 390);
    checkPoint(C::TYPE_WIN, 1500, 290);
}

}  // namespace vlork
