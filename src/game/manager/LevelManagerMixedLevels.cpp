/*
 * Builds three levels as plain data. Each builder names its backgrounds, hands layout the sizes
 * and terrain placements, lists the blocks the level supplies with item, and sets its checkpoints,
 * the win checkpoint last. The coordinates are separate literals, so moving a terrain piece means
 * moving the checkpoints that belong to it by hand.
 */
#include "game/manager/LevelManager.h"

#include "game/VlorkMain.h"
#include "game/manager/LevelManagerParts.h"

namespace vlork {

using namespace level_data;

// Levels 15, 19 and 23: a climb, and two levels of two defences each.
//
// Terrain placements give each piece's top-left corner; checkpoint positions the centre of
// the sensor.

void LevelManager::createLevel11() {
    backgrounds(bitmapBG2, bitmapMidBG2);
    // The third and fourth numbers, 910 and 850, are also the centre of the trigger checkpoint
    // below; the other two builders here repeat their pair in the same way.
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
void LevelManager::createMutliCritterLeve2() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    // Each water piece is set 40 to the right of a TERRAIN_37: 510 against 470 and 1150 against
    // 1110. Keep the pairs together when moving either.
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
    // Added after the second trigger although it lies further left, 700 against 1005, so the calls
    // do not run from left to right.
    checkPoint(C::TYPE_DEFENSE, 700, 550);
    checkPoint(C::TYPE_DEFENSE, 1280, 570);
    checkPoint(C::TYPE_WIN, 1590, 575);
}

// Level 24.

}  // namespace vlork
