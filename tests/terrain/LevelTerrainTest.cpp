// The terrain of every level serves its placements, start, checkpoints and critters. The
// level data come from levelLayouts() (a local copy until the level manager lands) and the
// hero is the local replica until VlorkActor lands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "terrain/HeroReplica.h"
#include "terrain/TerrainWorld.h"

namespace terrain_test {
namespace {

struct Placed {
    std::unique_ptr<b2Shape> shape;
    b2Vec2 centre;  // pixels
};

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

// The hero's box and wheel at its start (its ground sensor is a sensor and pushes nothing).
std::vector<Placed> heroShapes(double x, double y) {
    double ix = std::trunc(x), iy = std::trunc(y);
    std::vector<Placed> out;
    out.push_back({boxShape(14, 30), b2Vec2(float(ix), float(iy - 10))});
    out.push_back({circleShape(16), b2Vec2(float(ix), float(iy + 12))});
    return out;
}

// The bodies a critter kind builds around its spawn point, whole pixels as the builders take
// them (the beaver's outline is not rounded).
std::vector<Placed> critterShapes(const Spawn& s) {
    auto px = [&](double v) { return float(std::trunc(v)); };
    double k = s.scale, m = s.mirrored ? -1 : 1;
    std::vector<Placed> out;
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
    case PENGUIN:
        box(m * 34, 0, 8, 16);
        circle(m * 10, 0, 18);
        break;
    case RAM:
        box(0, 0, 35, 26);
        circle(-m * 16, 32, 18);
        circle(m * 30, 32, 18);
        box(-m * 20, -10, 24, 17);
        break;
    case BEAVER: {
        auto poly = std::make_unique<b2PolygonShape>();
        b2Vec2 v[4] = {{-42, -5}, {-2, -22}, {-2, 22}, {-42, 5}};
        for (auto& p : v) p = b2Vec2(float(m * p.x / 30), float(p.y / 30));
        poly->Set(v, 4);
        out.push_back({std::move(poly), b2Vec2(float(s.x), float(s.y))});
        break;
    }
    default: break;
    }
    return out;
}

struct Sensor {
    double hw, hh;
};

Sensor sensorOf(int kind) {
    switch (kind) {
    case CP_DEFENSE: return {40, 50};
    case CP_TRIGGER: return {15, 200};
    default: return {40, 40};
    }
}

void frame(b2World& world, HeroReplica& hero) {
    world.Step(1.0f / 30, 10, 10);
    hero.update();
    hero.steer(false, false, false);
}

// Stands the hero on the surface below (x, fromY) and lets it settle; true when it then stands
// on ground with its box overlapping the rectangle.
bool standsAt(TerrainWorld& terrain, double x, double fromY, double range, double cx, double cy, Sensor s,
              double* groundOut = nullptr) {
    double g = terrain.groundBelow(x, fromY, range);
    if (g < 0) return false;
    double y = g - 29;
    for (auto& p : heroShapes(x, y))
        if (terrain.overlaps(*p.shape, p.centre, true)) return false;
    HeroReplica hero(terrain.world(), x, y);
    for (int i = 0; i < 40; ++i) frame(terrain.world(), hero);
    if (!hero.groundSensorIsTouching() || hero.boxInWater()) return false;
    bool overlapX = std::abs(hero.x() - cx) < 14 + s.hw;
    bool overlapY = hero.y() - 30 < cy + s.hh && hero.y() + 30 > cy - s.hh;
    if (groundOut) *groundOut = g;
    return overlapX && overlapY;
}

// Spawn points that lie inside a given outline (the basin, Terrain37, whose outline the table
// takes as it stands): the engine pushes such a critter out at its first step.
struct KnownOverlap {
    int level, kind;
    double x, y;
    const char* piece;
};
constexpr KnownOverlap KNOWN_OVERLAPS[] = {
    {8, FISH, 1265, 700, "Terrain37"},  // inside the left rim of the basin at (1230, 630)
};

bool isKnownOverlap(int level, const Spawn& s) {
    for (auto& k : KNOWN_OVERLAPS)
        if (k.level == level && k.kind == s.kind && k.x == s.x && k.y == s.y) return true;
    return false;
}

class LevelTerrain : public testing::TestWithParam<int> {};

TEST_P(LevelTerrain, ServesStartCheckpointsAndCritters) {
    const LevelLayout& level = levelLayout(GetParam());
    TerrainWorld terrain(level);

    for (auto& p : heroShapes(level.startX, level.startY))
        EXPECT_FALSE(terrain.overlaps(*p.shape, p.centre, true)) << "the hero's start overlaps terrain";

    double feet = std::trunc(level.startY) + 28;
    double g = terrain.groundBelow(std::trunc(level.startX), feet, 150);
    EXPECT_GE(g, 0) << "no ground within 150 px below the start";

    for (auto& c : level.checkpoints) {
        if (c.kind != CP_WIN && c.kind != CP_PATH_BUILD && c.kind != CP_DEFENSE) continue;
        Sensor s = sensorOf(c.kind);
        bool found = false;
        double ground = 0;
        for (int d = 0; d < 14 + s.hw && !found; d += 2)
            for (int sign : {1, -1}) {
                double x = c.x + sign * d;
                if (standsAt(terrain, x, c.y - s.hh + 7, 2 * s.hh + 62, c.x, c.y, s, &ground)) {
                    found = true;
                    break;
                }
            }
        EXPECT_TRUE(found) << "no standing spot touches checkpoint " << c.kind << " at (" << c.x << ", " << c.y << ")";
        if (found && (ground - c.y < 20 || ground - c.y > 62))
            std::printf("  level %d: checkpoint %d at (%g, %g) stands on ground %+g from its centre\n", level.number,
                        c.kind, c.x, c.y, ground - c.y);
    }

    for (auto& s : level.spawns) {
        if (isKnownOverlap(level.number, s)) {
            // Only the given basin may hold it: nothing of our own outlines.
            LevelLayout withoutBasin = level;
            std::erase_if(withoutBasin.terrain, [](const Placement& p) { return p.id == 1037; });
            TerrainWorld ours(withoutBasin);
            for (auto& p : critterShapes(s)) EXPECT_FALSE(ours.overlaps(*p.shape, p.centre, false));
            continue;
        }
        for (auto& p : critterShapes(s))
            EXPECT_FALSE(terrain.overlaps(*p.shape, p.centre, s.kind != FISH))
                << "critter " << s.kind << " at (" << s.x << ", " << s.y << ") overlaps terrain";
    }

    EXPECT_LE(terrain.lowestPoint(), 1600) << "terrain reaches below the fall-off line";
}

TEST_P(LevelTerrain, HeroStartsStanding) {
    const LevelLayout& level = levelLayout(GetParam());
    TerrainWorld terrain(level);
    HeroReplica hero(terrain.world(), level.startX, level.startY);
    for (int i = 0; i < 80; ++i) frame(terrain.world(), hero);
    EXPECT_TRUE(hero.groundSensorIsTouching());
    EXPECT_FALSE(hero.boxInWater());
    EXPECT_LT(hero.y(), 1600);
    EXPECT_LT(std::abs(hero.x() - level.startX), 40) << "the hero slid away from its start";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTerrain, testing::Range(1, 26),
                         [](const testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace terrain_test
