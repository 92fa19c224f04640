// The terrain of every level serves its start, checkpoints and critters: each level is built
// by the real level start (placements, start and checkpoints from the level manager, bodies
// from the terrain factory) and probed with the real hero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/actor/terrain/TerrainFactory.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "terrain/LevelScriptData.h"
#include "terrain/LevelWorld.h"

namespace terrain_test {
namespace {

using vlork::CheckPoint;

// Spawn points that lie inside a given outline (the basin, Terrain37, whose outline the table
// takes as it stands): the engine pushes such a critter out at its first step.
struct KnownOverlap {
    int level, kind;
    double x, y;
};
constexpr KnownOverlap KNOWN_OVERLAPS[] = {
    {8, FISH, 1265, 700},  // inside the left rim of the basin at (1230, 630)
};

bool isKnownOverlap(int level, const CritterSpawn& s) {
    for (const KnownOverlap& k : KNOWN_OVERLAPS)
        if (k.level == level && k.kind == s.kind && k.x == s.x && k.y == s.y) return true;
    return false;
}

// Half sizes of a checkpoint's sensor box, read from its fixture.
b2Vec2 sensorHalfSize(const CheckPoint& cp) {
    b2AABB box = cp.body()->GetFixtureList()->GetAABB(0);
    return b2Vec2((box.upperBound.x - box.lowerBound.x) * 15, (box.upperBound.y - box.lowerBound.y) * 15);
}

class LevelTerrain : public testing::TestWithParam<int> {
protected:
    vlork::VlorkMain& game() { return h.game(); }
    void start(int level) { game().uiManager->doLevel(level); }
    void leave() { game().clearLevel(); }

    GameHarness h;
};

// Every placement of the level has its outline and is in the world, where it was placed.
void expectPlacementsBuilt(vlork::VlorkMain& game, const LevelWorld& world) {
    const std::vector<vlork::TerrainInfo>& placements = game.levelManager->terrainArr();
    for (const vlork::TerrainInfo& p : placements) {
        EXPECT_TRUE(game.terrainFactory->knowsOutline(p.type())) << "piece " << p.type() << " has no outline";
        bool found = false;
        for (const auto* bodies : {&world.terrain(), &world.water()})
            for (const b2Body* b : *bodies)
                found = found || (std::abs(b->GetPosition().x * 30 - p.x()) < 0.01 &&
                                  std::abs(b->GetPosition().y * 30 - p.y()) < 0.01);
        EXPECT_TRUE(found) << "piece " << p.type() << " at (" << p.x() << ", " << p.y() << ")";
    }
    EXPECT_EQ(world.terrain().size() + world.water().size(), placements.size());
}

TEST_P(LevelTerrain, ServesStartCheckpointsAndCritters) {
    for (int level : levelGroup(GetParam())) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        const LevelWorld world(game());
        expectPlacementsBuilt(game(), world);

        // The hero as the level start built it, before any step.
        vlork::VlorkActor& hero = h.hero();
        EXPECT_FALSE(world.overlapsHero(hero)) << "the hero's start overlaps terrain or water";
        const platform::Point startPos = game().levelManager->startPos();
        EXPECT_TRUE(world.groundBelow(std::trunc(startPos.x), std::trunc(startPos.y) + 28, 150))
            << "no ground within 150 px below the start";

        // Only the given basin may hold a known overlap: nothing of our own outlines.
        const LevelWorld withoutBasin(game(), vlork::TerrainInfo::TERRAIN_37);
        for (const CritterSpawn& s : critterSpawns(game())) {
            // Fish spawn in the water; everything else must be clear of it too.
            const bool withWater = s.kind != FISH;
            const LevelWorld& around = isKnownOverlap(level, s) ? withoutBasin : world;
            for (const PlacedShape& p : critterShapes(s))
                EXPECT_FALSE(around.overlaps(*p.shape, p.centre, withWater))
                    << "critter " << s.kind << " at (" << s.x << ", " << s.y << ") overlaps terrain";
        }
        EXPECT_LE(world.lowestPoint(), 1600) << "terrain reaches below the fall-off line";

        // Standing spots, probed with the hero while the checkpoints do not react.
        const ContactRulesOff rulesOff(game());
        const vlork::ActorList checkpoints = *game().levelManager->checkPointsArr();
        for (const vlork::ActorPtr& actor : checkpoints) {
            const auto* cp = dynamic_cast<const CheckPoint*>(actor.get());
            ASSERT_NE(cp, nullptr);
            const int kind = cp->kind();
            if (kind != CheckPoint::TYPE_WIN && kind != CheckPoint::TYPE_PATH_BUILD && kind != CheckPoint::TYPE_DEFENSE)
                continue;
            const platform::Point c = cp->centre();
            const b2Vec2 half = sensorHalfSize(*cp);
            auto touchingFrom = [&](double x) -> std::optional<double> {
                const std::optional<double> g = standHeroAt(h, world, x, c.y - half.y + 7, 2 * half.y + 62);
                return g && boxTouches(hero, cp->body()) ? g : std::nullopt;
            };
            // Spots nearest the centre first, out to where the box can still reach the sensor.
            std::optional<double> ground;
            for (int d = 0; d < 14 + half.x && !ground; d += 2) {
                ground = touchingFrom(c.x + d);
                if (!ground && d > 0) ground = touchingFrom(c.x - d);
            }
            EXPECT_TRUE(ground) << "no standing spot touches checkpoint " << kind << " at (" << c.x << ", " << c.y
                                << ")";
            if (ground && (*ground - c.y < 20 || *ground - c.y > 62))
                std::printf("  level %d: checkpoint %d at (%g, %g) stands on ground %+g from its centre\n", level,
                            kind, c.x, c.y, *ground - c.y);
        }
        leave();
    }
}

TEST_P(LevelTerrain, HeroStartsStandingWithFullHitPoints) {
    for (int level : levelGroup(GetParam())) {
        SCOPED_TRACE("level " + std::to_string(level));
        start(level);
        h.frames(80);
        vlork::VlorkActor& hero = h.hero();
        EXPECT_TRUE(hero.groundSensorIsTouchingTerrain());
        EXPECT_EQ(hero.hp(), vlork::VlorkActor::VLORK_DEFAULT_HP);
        EXPECT_FALSE(game().levelEnded());
        EXPECT_LT(std::abs(heroCentre(hero).x - game().levelManager->startPos().x), 40)
            << "the hero slid away from its start";
        leave();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTerrain, testing::Range(0, LEVEL_GROUPS),
                         [](const testing::TestParamInfo<int>& p) {
                             const std::vector<int> levels = levelGroup(p.param);
                             return "Levels" + std::to_string(levels.front()) + "To" + std::to_string(levels.back());
                         });

}  // namespace
}  // namespace terrain_test
