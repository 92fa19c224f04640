#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vlork {

// The table of named static body shapes: for every terrain piece and the water strip, the
// fixtures that outline it. Built once from the literal table and read-only afterwards.
class PhysicsData {
public:
    static constexpr double ptm_ratio = 30;  // pixels per metre of the outlines

    struct FixtureRecord {
        double density = 0;
        double friction = 0;
        double restitution = 0;
        std::uint32_t categoryBits = 1;
        std::uint32_t maskBits = 65535;
        std::int32_t groupIndex = 0;
        bool isSensor = false;
        std::string shapeKind;                        // always "POLYGON"; not read when building
        std::vector<std::vector<b2Vec2>> polygons;    // metres, in the winding the engine needs
    };
    using Entry = std::vector<FixtureRecord>;

    PhysicsData();

    // A new body of the named entry at (0, 0), or nullptr (and nothing created) when the
    // table has no such entry.
    b2Body* createBody(const std::string& name, b2World* world, b2BodyType type, void* userData = nullptr) const;

    const Entry* entry(const std::string& name) const;
    const std::map<std::string, Entry>& entries() const { return table_; }

private:
    std::map<std::string, Entry> table_;
};

}  // namespace vlork
