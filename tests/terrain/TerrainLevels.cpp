/*
 * Supplies the layouts of 25 levels to the terrain tests and turns piece ids into the names of
 * physics bodies. makeLayouts writes the whole table out row by row, levelLayouts builds it once
 * and keeps it, and levelLayout picks one row by level number after a range check. That lookup
 * goes by position, so the rows have to stand in level order. bodyNameOf needs no table:
 * TerrainWorld calls it on each placement id of a layout and passes the name on to the body-shape
 * table.
 */
#include "terrain/TerrainLevels.h"

#include <stdexcept>

namespace terrain_test {

namespace {

// Keeps the water rows short among the terrain placements. bodyNameOf tests for the same number as
// a literal, so the two have to change together.
constexpr int W = 2001;  // water strip

// Each row is filled by position, in the field order of LevelLayout: number, width, height, start
// x, start y, then terrain, checkpoints, spawns and items. Level 1 thus reads as a bitmap of 1951
// by 925 with the start at (510, 424), one terrain piece, four checkpoints and two empty lists.
// Swapping two double fields in the header would still compile and silently change what every row
// means, so a new field is best added at the end.
std::vector<LevelLayout> makeLayouts() {
    // Append rows strictly in level order, because levelLayout finds a row by its index and never
    // looks at the number stored in it. An empty pair of braces is an empty list and must stay, or
    // the lists after it move up one field. Spawn rows may stop after the position: {BEAR, 1100,
    // 80} gets scale 1 and no mirroring. Item has no such default, so an item row without its
    // scale would get 0. Repeated entries are meant to count separately: level 10 places piece
    // 1026 four times, at four positions.
    std::vector<LevelLayout> l;
    // Level 1
    l.push_back({1, 1951, 925, 510, 424, {{1001, 0, 0}},
                 {{CP_INFO, 518, 416}, {CP_INFO, 882, 490}, {CP_SPECIAL, 1234, 410}, {CP_WIN, 1442, 419}},
                 {}, {}});
    // Level 2
    l.push_back({2, 1625, 1101, 126, 490,
                 {{W, 500, 675}, {1003, 0, 510}, {1004, 460, 600}, {1005, 900, 370}, {1037, 550, 660}},
                 {{CP_TRIGGER, 126, 490}, {CP_INFO, 200, 550}, {CP_TRIGGER, 500, 510}, {CP_PATH_BUILD, 520, 580},
                  {CP_TRIGGER, 650, 510}, {CP_WIN, 1200, 500}},
                 {},
                 {{STONE, BOARD, 1.4}}});
    // Level 3
    l.push_back({3, 1340, 805, 310, 480, {{1015, -50, 300}},
                 {{CP_INFO, 388, 468}, {CP_TRIGGER, 600, 480}, {CP_DEFENSE, 630, 460}, {CP_TRIGGER, 850, 300},
                  {CP_WIN, 1077, 385}},
                 {{POLAR_BEAR, 1030, 260, 1}, {POLAR_BEAR, 1100, 160, 1.2}, {POLAR_BEAR, 1120, 200, 0.8},
                  {POLAR_BEAR, 1150, 200, 0.7}},
                 {{STONE, BOARD, 1}, {ICE, SQUARE, 1}, {WOOD, SQUARE, 1}}});
    // Level 4
    l.push_back({4, 1310, 795, 280, 370,
                 {{1030, 312, 426}, {1003, 0, 300}, {1004, 576, 536}, {1022, 870, 305}, {1029, 570, 535},
                  {1004, 1110, 125}},
                 {{CP_PATH_BUILD, 670, 490}, {CP_PATH_BUILD, 960, 270}, {CP_WIN, 1215, 95}},
                 {},
                 {{STONE, SQUARE, 1.1}, {STONE, SQUARE, 1}, {STONE, SQUARE, 0.9}, {ICE, SQUARE, 1.4},
                  {WOOD, SQUARE, 1.2}, {WOOD, SQUARE, 1.3}}});
    // Level 5
    l.push_back({5, 1421, 905, 130, 340,
                 {{1004, 0, 362}, {1022, 378, 288}, {1023, 800, 490}, {1023, 920, 450}, {1033, 935, 470},
                  {1021, 1110, 270}},
                 {{CP_PATH_BUILD, 140, 330}, {CP_PATH_BUILD, 570, 280}, {CP_PATH_BUILD, 935, 410}, {CP_WIN, 1310, 280}},
                 {},
                 {{WOOD, BOARD, 1}, {ICE, TRIANGLE, 1.4}, {WOOD, BOARD, 1}}});
    // Level 6
    l.push_back({6, 2925, 801, 150, 220,
                 {{W, 840, 410}, {1009, 650, 50}, {W, 290, 485}, {1037, 800, 375}, {1037, 260, 430},
                  {1010, 1300, 100}, {1008, -70, 65}},
                 {{CP_TRIGGER, 150, 220}, {CP_PATH_BUILD, 300, 240}, {CP_PATH_BUILD, 780, 50}, {CP_TRIGGER, 1350, 270},
                  {CP_TRIGGER, 2650, 70}, {CP_WIN, 2740, 70}},
                 {{PENGUIN, 2800, 70, 1}},
                 {{ICE, SQUARE, 1}, {ICE, SQUARE, 1.1}, {ICE, SQUARE, 1.1}, {ICE, BOARD, 2}}});
    // Level 7
    l.push_back({7, 2250, 1145, 300, 240,
                 {{1016, 0, 100}, {1022, 1700, 590}, {1026, 1950, 200}, {1021, 1780, 510}},
                 {{CP_TRIGGER, 300, 240}, {CP_INFO, 517, 605}, {CP_TRIGGER, 1020, 590}, {CP_DEFENSE, 1050, 590},
                  {CP_WIN, 1670, 590}},
                 {{RAM, 470, 580, 0.8, true}, {RAM, 550, 580, 1, true}, {RAM, 1520, 580, 0.8}, {RAM, 1620, 580, 1}},
                 {{STONE, SQUARE, 1}, {ICE, TRIANGLE, 1}, {ICE, TRIANGLE, 1}, {WOOD, BOARD, 1}}});
    // Level 8
    l.push_back({8, 2585, 997, 317, 452,
                 {{1012, -50, 208}, {1014, 528, 485}, {1014, 782, 430}, {1014, 1045, 521}, {1014, 1295, 465},
                  {W, 1260, 690}, {1037, 1230, 630}, {1014, 1721, 624}, {1013, 1950, 330}},
                 {{CP_TRIGGER, 317, 452}, {CP_TRIGGER, 355, 466}, {CP_TRIGGER, 645, 450}, {CP_TRIGGER, 820, 376},
                  {CP_TRIGGER, 1370, 360}, {CP_TRIGGER, 1960, 550}, {CP_WIN, 2051, 580}},
                 {{FISH, 480, 700, 1.2}, {FISH, 430, 700, 1, true}, {FISH, 1265, 700, 1}, {FISH, 980, 700, 1.1},
                  {FISH, 1495, 740, 0.8}, {FISH, 1545, 735, 0.9}, {FISH, 1605, 745, 1}, {FISH, 1670, 695, 1.1, true}},
                 {}});
    // Level 9
    l.push_back({9, 1515, 855, 150, 340,
                 {{1003, -30, 350}, {1007, 410, 400}, {1034, 1050, 330}},
                 {{CP_TRIGGER, 150, 340}, {CP_TRIGGER, 440, 400}, {CP_TRIGGER, 700, 410}, {CP_DEFENSE, 750, 410},
                  {CP_WIN, 1150, 412}},
                 {{BEAVER, 600, -80, 1}},
                 {{WOOD, SQUARE, 1.4}, {WOOD, SQUARE, 1.4}, {WOOD, BOARD, 0.75}, {STONE, TRIANGLE, 0.9},
                  {STONE, TRIANGLE, 0.9}, {ICE, CIRCLE, 1.1}}});
    // Level 10
    l.push_back({10, 1874, 1370, 275, 740,
                 {{1026, 15, 270}, {1026, 15, -20}, {1027, 715, 270}, {1027, 715, -20}, {1026, 885, 270},
                  {1026, 885, -20}, {1027, 1585, 270}, {1027, 1585, -20}, {1036, 285, 155}, {1035, 1155, 155},
                  {1022, 190, 780}, {1014, 580, 755}, {W, 355, 1005}, {1037, 300, 930}, {1009, 820, 850},
                  {1014, 1170, 770}, {1014, 1430, 710}, {W, 1085, 955}, {1037, 1005, 880}, {1021, 1580, 715}},
                 {{CP_TRIGGER, 275, 740}, {CP_WIN, 1680, 770}},
                 {{PENGUIN, 240, 75, 1, true}, {PENGUIN, 1620, 75, 1}, {PENGUIN, 750, 75, 1}, {PENGUIN, 1100, 75, 1, true}},
                 {{STONE, CIRCLE, 2}, {STONE, TRIANGLE, 1.7}, {WOOD, BOARD, 1}, {ICE, BOARD, 1}, {WOOD, BOARD, 1.2}}});
    // Level 11
    l.push_back({11, 1161, 955, 200, 225,
                 {{1004, 100, 270}, {1025, 300, 530}, {1014, 1000, 570}},
                 {{CP_PATH_BUILD, 200, 225}, {CP_WIN, 1090, 555}},
                 {},
                 {{ICE, TRIANGLE, 1.1}, {STONE, SQUARE, 1}, {WOOD, BOARD, 1}, {ICE, TRIANGLE, 1.1}, {STONE, SQUARE, 1},
                  {WOOD, BOARD, 1}, {ICE, TRIANGLE, 1.1}, {STONE, SQUARE, 1}, {WOOD, BOARD, 1}}});
    // Level 12
    l.push_back({12, 1164, 955, 440, 560,
                 {{1021, -240, 0}, {1025, 520, 630}, {1031, 30, 560}, {1026, -100, 300}, {1029, 580, 606}},
                 {{CP_DEFENSE, 440, 560}, {CP_TRIGGER, 440, 560}},
                 {{BEAVER, 175, 7}, {BEAVER, 220, -40}, {BEAVER, 290, -40}, {FISH, 1310, 650}, {FISH, 1370, 600},
                  {FISH, 1400, 670}, {BEAVER, 300, -40}, {BEAVER, 360, -70}, {BEAVER, 420, -100}, {BEAVER, 480, -130},
                  {BEAVER, 540, -130}, {FISH, 1320, 850}, {FISH, 1375, 800}, {FISH, 1430, 745}, {FISH, 1490, 700},
                  {BEAVER, 840, 0, 1.4}, {BEAVER, 1000, -140, 1.2}, {BEAVER, 870, -200, 1.2}, {BEAVER, 1160, -240},
                  {BEAVER, 880, -380}, {FISH, 1375, 800, 1.1}, {FISH, 1430, 745, 1.2}, {FISH, 1490, 700, 1.3},
                  {FISH, 1550, 660, 1.4}},
                 {{ICE, SQUARE, 1}, {ICE, SQUARE, 1}, {STONE, CIRCLE, 1.4}, {STONE, BOARD, 0.75}, {WOOD, SQUARE, 1.4},
                  {WOOD, SQUARE, 1.4}, {ICE, BOARD, 0.75}}});
    // Level 13
    l.push_back({13, 845, 675, 96, 200,
                 {{1026, 0, 200}, {1027, 530, 224}},
                 {{CP_PATH_BUILD, 96, 200}, {CP_TRIGGER, 250, 340}, {CP_WIN, 750, 222}},
                 {},
                 {{STONE, CIRCLE, 2.1}, {STONE, CIRCLE, 2.4}}});
    // Level 14
    {
        // Level 14 offers one square for each pairing of three materials and seven scales, 21
        // items in all, so they are generated instead of written out. The enclosing braces keep
        // this list local to the level.
        std::vector<Item> squares;
        // The material is the outer loop, so the items come out grouped: indexes 0 to 6 are wood
        // from 1.4 down to 0.8, 7 to 13 are ice and 14 to 20 are stone. The order is the one
        // listed here, not that of the enum values, where stone comes before ice.
        for (int material : {WOOD, ICE, STONE})
            for (double s : {1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8}) squares.push_back({material, SQUARE, s});
        // Same field order as the other rows, with the generated list in the place of the items.
        // The list is copied into the row, so it may go out of scope at the closing brace.
        l.push_back({14, 1655, 1001, 20, 200,
                     {{1022, -50, 255}, {1014, 205, 730}, {1004, 530, 740}, {1014, 900, 735}, {1003, 1175, 290}},
                     {{CP_PATH_BUILD, 70, 200}, {CP_TRIGGER, 130, 240}, {CP_WIN, 1230, 285}},
                     {},
                     squares});
    }
    // Level 15
    l.push_back({15, 1328, 1246, 910, 850,
                 {{1024, 0, 0}, {1004, 780, 530}},
                 {{CP_TRIGGER, 910, 850}, {CP_PATH_BUILD, 750, 880}, {CP_WIN, 1100, 400}},
                 {},
                 {{WOOD, BOARD, 1}, {WOOD, BOARD, 1.18}, {WOOD, BOARD, 1.25}, {WOOD, BOARD, 1.4}, {STONE, SQUARE, 1.1}}});
    // Level 16
    l.push_back({16, 1795, 851, 1125, 480,
                 {{1014, 655, 535}, {1030, 495, 435}, {1013, 1310, 250}, {1007, 0, 365}, {1018, 735, 505}},
                 {{CP_DEFENSE, 875, 480}, {CP_DEFENSE, 1375, 480}, {CP_TRIGGER, 1125, 500}, {CP_TRIGGER, 925, 480},
                  {CP_WIN, 170, 400}},
                 {{RAM, 260, 390, 1, true}, {BEAR, 1880, 100, 1}, {BEAVER, 710, -40, 1, true}, {BEAVER, 720, -100, 1, true},
                  {BEAVER, 800, -70, 1, true}, {BEAVER, 810, -130, 1, true}, {POLAR_BEAR, 1760, 0, 1},
                  {POLAR_BEAR, 1880, 110, 1}, {POLAR_BEAR, 220, 100, 0.9}, {POLAR_BEAR, 300, 0, 0.9},
                  {POLAR_BEAR, 430, 15, 1}, {POLAR_BEAR, 350, 110, 1}, {POLAR_BEAR, 300, 220, 1}},
                 {{WOOD, TRIANGLE, 1}, {WOOD, TRIANGLE, 1}, {STONE, TRIANGLE, 1}, {STONE, TRIANGLE, 1}, {ICE, BOARD, 0.8},
                  {STONE, BOARD, 0.8}}});
    // Level 17
    l.push_back({17, 1415, 1005, 150, 645,
                 {{1025, -50, 680}, {1014, 655, 570}, {1021, 1055, 200}},
                 {{CP_PATH_BUILD, 180, 645}, {CP_TRIGGER, 240, 640}, {CP_WIN, 1230, 235}},
                 {},
                 {{STONE, BOARD, 1.32}, {WOOD, BOARD, 1.4}, {STONE, SQUARE, 1.2}, {WOOD, SQUARE, 1.1}, {ICE, SQUARE, 1}}});
    // Level 18
    l.push_back({18, 1055, 671, 130, 260,
                 {{1004, -30, 300}, {1030, -80, 55}, {1033, 360, 550}, {1023, 490, 550}, {1029, 615, 320}},
                 {{CP_PATH_BUILD, 120, 260}, {CP_WIN, 855, 290}},
                 {},
                 {{WOOD, BOARD, 1}, {WOOD, BOARD, 0.7}, {STONE, SQUARE, 1.5}, {ICE, BOARD, 0.8}}});
    // Level 19
    l.push_back({19, 2004, 1177, 100, 200,
                 {{W, 510, 730}, {1037, 470, 670}, {W, 1150, 860}, {1037, 1110, 810}, {1020, -200, 0},
                  {1022, 1090, 670}, {1027, 1500, 440}},
                 {{CP_TRIGGER, 100, 200}, {CP_DEFENSE, 430, 480}, {CP_TRIGGER, 640, 340}, {CP_TRIGGER, 1120, 425},
                  {CP_DEFENSE, 1200, 640}, {CP_WIN, 1705, 445}},
                 {{BEAR, 1100, 80}, {BEAR, 120, 80}, {FISH, 660, 790}, {FISH, 740, 820}, {FISH, 710, 890, 1.2},
                  {FISH, 790, 900}, {FISH, 1415, 890, 1.2}, {FISH, 1480, 920}, {FISH, 1400, 975}},
                 {{ICE, BOARD, 1}, {WOOD, SQUARE, 1.2}}});
    // Level 20
    l.push_back({20, 1365, 851, 150, 265,
                 {{1022, 0, 300}, {1033, 330, 424}, {1023, 530, 330}, {1033, 695, 500}, {1013, 880, 370}},
                 {{CP_PATH_BUILD, 150, 265}, {CP_WIN, 984, 620}},
                 {},
                 {{WOOD, SQUARE, 2.2}, {WOOD, SQUARE, 2.2}}});
    // Level 21
    l.push_back({21, 1350, 1484, 400, 840,
                 {{1028, 0, 200}, {1029, 710, 405}},
                 {{CP_PATH_BUILD, 400, 850}, {CP_WIN, 940, 373}},
                 {},
                 {{WOOD, BOARD, 1.2}, {WOOD, BOARD, 1.2}, {STONE, BOARD, 1.2}, {STONE, BOARD, 1.2}, {ICE, BOARD, 1.2},
                  {ICE, BOARD, 1.2}}});
    // Level 22
    l.push_back({22, 1867, 885, 200, 480,
                 {{1018, 0, 512}, {1011, 820, 360}},
                 {{CP_DEFENSE, 200, 480}, {CP_TRIGGER, 200, 480}},
                 {{RAM, 1420, 380}, {RAM, 1520, 380}, {RAM, 1620, 380}, {RAM, 1720, 380}},
                 {{WOOD, SQUARE, 1.2}, {WOOD, SQUARE, 1.2}, {STONE, CIRCLE, 1.1}}});
    // Level 23
    l.push_back({23, 1677, 867, 270, 530,
                 {{1017, 0, 330}, {1018, 915, 585}},
                 {{CP_TRIGGER, 270, 530}, {CP_TRIGGER, 1005, 550}, {CP_DEFENSE, 700, 550}, {CP_DEFENSE, 1280, 570},
                  {CP_WIN, 1590, 575}},
                 {{RAM, 290, 535, 1, true}, {RAM, 390, 540, 1, true}, {RAM, 1300, 575}, {POLAR_BEAR, 1735, 265},
                  {POLAR_BEAR, 1840, 200}, {POLAR_BEAR, 1755, 400, 0.8}, {POLAR_BEAR, 1840, 330, 0.9},
                  {RAM, 885, 540, 1, true}},
                 {{STONE, TRIANGLE, 1}, {STONE, TRIANGLE, 0.5}, {ICE, TRIANGLE, 1}, {STONE, SQUARE, 1}, {ICE, SQUARE, 1}}});
    // Level 24
    l.push_back({24, 2339, 1005, 130, 370,
                 {{1025, 20, 430}, {1034, 1270, 380}, {1016, -300, 0}, {1029, 1680, 250}, {1023, 710, 220},
                  {1033, 950, 230}, {1019, 1000, 80}},
                 {{CP_TRIGGER, 130, 370}, {CP_INFO, 312, 410}, {CP_PATH_BUILD, 460, 460}, {CP_TRIGGER, 650, 375},
                  {CP_TRIGGER, 1160, 125}, {CP_TRIGGER, 1160, 480}, {CP_WIN, 1910, 215}},
                 {{POLAR_BEAR, 1110, -90, 0.8}, {POLAR_BEAR, 1040, -125, 0.8}, {POLAR_BEAR, 1150, -155, 0.8},
                  {POLAR_BEAR, 1080, -190, 0.8}, {BEAR, 2140, 0}, {BEAR, 1900, 150}, {BEAR, 2020, 0, 1.2}},
                 {{WOOD, TRIANGLE, 1.4}, {WOOD, TRIANGLE, 1.4}, {WOOD, TRIANGLE, 1.4}, {ICE, TRIANGLE, 1.4},
                  {ICE, TRIANGLE, 1.4}, {STONE, TRIANGLE, 1.2}, {STONE, TRIANGLE, 1.2}, {ICE, TRIANGLE, 1.4},
                  {ICE, TRIANGLE, 1.4}}});
    // Level 25
    l.push_back({25, 1801, 901, 200, 330,
                 {{1003, -35, 300}, {1009, -100, 115}, {1022, 0, -45}, {1023, 530, 540}, {1023, 790, 390},
                  {1033, 830, 730}, {1023, 980, 640}, {1023, 1050, 340}, {1033, 1140, 630}, {1033, 1315, 390},
                  {1021, 1400, 236}},
                 {{CP_TRIGGER, 200, 330}, {CP_INFO, 330, 385}, {CP_PATH_BUILD, 365, 340}, {CP_PATH_BUILD, 800, 310},
                  {CP_PATH_BUILD, 1100, 260}, {CP_TRIGGER, 640, 530}, {CP_TRIGGER, 900, 390}, {CP_WIN, 1500, 290}},
                 {{FISH, 1070, 990}, {FISH, 1160, 1065}, {FISH, 700, 1000, 1.2, true}, {FISH, 605, 970, 1.1, true},
                  {FISH, 1210, 1205}},
                 {{WOOD, CIRCLE, 2}, {WOOD, TRIANGLE, 1.7}, {STONE, BOARD, 1}, {ICE, BOARD, 1}, {WOOD, BOARD, 1.2}}});
    // By now the numbers 1 to 25 have each been pushed once and in order, so the row at index i
    // carries the number i + 1.
    return l;
}

}  // namespace

// The table is built on the first call and shared by all later ones. Being a static inside the
// function, it is ready even for a caller that runs during static initialisation, and the language
// makes that first construction safe across threads. References into it stay good until the
// statics are destroyed at exit.
const std::vector<LevelLayout>& levelLayouts() {
    // Const, so that one test can't alter a layout that another test reads later in the same run.
    static const std::vector<LevelLayout> layouts = makeLayouts();
    return layouts;
}

// Level numbers start at 1 and vector indexes at 0: level 1 is index 0 and level 25 is index 24.
// The result refers into the shared table, so the caller neither owns nor copies it.
const LevelLayout& levelLayout(int number) {
    // The check has to come first, since operator[] on a vector does none of its own. 0, negative
    // numbers and 26 all end here. The cast keeps both sides of the comparison signed.
    if (number < 1 || number > int(levelLayouts().size())) throw std::out_of_range("no such level");
    return levelLayouts()[number - 1];
}

// The name is worked out from the id alone: 1014 becomes "Terrain14". Critter kinds share this
// range of numbers (BEAR is 1001, as is the first terrain piece), so pass only ids that come from
// a Placement; a spawn kind could yield a valid but unrelated name.
std::string bodyNameOf(int id) {
    // Handled before the arithmetic below, where 2001 would become 1001, fall outside the range
    // and come back as an empty name.
    if (id == 2001) return "Water1";
    int n = id - 1000;
    // Terrain ids run from 1001 to 1037 with gaps at 1002, 1006 and 1032, which leaves 34 valid
    // ones. An id in a gap or outside the range, such as 1000 or 1038, gives the empty string
    // instead of an error, so a caller has to allow for it.
    if (n < 1 || n > 37 || n == 2 || n == 6 || n == 32) return "";
    return "Terrain" + std::to_string(n);
}

}  // namespace terrain_test
