#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "game/pe/PhysicsData.h"
#include "terrain/TerrainLevels.h"

namespace terrain_test {

// A level's terrain and water in a world of its own, built the way the terrain factory
// builds pieces: a static body from the body-shape table moved to (x / 30, y / 30).
class TerrainWorld {
public:
    explicit TerrainWorld(const LevelLayout& level);

    b2World& world() { return *world_; }
    const std::vector<b2Body*>& pieces() const { return pieces_; }

    // Whether a shape at a position (pixels) overlaps a terrain fixture; water strips count
    // only when `withWater` is set.
    bool overlaps(const b2Shape& shape, b2Vec2 centrePx, bool withWater) const;
    // The first solid surface below (x, fromY) within `range` pixels, or a negative value.
    double groundBelow(double x, double fromY, double range) const;
    // The lowest point of any solid terrain fixture, pixels.
    double lowestPoint() const;

    static const vlork::PhysicsData& table();

private:
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> pieces_;
};

}  // namespace terrain_test
