/*
 * Builds a level's static bodies from its layout and answers geometric questions about them. The
 * constructor fills pieces_, which overlaps and lowestPoint walk fixture by fixture, while
 * groundBelow casts a ray through the world. Callers pass pixels; Box2D gets them divided by 30,
 * with y pointing down. Sensor fixtures stand for water and don't count as ground.
 */
#include "terrain/TerrainWorld.h"

#include <algorithm>

namespace terrain_test {

const vlork::PhysicsData& TerrainWorld::table() {
    static const vlork::PhysicsData data;
    return data;
}

TerrainWorld::TerrainWorld(const LevelLayout& level) : world_(std::make_unique<b2World>(b2Vec2(0, 10))) {
    for (auto& p : level.terrain) {
        b2Body* body = table().createBody(bodyNameOf(p.id), world_.get(), b2_staticBody);
        if (!body) continue;
        body->SetTransform(b2Vec2(float(p.x / 30), float(p.y / 30)), 0);
        pieces_.push_back(body);
    }
}

bool TerrainWorld::overlaps(const b2Shape& shape, b2Vec2 centrePx, bool withWater) const {
    b2Transform at(b2Vec2(centrePx.x / 30, centrePx.y / 30), b2Rot(0));
    for (b2Body* body : pieces_)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() && !withWater) continue;
            if (b2TestOverlap(&shape, 0, f->GetShape(), 0, at, body->GetTransform())) return true;
        }
    return false;
}

double TerrainWorld::groundBelow(double x, double fromY, double range) const {
    struct Nearest : b2RayCastCallback {
        float fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
            // Returning -1 ignores this fixture and lets the ray go on, so ground under water is
            // still found.
            if (f->IsSensor()) return -1;
            fraction = std::min(fraction, frac);
            return frac;
        }
    } cb;
    b2Vec2 a(float(x / 30), float(fromY / 30)), b(float(x / 30), float((fromY + range) / 30));
    world_->RayCast(&cb, a, b);
    // The fraction starts at 2, past the ray's end, so a miss gives -1. A hit at 0.5 from y 100
    // with range 300 gives 250.
    return cb.fraction <= 1 ? fromY + cb.fraction * range : -1;
}

double TerrainWorld::lowestPoint() const {
    double low = -1e9;
    for (b2Body* body : pieces_)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < poly->m_count; ++i)
                low = std::max(low, double(body->GetWorldPoint(poly->m_vertices[i]).y) * 30);
        }
    return low;
}

}  // namespace terrain_test
