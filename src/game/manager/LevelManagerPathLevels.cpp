/*
 * Builds the levels in which the player lays a path. Each builder sets backgrounds, layout, blocks
 * and checkpoints in that order, with at least one path-build checkpoint and a single win
 * checkpoint at the end. Where blocks follow a pattern, loops make the item calls.
 */
#include "game/manager/LevelManager.h"

#include "game/VlorkMain.h"
#include "game/manager/LevelManagerParts.h"

namespace vlork {

using namespace level_data;

// The path-building levels 4, 11, 13, 14, 17, 18, 20 and 21.
//
// Terrain placements give each piece's top-left corner; checkpoint positions the centre of
// the sensor.

void LevelManager::createLevel18() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    // TERRAIN_29 at 570, 535 almost shares its corner with the first TERRAIN_4 at 576, 536, so the
    // two have to be moved together.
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
    // The second building place of this level; the other builders here have one each.
    checkPoint(C::TYPE_PATH_BUILD, 960, 270);
    checkPoint(C::TYPE_WIN, 1215, 95);
}

// Level 5.
void LevelManager::createLevel12() {
    backgrounds(bitmapBG2, bitmapMidBG1);
    layout(1161, 955, 200, 225,
           {{T::TERRAIN_4, 100, 270}, {T::TERRAIN_25, 300, 530}, {T::TERRAIN_14, 1000, 570}});
    // Three rounds of three calls give nine blocks, in the order ice triangle, stone square, wood
    // board, and then the same again.
    for (int i = 0; i < 3; ++i) {
        item(ICE, TRIANGLE, 1.1);
        item(STONE, SQUARE, 1);
        item(WOOD, BOARD, 1);
    }
    checkPoint(C::TYPE_PATH_BUILD, 200, 225);
    checkPoint(C::TYPE_WIN, 1090, 555);
}

// Level 12: no teleporter stone; the level is won some time after the critters come.
void LevelManager::createLevel13() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    layout(845, 675, 96, 200, {{T::TERRAIN_26, 0, 200}, {T::TERRAIN_27, 530, 224}});
    item(STONE, CIRCLE, 2.1);
    item(STONE, CIRCLE, 2.4);
    checkPoint(C::TYPE_PATH_BUILD, 96, 200);
    checkPoint(C::TYPE_TRIGGER, 250, 340);
    // The centre is 220 to the right of the corner of TERRAIN_27 and 2 above its top edge, 222
    // against 224.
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
    // Three materials times seven scales make 21 squares: the wooden ones from 1.4 down to 0.8,
    // then ice, then stone.
    for (std::int32_t material : {WOOD, ICE, STONE})
        for (double scale : {1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8}) item(material, SQUARE, scale);
    checkPoint(C::TYPE_PATH_BUILD, 70, 200);
    checkPoint(C::TYPE_TRIGGER, 130, 240);
    checkPoint(C::TYPE_WIN, 1230, 285);
}

// Level 15.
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
    // This centre is only 60 to the right of the building checkpoint and 5 above it.
    checkPoint(C::TYPE_TRIGGER, 240, 640);
    checkPoint(C::TYPE_WIN, 1230, 235);
}

// Level 18.
void LevelManager::createLevel16() {
    backgrounds(bitmapBG1, bitmapMidBG2);
    // Negative corners are valid placements: these first two pieces begin 30 and 80 to the left of
    // zero.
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
    // Measured from the corner of TERRAIN_13, this is 104 to the right and 250 down, well below
    // the top edge of that piece.
    checkPoint(C::TYPE_WIN, 984, 620);
}

// Level 21.
void LevelManager::createLevel15() {
    backgrounds(bitmapBG2, bitmapMidBG2);
    layout(1350, 1484, 400, 840, {{T::TERRAIN_28, 0, 200}, {T::TERRAIN_29, 710, 405}});
    // Two boards of one material come before the next material, six in all: wood, wood, stone,
    // stone, ice, ice.
    for (std::int32_t material : {WOOD, STONE, ICE}) {
        item(material, BOARD, 1.2);
        item(material, BOARD, 1.2);
    }
    checkPoint(C::TYPE_PATH_BUILD, 400, 850);
    checkPoint(C::TYPE_WIN, 940, 373);
}

// Level 22: no teleporter stone; the level is won some time after the critters come.

}  // namespace vlork
