/*
 * Keeps one constant table that ties each critter's two clip names to its body shapes, and answers
 * lookups from it. Shapes are stored relative to the spawn point; costumeBounds moves them into
 * costume space by subtracting the costume's origin.
 */
#include "art/critters/CritterBodies.h"

#include <algorithm>

namespace art::critters {

namespace {

Body circle(double x, double y, double r) { return {Body::Shape::Circle, {x, y}, r}; }
Body box(double x, double y, double hw, double hh) { return {Body::Shape::Box, {x, y}, 0, hw, hh}; }

}  // namespace

const std::vector<CritterKind>& critterKinds() {
    // Built on the first call and never changed, so pointers from findCritterKind stay valid while
    // the program runs.
    static const std::vector<CritterKind> kinds{
        {"BearMC", "BearKO_MC", {circle(0, 0, 48)}, {0, 0}},
        {"PolarBearMC", "PolarBearKO_MC", {circle(0, 0, 45)}, {0, 0}},
        // The box carries the costume; the wheel it slides on lies in front of it.
        {"PenguinMC", "PenguinKO_MC", {box(34, 0, 8, 16), circle(10, 0, 18)}, {34, 0}},
        // Main box, front wheel, rear wheel, and the head that does the hitting.
        {"RamMC",
         "RamKO_MC",
         {box(0, 0, 35, 26), circle(-16, 32, 18), circle(30, 32, 18), box(-20, -10, 24, 17)},
         {0, 8}},
        {"BeaverMC",
         "BeaverKO_MC",
         {{Body::Shape::Polygon, {0, 0}, 0, 0, 0, {{-42, -5}, {-2, -22}, {-2, 22}, {-42, 5}}}},
         {0, 0}},
        {"Fish1MC", "FishKO_MC", {circle(0, 0, 28)}, {0, 0}},
    };
    return kinds;
}

const CritterKind* findCritterKind(std::string_view clip) {
    for (auto& k : critterKinds())
        if (k.liveClip == clip || k.knockedOutClip == clip) return &k;
    return nullptr;
}

platform::Rectangle costumeBounds(const CritterKind& kind) {
    // Starts inside out, so the first point taken sets all four edges; this needs at least one
    // body.
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    auto take = [&](double x, double y) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    };
    for (auto& body : kind.bodies) {
        // For the ram, with its origin at (0, 8), the head's top goes from -27 to -35 and the
        // wheels' bottom from 50 to 42, giving {-44, -35, 92, 77}.
        double cx = body.centre.x - kind.costumeOrigin.x, cy = body.centre.y - kind.costumeOrigin.y;
        switch (body.shape) {
            case Body::Shape::Circle:
                take(cx - body.radius, cy - body.radius), take(cx + body.radius, cy + body.radius);
                break;
            case Body::Shape::Box:
                take(cx - body.halfWidth, cy - body.halfHeight), take(cx + body.halfWidth, cy + body.halfHeight);
                break;
            case Body::Shape::Polygon:
                for (auto& v : body.vertices) take(cx + v.x, cy + v.y);
                break;
        }
    }
    return {l, t, r - l, b - t};
}

}  // namespace art::critters
