/*
 * Builds Box2D bodies from pixel sizes and outlines, and formats times. Each builder first makes
 * the body through PhysVals, giving up with null if that is refused, then checks the shape and
 * attaches it. A shape that fails its check is reported on stderr and left out, so a returned body
 * may have no fixture. Polygons are checked before Box2D sees them, because its own checks are
 * assertions that would stop the program.
 */
#include "game/util/UtilFunc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/util/PhysVals.h"

namespace vlork {

namespace {

// Cuts toward zero, so 45.9 gives 45 and -45.9 gives -45; NaN and infinities become 0.
double wholePixels(double v) { return std::isfinite(v) ? std::trunc(v) : 0.0; }

float metres(double pixels) { return float(pixels / PhysVals::RATIO); }

void reportBadShape(const char* what) { std::fprintf(stderr, "vlork: %s; the fixture is left out\n", what); }

// Positive when o, a, b turn counter-clockwise with y up, zero when they lie on one line. Worked
// in double to lose less in the products of small differences.
double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
}

// Area of the convex hull, with the points that Box2D would weld together merged first:
// b2PolygonShape::Set asserts on fewer than 3 distinct points and on a degenerate hull.
double hullArea(const std::vector<b2Vec2>& input) {
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> pts;
    for (const b2Vec2& v : input) {
        bool unique = std::none_of(pts.begin(), pts.end(),
                                   [&](const b2Vec2& p) { return b2DistanceSquared(p, v) < weld * weld; });
        if (unique) pts.push_back(v);
    }
    if (pts.size() < 3) return 0;
    // The hull is built as two chains over points sorted by x, then y: one going forward here, one
    // coming back below.
    std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The bound t keeps the return chain from popping points of the finished forward chain.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The return chain ends on the starting point again, so that duplicate is dropped. Points on
    // one line leave only two here, hence no area.
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3) return 0;
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % hull.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(area) / 2;
}

// A convex polygon with the vertices in the caller's order where Box2D allows it: Set()
// re-orders them and takes the convex hull; when the hull holds the same points, the
// vertices are turned back to start at the caller's first one.
bool makePolygon(const std::vector<b2Vec2>& vertices, b2PolygonShape& shape) {
    if (vertices.size() < 3 || vertices.size() > std::size_t(b2_maxPolygonVertices)) {
        reportBadShape("a polygon needs 3 to 8 vertices");
        return false;
    }
    // Box2D's mass computation asserts on areas below its epsilon; keep a margin.
    if (hullArea(vertices) <= 4 * double(b2_epsilon)) {
        reportBadShape("a polygon has no area");
        return false;
    }
    shape.Set(vertices.data(), int(vertices.size()));
    const int n = shape.m_count;
    // Fewer points than given means some were merged or lay inside the hull or on an edge; the
    // caller's order can't be restored, so Box2D's stays.
    if (n != int(vertices.size())) return true;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (b2DistanceSquared(shape.m_vertices[i], vertices[0]) < 1e-12f) start = i;
    // Either the first vertex was not found or it already leads.
    if (start <= 0) return true;
    // An outline wound the other way fails this comparison, since Set() winds counter-clockwise,
    // and keeps Box2D's order.
    for (int i = 0; i < n; ++i)
        if (b2DistanceSquared(shape.m_vertices[(start + i) % n], vertices[std::size_t(i)]) >= 1e-12f) return true;
    // The square (0,0), (1,0), (1,1), (0,1) comes back from Set() starting at (1,0), so start is 3
    // and the rotation puts (0,0) first again. Normal i belongs to the edge leaving vertex i, so
    // both arrays must turn together.
    b2Vec2 v[b2_maxPolygonVertices], nrm[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) {
        v[i] = shape.m_vertices[(start + i) % n];
        nrm[i] = shape.m_normals[(start + i) % n];
    }
    std::copy(v, v + n, shape.m_vertices);
    std::copy(nrm, nrm + n, shape.m_normals);
    return true;
}

b2Body* makeBody(double xMetres, double yMetres, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(float(xMetres), float(yMetres));
    return PhysVals::createBody(def);
}

