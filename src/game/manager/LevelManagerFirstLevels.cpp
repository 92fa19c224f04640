/*
 * Lays out the early levels as data, from the walking tutorial to the first defences. Each builder
 * sets the backgrounds, then the terrain and start position, then the blocks of the items bar
 * where there are any, and last the checkpoints, which layout() must precede because it starts
 * their list. Everything lands in the manager's current description, which createLevel() has
 * prepared. The first level also installs its music and a start script through levelMusic().
 */
#include "game/manager/LevelManager.h"

#include "game/VlorkMain.h"
#include "game/manager/LevelManagerParts.h"
#include "game/manager/SoundManager.h"

namespace vlork {

using namespace level_data;

// Levels 1 to 3 and 5 to 9: the tutorials, the first path builds and defences, the sliding penguins and the leaping fish.
//
// Terrain placements give each piece's top-left corner; checkpoint positions the centre of
// the sensor.

void LevelManager::createLevel1() {
    backgrounds(bitmapBG1, bitmapMidBG1, bitmapCloseBG1);
    // A single terrain piece at the origin carries the whole level. No item() call follows, so the
    // items bar stays empty after the clearing in createLevel().
    layout(1951, 925, 510, 424, {{T::TERRAIN_1, 0, 0}});
    info(518, 416, "Touch the screen to the right or to the left of Vlork to walk that way.");
    info(882, 490,
         "Touch the screen above Vlork to jump. Reach the glowing teleporter stone to finish the level.");
    // Kept after contact, like the info totems, so the instructions remain available when the hero
    // comes back.
    checkPoint(C::TYPE_SPECIAL_INSTRUCTIONS, 1234, 410)->setConsumedOnContact(false);
    checkPoint(C::TYPE_WIN, 1442, 419);
    // The four fades are, in order, menu music out, track in, track out and menu music in, each 4
    // seconds. The zoom to 0.75 is the only step that the start trigger runs after switching the
    // music.
    levelMusic(Music::Travels, {4, 4, 4, 4}, {zoom(0.75, 0, 0)});
}

void LevelManager::createLevel2() {
    backgrounds(bitmapBG1, bitmapMidBG2, bitmapCloseBG2);
    layout(1625, 1101, 126, 490,
           {{T::WATER_1, 500, 675},
            {T::TERRAIN_3, 0, 510},
            {T::TERRAIN_4, 460, 600},
            {T::TERRAIN_5, 900, 370},
            {T::TERRAIN_37, 550, 660}});
    // One long board is all the player gets, for the single path-build point at x 520.
    item(STONE, BOARD, 1.4);
    // Centred on the start position, so the hero begins at this sensor; the triggers at x 500 and
    // 650 lie on either side of the path-build point.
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
    // The last argument puts a gem in the block; the stone board above has none.
    item(ICE, SQUARE, 1, GEM);
    item(WOOD, SQUARE, 1, GEM);
    info(388, 468, "Critters are about! Walk on to the defence point and build a shelter there before they come.");
    // Stands 30 pixels before the defence point at x 630, so a hero walking right comes to this
    // sensor's centre first.
    checkPoint(C::TYPE_TRIGGER, 600, 480);
    checkPoint(C::TYPE_DEFENSE, 630, 460);
    checkPoint(C::TYPE_TRIGGER, 850, 300);
    checkPoint(C::TYPE_WIN, 1077, 385);
}

// Level 4.
void LevelManager::createLevel10() {
    backgrounds(bitmapBG1, bitmapMidBG1);
    layout(1421, 905, 130, 340,
           {{T::TERRAIN_4, 0, 362},
            {T::TERRAIN_22, 378, 288},
            {T::TERRAIN_23, 800, 490},
            {T::TERRAIN_23, 920, 450},
            {T::TERRAIN_33, 935, 470},
            {T::TERRAIN_21, 1110, 270}});
    // Three blocks for three path-build points; the two equal boards are separate entries because
    // each item() call adds one block to the bar.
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
    // The picture is 2925 pixels wide, which also sets how far right the camera can go; the goal
    // at x 2740 lies near that edge.
    layout(2925, 801, 150, 220,
           {{T::WATER_1, 840, 410},
            {T::TERRAIN_9, 650, 50},
            {T::WATER_1, 290, 485},
            {T::TERRAIN_37, 800, 375},
            {T::TERRAIN_37, 260, 430},
            {T::TERRAIN_10, 1300, 100},
            {T::TERRAIN_8, -70, 65}});
    // Each block here is ice; the scales differ slightly, 1 for the first square and 1.1 for the
    // other two, and the board is drawn at double size.
    item(ICE, SQUARE, 1);
    item(ICE, SQUARE, 1.1);
    item(ICE, SQUARE, 1.1);
    item(ICE, BOARD, 2);
    checkPoint(C::TYPE_TRIGGER, 150, 220);
    checkPoint(C::TYPE_PATH_BUILD, 300, 240);
    checkPoint(C::TYPE_PATH_BUILD, 780, 50);
    // This trigger and the one at x 2650 mark the beginning and the end of the long last stretch,
    // with the goal 90 pixels after the second.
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
    // The only stone block, and the one with a gem, in a level whose totem warns that rams break
    // stone easily; the ice triangles are the sturdier choice.
    item(STONE, SQUARE, 1, GEM);
    item(ICE, TRIANGLE, 1);
    item(ICE, TRIANGLE, 1);
    item(WOOD, BOARD, 1);
    checkPoint(C::TYPE_TRIGGER, 300, 240);
    info(517, 605, "Rams ahead! Their heads do little harm to ice, but they break stone easily.");
    // As in createLevel3(), the trigger's centre lies 30 pixels before the defence point, here at
    // x 1020 against 1050.
    checkPoint(C::TYPE_TRIGGER, 1020, 590);
    checkPoint(C::TYPE_DEFENSE, 1050, 590);
    checkPoint(C::TYPE_WIN, 1670, 590);
}

// Level 8.
void LevelManager::createFishTricksLevel() {
    backgrounds(bitmapBG2, bitmapMidBG1);
    // No items are added for this level, so the hero crosses the platforms without blocks.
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
    // Centred on the start position; the next trigger is only 38 pixels further right, so the two
    // are met almost together.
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
    // Two equal wood squares give two blocks in the bar, and neither holds a gem; the gems are in
    // the stone and ice pieces below.
    item(WOOD, SQUARE, 1.4);
    item(WOOD, SQUARE, 1.4);
    item(WOOD, BOARD, 0.75);
    item(STONE, TRIANGLE, 0.9, GEM);
    item(STONE, TRIANGLE, 0.9, GEM);
    item(ICE, CIRCLE, 1.1, GEM);
    checkPoint(C::TYPE_TRIGGER, 150, 340);
    checkPoint(C::TYPE_TRIGGER, 440, 400);
    // Here the trigger leads the defence point by 50 pixels, x 700 against 750, at the same
    // height.
    checkPoint(C::TYPE_TRIGGER, 700, 410);
    checkPoint(C::TYPE_DEFENSE, 750, 410);
    checkPoint(C::TYPE_WIN, 1150, 412);
}

// Level 10.

}  // namespace vlork
