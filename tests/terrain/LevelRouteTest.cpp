// Each level can be crossed: the hero, steered like a player (walking, jumping at chosen
// spots, letting go of the direction in the air), reaches the win stone, with the blocks a
// player would have built standing frozen where they would stand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "terrain/HeroReplica.h"
#include "terrain/TerrainWorld.h"

namespace terrain_test {
namespace {

// A frozen block: a static box (centre and half sizes, pixels) or, with three points, a
// triangle.
struct Block {
    double x, y, hw, hh;
    double angleDeg = 0;
};

// One stretch of a route: walk in a direction, jump once when passing `jumpAt` on ground,
// let go of the direction in the air from `glideAt` on (the hero brakes), and go on to the
// next stretch once standing beyond `until`. NONE leaves a field out.
constexpr double NONE = 1e9;
struct Stretch {
    int dir;
    double jumpAt = NONE, glideAt = NONE, until = NONE;
};

struct Route {
    int level;
    std::vector<Stretch> stretches;
    std::vector<Block> blocks;
    int frames = 1500;
};

// The simple case: walk one way, jumping at each of `jumps` and gliding from each of
// `glides` (as many as jumps, or none).
Route walk(int level, int dir, std::vector<double> jumps = {}, std::vector<double> glides = {},
           std::vector<Block> blocks = {}) {
    Route r{level, {}, std::move(blocks)};
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        double glide = i < glides.size() ? glides[i] : NONE;
        double until = glide != NONE ? glide : jumps[i] + dir * 40;
        r.stretches.push_back({dir, jumps[i], glide, until});
    }
    r.stretches.push_back({dir});
    return r;
}

bool boxTouches(const HeroReplica& hero, const Checkpoint& c) {
    return std::abs(hero.x() - c.x) < 14 + 40 && std::abs(hero.y() - c.y) < 30 + 40;
}

// Runs a route; returns the frame of the win touch or -1, and says where the hero ended.
int run(const Route& r, bool verbose) {
    const LevelLayout& level = levelLayout(r.level);
    TerrainWorld terrain(level);
    for (auto& b : r.blocks) {
        b2BodyDef def;
        def.position.Set(float(b.x / 30), float(b.y / 30));
        def.angle = float(b.angleDeg * M_PI / 180);
        b2Body* body = terrain.world().CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(float(b.hw / 30), float(b.hh / 30));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 5.5f;
        body->CreateFixture(&fd);
    }
    const Checkpoint* win = nullptr;
    for (auto& c : level.checkpoints)
        if (c.kind == CP_WIN) win = &c;
    if (!win) return -1;
    HeroReplica hero(terrain.world(), level.startX, level.startY);
    std::size_t k = 0;
    bool jumped = false, gliding = false;
    for (int f = 0; f < r.frames; ++f) {
        terrain.world().Step(1.0f / 30, 10, 10);
        hero.update();
        if (boxTouches(hero, *win)) return f;
        if (hero.y() > 1600 || hero.boxInWater()) break;
        bool ground = hero.groundSensorIsTouching();
        const Stretch& st = r.stretches[k];
        double along = st.dir * hero.x();
        bool up = false;
        if (!jumped && st.jumpAt != NONE && along >= st.dir * st.jumpAt && ground) up = jumped = true;
        if (st.glideAt != NONE && along >= st.dir * st.glideAt && !ground) gliding = true;
        if (gliding && ground) gliding = false;
        bool push = !gliding && f > 10;
        hero.steer(push && st.dir > 0, push && st.dir < 0, up);
        if (k + 1 < r.stretches.size() && st.until != NONE && along >= st.dir * st.until && ground &&
            (jumped || st.jumpAt == NONE) && !up) {
            ++k;
            jumped = gliding = false;
        }
        if (verbose && f % 10 == 0)
            std::printf("  f%d x %.0f y %.0f %s stretch %zu\n", f, hero.x(), hero.y(), ground ? "ground" : "air", k);
    }
    if (verbose) std::printf("  ended at x %.0f y %.0f\n", hero.x(), hero.y());
    return -1;
}

std::vector<Route> routes() {
    std::vector<Route> r;
    r.push_back(walk(1, +1, {930}));
    r.push_back(walk(3, +1));
    r.push_back(walk(7, +1));
    r.push_back(walk(9, +1));
    r.push_back(walk(23, +1));
    r.push_back(walk(16, -1));
    r.push_back(walk(19, +1, {1290}));
    r.push_back(walk(8, +1, {410, 660, 915, 1180, 1430, 1850}, {590, 850, 1120, 1370, 1780, 2010}));
    r.push_back(walk(10, +1, {395, 720, 1075, 1310}));
    r.push_back(walk(13, +1, {270}));
    r.push_back(walk(24, +1, {1640}));
    r.push_back(walk(5, +1, {175, 585, 845, 965}, {NONE, 790, 920, NONE}));
    // Path building: the blocks stand where a player would leave them.
    r.push_back(walk(2, +1, {560}, {}, {{790, 553, 196, 9, -15.3}}));  // the stone board as a ramp
    // Two stairs of squares: up to the block, then up to the islet with the stone.
    r.push_back(walk(4, +1, {670, 760, 845, 935, 1000, 1070}, {720, 800, 890, 975, 1045, 1140},
                     {{740, 498, 42, 42}, {830, 502, 39, 39}, {830, 427, 36, 36}, {990, 296, 27, 27},
                      {1060, 290, 33, 33}, {1060, 227, 30, 30}}));
    // A board left sticking out over the gap from the big island.
    r.push_back(walk(11, +1, {520, 825}, {NONE, 1040}, {{700, 543, 140, 8}}));
    // A big square on the first post, then post to post.
    r.push_back(walk(20, +1, {205, 410, 575, 740}, {300, 545, 715, 900}, {{362, 359, 66, 66}}));
    // A board laid flat on the first post, boards from post to post, a jump to the pillar.
    r.push_back(walk(25, +1, {660, 800, 1045, 1355}, {790, 830, NONE, NONE},
                     {{560, 535, 140, 7}, {950, 360, 140, 7, -10.9}, {1236, 362, 168, 9, 9.6}}));
    // Up the ledges of the pit's west wall, across to the floating islet, out on the east rim.
    r.push_back({15, {{-1, 735, 680, 680}, {-1, 650, 580, 580}, {+1, 575, NONE, 800}, {+1, 955, NONE, NONE}}, {}});
    // Up the shaft from ledge to ledge, one wall and then the other.
    r.push_back({21,
                 {{-1, 372, 330, 330}, {+1, 318, 515, 515}, {-1, 492, 320, 320}, {+1, 318, 515, 515},
                  {+1, 540, NONE, NONE}},
                 {}});
    // A board from corner to corner up to the floe, squares as steps on the floe, the second
    // board from them up to the pillar.
    r.push_back(walk(17, +1, {250, 640, 720}, {NONE, 690, 780},
                     {{478, 640, 196, 11, -18.5}, {700, 555, 30, 30}, {775, 549, 36, 36}, {775, 480, 33, 33},
                      {950, 348, 184, 9, -27.1}}));
    // A board across the two posts, the big square on it as a step up to the snowfield.
    r.push_back(walk(18, +1, {480, 560}, {530, 640}, {{465, 543, 140, 8}, {560, 490, 45, 45}}));
    // Down from the high block, across the floes, up a staircase of two square columns on the
    // last floe to the shelf with the stone.
    r.push_back(walk(14, +1, {150, 340, 700, 925, 1035}, {250, 560, 905, 990, 1250},
                     {{935, 675, 27, 75}, {1014, 610, 42, 140}}));
    // The ice squares as steps at the end of the first island, the long board from the column.
    r.push_back(walk(6, +1, {400, 470, 535, 790}, {440, 500, 700, NONE},
                     {{460, 254, 30, 30}, {526, 251, 33, 33}, {526, 185, 33, 33}, {1112, 100, 280, 14, 6.2}}));
    return r;
}

TEST(LevelRoute, HeroReachesTheWinStone) {
    bool verbose = std::getenv("VLORK_ROUTE_TRACE") != nullptr;
    const char* only = std::getenv("VLORK_ROUTE_LEVEL");
    for (auto& route : routes()) {
        if (only && std::atoi(only) != route.level) continue;
        int f = run(route, verbose);
        EXPECT_GE(f, 0) << "level " << route.level << ": the hero does not reach the stone";
        if (verbose) std::printf("level %d: win after %d frames\n", route.level, f);
    }
}

}  // namespace
}  // namespace terrain_test
