/*
 * Turns the flat literal table into named lists of fixtures in metres, then builds Box2D bodies
 * from them on request. The constructor does the conversion once, so a body request only looks up
 * its name and copies stored values into new fixtures.
 */
#include "game/pe/PhysicsData.h"

#include <cstdint>

#include "game/pe/PhysicsDataTable.h"

namespace vlork {

PhysicsData::PhysicsData() {
    using namespace physics_table;
    for (std::size_t e = 0; e < ENTRY_COUNT; ++e) {
        const physics_table::Entry& raw = ENTRIES[e];
        Entry& entry = table_[raw.name];
        // Records and polygons are half-open index ranges: Water1 has first record 1 and count 1,
        // so it reads only RECORDS[1], which in turn takes only POLYGONS[7].
        for (std::size_t r = raw.firstRecord; r < raw.firstRecord + raw.recordCount; ++r) {
            const Record& rec = RECORDS[r];
            FixtureRecord fr;
            fr.density = rec.density;
            fr.friction = rec.friction;
            fr.restitution = rec.restitution;
            fr.categoryBits = rec.categoryBits;
            fr.maskBits = rec.maskBits;
            fr.groupIndex = rec.groupIndex;
            fr.isSensor = rec.isSensor;
            fr.shapeKind = rec.shapeKind;
            for (std::size_t p = rec.firstPolygon; p < rec.firstPolygon + rec.polygonCount; ++p) {
                const Polygon& poly = POLYGONS[p];
                std::vector<b2Vec2>& out = fr.polygons.emplace_back();
                // Pixels become metres here: the vertex (86, 162) is stored as about (2.867, 5.4).
                for (int i = 0; i < poly.count; ++i)
                    out.emplace_back(float(poly.v[i].x / ptm_ratio), float(poly.v[i].y / ptm_ratio));
            }
            entry.push_back(std::move(fr));
        }
    }
}

const PhysicsData::Entry* PhysicsData::entry(const std::string& name) const {
    auto it = table_.find(name);
    // The pointer leads into the map, so it must not outlive this object.
    return it == table_.end() ? nullptr : &it->second;
}

b2Body* PhysicsData::createBody(const std::string& name, b2World* world, b2BodyType type, void* userData) const {
    const Entry* e = entry(name);
    // Checked before anything is created, so a failed call leaves the world unchanged.
    if (!e || !world) return nullptr;

    b2BodyDef bodyDef;
    bodyDef.type = type;
    bodyDef.position.Set(0, 0);
    bodyDef.angle = 0;
    bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(userData);
    b2Body* body = world->CreateBody(&bodyDef);

    for (const FixtureRecord& rec : *e) {
        b2FixtureDef fd;
        fd.density = float(rec.density);
        fd.friction = float(rec.friction);
        fd.restitution = float(rec.restitution);
        // The engine's filter is 16 bits wide; the one all-ones 32-bit mask keeps every bit.
        fd.filter.categoryBits = std::uint16_t(rec.categoryBits);
        fd.filter.maskBits = std::uint16_t(rec.maskBits);
        fd.filter.groupIndex = std::int16_t(rec.groupIndex);
        fd.isSensor = rec.isSensor;
        for (const auto& poly : rec.polygons) {
            b2PolygonShape shape;
            shape.Set(poly.data(), int32(poly.size()));
            // CreateFixture clones the shape, so this local one may go out of scope after each
            // pass.
            fd.shape = &shape;
            body->CreateFixture(&fd);
        }
    }
    return body;
}

}  // namespace vlork
