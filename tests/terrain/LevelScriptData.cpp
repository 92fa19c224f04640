/*
 * Supplies test data for the level the game currently has loaded: where critters spawn, where the
 * camera zooms, and which collision shapes a critter occupies. If the level carries scripts,
 * spawns and zooms are read from those; otherwise they come from two tables indexed by level
 * number. critterShapes then turns one spawn into Box2D shapes, each with a position in pixels.
 * The lookups depend on the level manager's current level, so a level has to be started before
 * they are called.
 */
#include "terrain/LevelScriptData.h"

#include <array>
#include <cmath>

#include "game/VlorkMain.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/manager/LevelManager.h"

namespace terrain_test {

namespace {

// Short names that keep the zoom table's rows readable; each one fills a row's checkpointKind.
constexpr int TRIGGER = vlork::CheckPoint::TYPE_TRIGGER;
constexpr int PATH = vlork::CheckPoint::TYPE_PATH_BUILD;
constexpr int START = ScriptedZoom::AT_START;

using Spawns = std::vector<CritterSpawn>;

// Entry n - 1 belongs to level n, so a level without critters still needs its empty row: removing
// one would shift each later level onto its neighbour's data. Level 6, for example, reads index 5,
// the single penguin.
const std::array<Spawns, 25>& allSpawns() {
    // A row gives kind, x and y in pixels, scale, and whether the critter is mirrored. Shorter
    // rows leave the last fields to CritterSpawn's defaults.
    static const std::array<Spawns, 25> spawns = {
        Spawns{},  // 1
        Spawns{},  // 2
        Spawns{{POLAR_BEAR, 1030, 260, 1}, {POLAR_BEAR, 1100, 160, 1.2}, {POLAR_BEAR, 1120, 200, 0.8},
               {POLAR_BEAR, 1150, 200, 0.7}},
        Spawns{},  // 4
        Spawns{},  // 5
        Spawns{{PENGUIN, 2800, 70, 1}},
        Spawns{{RAM, 470, 580, 0.8, true}, {RAM, 550, 580, 1, true}, {RAM, 1520, 580, 0.8}, {RAM, 1620, 580, 1}},
        Spawns{{FISH, 480, 700, 1.2}, {FISH, 430, 700, 1, true}, {FISH, 1265, 700, 1}, {FISH, 980, 700, 1.1},
               {FISH, 1495, 740, 0.8}, {FISH, 1545, 735, 0.9}, {FISH, 1605, 745, 1}, {FISH, 1670, 695, 1.1, true}},
        Spawns{{BEAVER, 600, -80, 1}},
        Spawns{{PENGUIN, 240, 75, 1, true}, {PENGUIN, 1620, 75, 1}, {PENGUIN, 750, 75, 1}, {PENGUIN, 1100, 75, 1, true}},
        Spawns{},  // 11
        Spawns{{BEAVER, 175, 7},         {BEAVER, 220, -40},       {BEAVER, 290, -40},       {FISH, 1310, 650},
               {FISH, 1370, 600},        {FISH, 1400, 670},        {BEAVER, 300, -40},       {BEAVER, 360, -70},
               {BEAVER, 420, -100},      {BEAVER, 480, -130},      {BEAVER, 540, -130},      {FISH, 1320, 850},
               {FISH, 1375, 800},        {FISH, 1430, 745},        {FISH, 1490, 700},        {BEAVER, 840, 0, 1.4},
               {BEAVER, 1000, -140, 1.2}, {BEAVER, 870, -200, 1.2}, {BEAVER, 1160, -240},     {BEAVER, 880, -380},
               {FISH, 1375, 800, 1.1},   {FISH, 1430, 745, 1.2},   {FISH, 1490, 700, 1.3},   {FISH, 1550, 660, 1.4}},
        Spawns{},  // 13
        Spawns{},  // 14
        Spawns{},  // 15
        Spawns{{RAM, 260, 390, 1, true},     {BEAR, 1880, 100, 1},         {BEAVER, 710, -40, 1, true},
               {BEAVER, 720, -100, 1, true}, {BEAVER, 800, -70, 1, true},  {BEAVER, 810, -130, 1, true},
               {POLAR_BEAR, 1760, 0, 1},     {POLAR_BEAR, 1880, 110, 1},   {POLAR_BEAR, 220, 100, 0.9},
               {POLAR_BEAR, 300, 0, 0.9},    {POLAR_BEAR, 430, 15, 1},     {POLAR_BEAR, 350, 110, 1},
               {POLAR_BEAR, 300, 220, 1}},
        Spawns{},  // 17
        Spawns{},  // 18
        Spawns{{BEAR, 1100, 80},  {BEAR, 120, 80},         {FISH, 660, 790, 1, true},  {FISH, 740, 820, 1, true},
               {FISH, 710, 890, 1.2, true}, {FISH, 790, 900, 1, true}, {FISH, 1415, 890, 1.2}, {FISH, 1480, 920},
               {FISH, 1400, 975}},
        Spawns{},  // 20
        Spawns{},  // 21
        Spawns{{RAM, 1420, 380}, {RAM, 1520, 380}, {RAM, 1620, 380}, {RAM, 1720, 380}},
        Spawns{{RAM, 290, 535, 1, true}, {RAM, 390, 540, 1, true}, {RAM, 1300, 575}, {POLAR_BEAR, 1735, 265},
               {POLAR_BEAR, 1840, 200}, {POLAR_BEAR, 1755, 400, 0.8}, {POLAR_BEAR, 1840, 330, 0.9},
               {RAM, 885, 540, 1, true}},
        Spawns{{POLAR_BEAR, 1110, -90, 0.8}, {POLAR_BEAR, 1040, -125, 0.8}, {POLAR_BEAR, 1150, -155, 0.8},
               {POLAR_BEAR, 1080, -190, 0.8}, {BEAR, 2140, 0}, {BEAR, 1900, 150}, {BEAR, 2020, 0, 1.2}},
        Spawns{{FISH, 1070, 990}, {FISH, 1160, 1065}, {FISH, 700, 1000, 1.2, true}, {FISH, 605, 970, 1.1, true},
               {FISH, 1210, 1205}},
    };
    return spawns;
}

using Zooms = std::vector<ScriptedZoom>;

// Indexed like the spawn table, by level number minus one.
const std::array<Zooms, 25>& allZooms() {
    // A row gives the checkpoint's kind and centre, then the zoom factor and the x and y offsets.
    // The route test finds the checkpoint by exact equality of kind and centre, so a coordinate
    // that is one pixel off means the zoom is silently never attached. START rows run at once and
    // their position is not looked at, hence the zeros.
    static const std::array<Zooms, 25> zooms = {
        Zooms{},  // 1
        Zooms{{TRIGGER, 126, 490, 0.8, 0, -120}},
        Zooms{{START, 0, 0, 0.8, 0, 0}},
        Zooms{{START, 0, 0, 0.8, 0, 0}},
        Zooms{{PATH, 140, 330, 0.8, 0, 0}, {PATH, 570, 280, 0.7, -200, -50}},
        Zooms{{TRIGGER, 150, 220, 0.7, 0, 100}, {PATH, 780, 50, 0.7, -300, 10}},
        Zooms{{TRIGGER, 300, 240, 0.8, 0, -120}},
        Zooms{{TRIGGER, 317, 452, 0.8, 0, -20}, {TRIGGER, 820, 376, 0.8, -400, -120},
              {TRIGGER, 1370, 360, 0.8, -400, -120}},
        Zooms{{TRIGGER, 150, 340, 0.8, 0, 0}, {TRIGGER, 700, 410, 0.8, -200, 10}},
        Zooms{{TRIGGER, 275, 740, 0.8, 0, -320}},
        Zooms{{PATH, 200, 225, 0.7, 0, 0}},
        Zooms{{TRIGGER, 440, 560, 0.8, -100, -100}},
        Zooms{{PATH, 96, 200, 0.8, 0, 0}, {TRIGGER, 250, 340, 0.8, 0, 0}},
        Zooms{{PATH, 70, 200, 0.5, 0, 0}, {TRIGGER, 130, 240, 0.6, -10, -20}},
        Zooms{{TRIGGER, 910, 850, 0.6, 0, -120}},
        Zooms{{TRIGGER, 1125, 500, 0.8, 0, 0}, {TRIGGER, 925, 480, 0.8, -300, -50}},
        Zooms{{PATH, 180, 645, 0.6, 0, 0}, {TRIGGER, 240, 640, 0.7, 0, -100}},
        Zooms{{PATH, 120, 260, 0.7, 0, -70}},
        Zooms{{TRIGGER, 100, 200, 0.8, 0, 0}, {TRIGGER, 640, 340, 0.7, -100, -100},
              {TRIGGER, 1120, 425, 0.7, -300, -50}},
        Zooms{{PATH, 150, 265, 0.7, 0, -30}},
        Zooms{{PATH, 400, 850, 0.7, 0, -190}},
        Zooms{{TRIGGER, 200, 480, 0.8, 0, -100}},
        Zooms{{TRIGGER, 270, 530, 0.8, 0, -100}, {TRIGGER, 1005, 550, 0.8, -400, -100}},
        // The upper route's trigger zooms; the lower route's never does.
        Zooms{{TRIGGER, 130, 370, 0.8, 0, -100}, {PATH, 460, 460, 0.8, -200, 60}, {TRIGGER, 1160, 125, 0.7, -500, 100}},
        Zooms{{TRIGGER, 200, 330, 0.75, 0, -150}, {PATH, 800, 310, 0.7, -400, 50}, {PATH, 1100, 260, 0.8, -200, 0}},
    };
    return zooms;
}

// Takes half sizes in pixels and divides by 30, the number of pixels to a Box2D metre. The shape
// is centred on its own origin; its place in the level is kept beside it in PlacedShape.
std::unique_ptr<b2Shape> boxShape(double hw, double hh) {
    auto s = std::make_unique<b2PolygonShape>();
    s->SetAsBox(float(hw / 30), float(hh / 30));
    return s;
}

std::unique_ptr<b2Shape> circleShape(double r) {
    auto s = std::make_unique<b2CircleShape>();
    s->m_radius = float(r / 30);
    return s;
}

}  // namespace

// A single script is enough to switch both lookups away from the tables, so a level's rows stop
// having any effect once it gets one.
bool levelIsScripted(const vlork::VlorkMain& game) { return !game.levelManager->currentLevel().scripts.empty(); }

std::vector<CritterSpawn> critterSpawns(const vlork::VlorkMain& game) {
    const int level = game.levelManager->levelNum();
    // Level numbers outside 1 to 25 give an empty list instead of indexing past the table.
    if (!levelIsScripted(game)) return level >= 1 && level <= 25 ? allSpawns()[std::size_t(level - 1)] : Spawns{};
    Spawns out;
    for (const vlork::LevelScript& script : game.levelManager->currentLevel().scripts)
        for (const vlork::LevelScript::Step& step : script.steps) {
            // Steps without critters are passed over, and so are waves marked besideHero, so the
            // result does not list those critters.
            if (!step.critters || step.critters->besideHero) continue;
            for (const vlork::CritterWave::Group& group : step.critters->groups)
                for (const vlork::CritterInfo& c : group.critters)
                    out.push_back({c.type(), c.x(), c.y(), c.scale(), c.mirroredCostume()});
        }
    return out;
}

// A script with several zoom steps yields one entry per step, in script order, all with that
// script's checkpoint kind and position.
std::vector<ScriptedZoom> scriptedZooms(const vlork::VlorkMain& game) {
    const int level = game.levelManager->levelNum();
    if (!levelIsScripted(game)) return level >= 1 && level <= 25 ? allZooms()[std::size_t(level - 1)] : Zooms{};
    Zooms out;
    for (const vlork::LevelScript& script : game.levelManager->currentLevel().scripts)
        for (const vlork::LevelScript::Step& step : script.steps)
            if (step.zoom)
                out.push_back({script.checkpointKind, script.at.x, script.at.y, step.zoom->factor, step.zoom->offsetX,
                               step.zoom->offsetY});
    return out;
}

std::vector<PlacedShape> critterShapes(const CritterSpawn& s) {
    // Drops the fraction towards zero, so 10.7 becomes 10 and -5.5 becomes -5.
    auto px = [](double v) { return float(std::trunc(v)); };
    const double k = s.scale, m = s.mirrored ? -1 : 1;
    std::vector<PlacedShape> out;
    // Offsets are scaled before the spawn point is added, and only the sum is truncated; half
    // sizes are truncated on their own. The last box of a mirrored ram at 470, 580 with scale 0.8
    // is centred at 486, 572 with half sizes 19 and 13.
    auto box = [&](double dx, double dy, double hw, double hh) {
        out.push_back({boxShape(std::trunc(hw * k), std::trunc(hh * k)), b2Vec2(px(s.x + dx * k), px(s.y + dy * k))});
    };
    auto circle = [&](double dx, double dy, double r) {
        out.push_back({circleShape(std::trunc(r * k)), b2Vec2(px(s.x + dx * k), px(s.y + dy * k))});
    };
    switch (s.kind) {
        case BEAR: circle(0, 0, 48); break;
        case POLAR_BEAR: circle(0, 0, 45); break;
        case FISH: circle(0, 0, 28); break;
        // Multiplying an x offset by m flips it to the other side for a mirrored critter. At scale
        // 1 the box spans 26 to 42 px from the spawn point and the circle -8 to 28, so the two
        // overlap slightly.
        case PENGUIN:
            box(m * 34, 0, 8, 16);
            circle(m * 10, 0, 18);
            break;
        case RAM:
            // This box is centred on the spawn point and needs no m. The two circles reach lowest,
            // 50 px below the spawn point at scale 1, against 26 for the box.
            box(0, 0, 35, 26);
            circle(-m * 16, 32, 18);
            circle(m * 30, 32, 18);
            box(-m * 20, -10, 24, 17);
            break;
        case BEAVER: {
            auto poly = std::make_unique<b2PolygonShape>();
            b2Vec2 v[4] = {{-42, -5}, {-2, -22}, {-2, 22}, {-42, 5}};
            // Converts the corners from pixels to metres in place. Mirroring reverses their
            // winding, which does no harm because Set builds the convex hull itself.
            for (auto& p : v) p = b2Vec2(float(m * p.x / 30), float(p.y / 30));
            poly->Set(v, 4);
            // The corners are relative to the spawn point, which is passed on without truncation.
            // The shape lies wholly to one side of it: 2 to 42 px to the left, or to the right
            // when mirrored.
            out.push_back({std::move(poly), b2Vec2(float(s.x), float(s.y))});
            break;
        }
        // Any other kind yields an empty list, so callers must not count on a first shape.
        default: break;
    }
    return out;
}

}  // namespace terrain_test
