/*
 * Builds the wedge from a pixel outline, converted to metres, and leaves damage, lifetime and
 * removal to the critter base.
 */
#include "game/actor/critters/Beaver.h"

#include <vector>

#include "game/util/PhysVals.h"
#include "game/util/UtilFunc.h"

namespace vlork {

b2Body* Beaver::build(double x, double y, double scale, bool mirrored) {
    // In pixels about the spawn point.
    static constexpr double OUTLINE[4][2] = {{-42, -5}, {-2, -22}, {-2, 22}, {-42, 5}};
    // The outline with x negated and the points listed in reverse: negating alone would turn the
    // winding round, and this order keeps it the same for both wedges.
    static constexpr double MIRRORED[4][2] = {{42, -5}, {42, 5}, {2, 22}, {2, -22}};
    std::vector<b2Vec2> vertices;
    for (const auto& p : mirrored ? MIRRORED : OUTLINE)
        vertices.emplace_back(float(p[0] * scale / PhysVals::RATIO), float(p[1] * scale / PhysVals::RATIO));
    b2FixtureDef fd = liveFixture(9, 0.7, 0.8);
    return UtilFunc::createDynamicPolygon(x, y, vertices, fd);
}

Beaver::Beaver(platform::ContainerPtr container, double x, double y, double scale, bool mirrored)
    : Critter(std::move(container), build(x, y, scale, mirrored), makeLook("BeaverMC", "BeaverKO_MC", scale),
              CritterInfo::BEAVER) {}

}  // namespace vlork
