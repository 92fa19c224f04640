/*
 * Lays out the later levels as data: each builder picks the background layers, sets the terrain
 * and start position, fills the items bar and then places the checkpoints. The calls go through
 * the LevelManager helpers, which write into the current level description, so a builder expects
 * createLevel() to have emptied the old items first. layout() precedes the checkpoints in each
 * builder because it starts their list anew. The builder names do not follow the level numbers;
 * the table in builders() assigns those.
 */
#include "game/manager/LevelManager.h"

#include "game/VlorkMain.h"
#include "game/manager/LevelManagerParts.h"

namespace vlork {

using namespace level_data;

// Levels 10, 12, 16, 22, 24 and 25: the penguin run, the defences won by holding out, the bear ambush and the fish level.
//
// Terrain placements give each piece's top-left corner; checkpoint positions the centre of
// the sensor.

void LevelManager::createLevel24() {
    // With no third argument the close layer is null, so this level has just a far and a middle
    // one.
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
    // Shares the start position set in layout(), 275, 740, so the hero begins at the centre of
    // this sensor.
    checkPoint(C::TYPE_TRIGGER, 275, 740);
    checkPoint(C::TYPE_WIN, 1680, 770);
}

// Level 11.
void LevelManager::createLevel19() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    // The first two numbers are the picture size and the next two the start; terrain corners may
    // be negative, as with the piece at -240, whose left edge lies outside the picture.
    layout(1164, 955, 440, 560,
           {{T::TERRAIN_21, -240, 0},
            {T::TERRAIN_25, 520, 630},
            {T::TERRAIN_31, 30, 560},
            {T::TERRAIN_26, -100, 300},
            {T::TERRAIN_29, 580, 606}});
    // GEM fills the hasGem argument; items without it, such as the stone board below, take the
    // default of false.
    item(ICE, SQUARE, 1, GEM);
    item(ICE, SQUARE, 1, GEM);
    item(STONE, CIRCLE, 1.4, GEM);
    item(STONE, BOARD, 0.75);
    item(WOOD, SQUARE, 1.4, GEM);
    item(WOOD, SQUARE, 1.4, GEM);
    item(ICE, BOARD, 0.75);
    // The defence point and the trigger both sit exactly on the start position, and the layout has
    // no TYPE_WIN checkpoint to walk to.
    checkPoint(C::TYPE_DEFENSE, 440, 560);
    checkPoint(C::TYPE_TRIGGER, 440, 560);
}

// Level 13.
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
    // The flag belongs to the manager and createLevel() does not touch it, so it would otherwise
    // carry its value from an earlier run into this one.
    flag1 = false;
    // The two defence points lie 250 pixels to either side of the start at x 1125: 875 and 1375.
    checkPoint(C::TYPE_DEFENSE, 875, 480);
    checkPoint(C::TYPE_DEFENSE, 1375, 480);
    checkPoint(C::TYPE_TRIGGER, 1125, 500);
    checkPoint(C::TYPE_TRIGGER, 925, 480);
    // The goal is at x 170, far to the left of the start, so this level is crossed from right to
    // left.
    checkPoint(C::TYPE_WIN, 170, 400);
}

// Level 17.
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
    // Bar order follows call order: three wood triangles come first, then two ice, two stone and
    // two more ice, nine in all.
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
    // This trigger and the next share x 1160 but differ in height, 125 against 480, so the upper
    // and the lower way each have their own.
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
    // The three path-build points follow the hero's way to the right, at x 365, 800 and 1100,
    // while the bar holds five blocks for all of them.
    checkPoint(C::TYPE_PATH_BUILD, 365, 340);
    checkPoint(C::TYPE_PATH_BUILD, 800, 310);
    checkPoint(C::TYPE_PATH_BUILD, 1100, 260);
    checkPoint(C::TYPE_TRIGGER, 640, 530);
    checkPoint(C::TYPE_TRIGGER, 900, 390);
    checkPoint(C::TYPE_WIN, 1500, 290);
}

}  // namespace vlork