// The caller's definition keeps its own shape pointer: ours lives only in this call.
void addFixture(b2Body* body, const b2FixtureDef& settings, const b2Shape& shape) {
    b2FixtureDef def = settings;
    def.shape = &shape;
    // Box2D clones the shape, so the caller's local one may go out of scope afterwards.
    body->CreateFixture(&def);
}

}  // namespace

b2Body* UtilFunc::createDynamicBox(double x, double y, double halfWidth, double halfHeight, b2FixtureDef& fixture) {
    b2Body* body = makeBody(wholePixels(x) / PhysVals::RATIO, wholePixels(y) / PhysVals::RATIO, b2_dynamicBody);
    if (!body) return nullptr;
    // Cut before the check: a half width of 0.9 becomes 0 and is refused, while 15.8 becomes 15,
    // or 0.5 metres.
    double hw = wholePixels(halfWidth), hh = wholePixels(halfHeight);
    if (hw < 1 || hh < 1) {
        reportBadShape("a box needs half sizes of at least 1 pixel");
        return body;
    }
    b2PolygonShape shape;
    shape.SetAsBox(metres(hw), metres(hh));
    addFixture(body, fixture, shape);
    return body;
}

b2Body* UtilFunc::createDynamicCircle(double x, double y, double radius, b2FixtureDef& fixture) {
    b2Body* body = makeBody(wholePixels(x) / PhysVals::RATIO, wholePixels(y) / PhysVals::RATIO, b2_dynamicBody);
    if (!body) return nullptr;
    // A radius that is not finite becomes 0 here and fails the check below.
    double r = wholePixels(radius);
    if (r < 1) {
        reportBadShape("a circle needs a radius of at least 1 pixel");
        return body;
    }
    b2CircleShape shape;
    shape.m_radius = metres(r);
    addFixture(body, fixture, shape);
    return body;
}

// Only the position is in pixels and cut to whole ones; the vertices go to the shape unscaled.
b2Body* UtilFunc::createDynamicPolygon(double x, double y, const std::vector<b2Vec2>& vertices, b2FixtureDef& fixture) {
    b2Body* body = makeBody(wholePixels(x) / PhysVals::RATIO, wholePixels(y) / PhysVals::RATIO, b2_dynamicBody);
    if (!body) return nullptr;
    b2PolygonShape shape;
    if (makePolygon(vertices, shape)) addFixture(body, fixture, shape);
    return body;
}

b2Body* UtilFunc::createCompositeBoodyFromCoords(const std::vector<std::vector<platform::Point>>& outlines,
                                                 platform::Point position, b2FixtureDef& fixture, b2BodyType type) {
    // Unlike the other builders, this keeps fractions of a pixel in the position.
    b2Body* body = makeBody(position.x / PhysVals::RATIO, position.y / PhysVals::RATIO, type);
    if (!body) return nullptr;
    for (const auto& outline : outlines) {
        std::vector<b2Vec2> vertices;
        vertices.reserve(outline.size());
        for (const platform::Point& p : outline) vertices.emplace_back(metres(p.x), metres(p.y));
        b2PolygonShape shape;
        // A bad outline costs only its own fixture; the remaining ones are still added.
        if (makePolygon(vertices, shape)) addFixture(body, fixture, shape);
    }
    return body;
}

std::string UtilFunc::formatTime(double seconds) {
    // Written as a negation so that NaN, like negatives and anything under a second, ends here.
    if (!(seconds >= 1)) return "00:00";
    // The cap keeps huge or infinite values within what the integer type can hold.
    const auto total = static_cast<long long>(std::min(seconds, 9.0e15));
    const long long hours = total / 3600, minutes = (total % 3600) / 60, secs = total % 60;
    // Pads to two digits without cutting longer numbers: 3725 seconds read 01:02:05, and 100 hours
    // keep all three digits.
    auto field = [](long long v) { return std::string(v < 10 ? 1 : 0, '0') + std::to_string(v); };
    if (hours == 0) return field(minutes) + ":" + field(secs);
    return field(hours) + ":" + field(minutes) + ":" + field(secs);
}

}  // namespace vlork
