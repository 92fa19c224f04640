/*
 * Collects the terrain and water bodies of the running level and answers overlap and ground
 * queries about them, which then serve to stand the hero at a chosen spot. The bodies are gathered
 * once, when a LevelWorld is made, and kept as borrowed pointers, so it must be made after the
 * level start and is good only while those bodies live. Callers think in pixels; positions are
 * turned into metres just before Box2D sees them. A probe goes from ray cast to placement to
 * overlap test to 40 game frames, and stops at the first stage that fails.
 */
#include "terrain/LevelWorld.h"

#include <algorithm>

#include "game/ContactListener.h"
#include "game/actor/VlorkActor.h"
#include "game/manager/LevelManager.h"
#include "game/util/PhysVals.h"
#include "game/util/PhysicsWorld.h"
#include "platform/Input.h"

namespace terrain_test {

namespace {

constexpr double RATIO = vlork::PhysVals::RATIO;

b2Vec2 metres(double x, double y) { return b2Vec2(float(x / RATIO), float(y / RATIO)); }

bool touchesOther(const b2Body* body, const b2Body* other) {
    // Box2D lists a contact as soon as two bounding boxes meet, so IsTouching is needed to tell a
    // real touch.
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other == other && e->contact->IsTouching()) return true;
    return false;
}

}  // namespace

LevelWorld::LevelWorld(vlork::VlorkMain& game, int exceptPiece) {
    // A piece is known by its placement: its body's origin is the placement point.
    auto leftOut = [&](const b2Body* body) {
        // Compared with a small tolerance in metres, since both points have been rounded to float.
        for (const vlork::TerrainInfo& p : game.levelManager->terrainArr())
            if (p.type() == exceptPiece && (body->GetPosition() - metres(p.x(), p.y())).Length() < 1e-4f) return true;
        return false;
    };
    for (const vlork::ActorPtr& actor : game.actors) {
        // The null test must come first, as leftOut reads the body's position.
        if (!actor->body() || leftOut(actor->body())) continue;
        if (actor->type() == vlork::Actor::TYPE_TERRAIN) terrain_.push_back(actor->body());
        if (actor->type() == vlork::Actor::TYPE_WATER) water_.push_back(actor->body());
    }
}

bool LevelWorld::overlaps(const b2Shape& shape, const b2Transform& at, bool withWater) const {
    auto hits = [&](const std::vector<b2Body*>& bodies) {
        // b2TestOverlap counts the thin skin Box2D keeps around polygons, so shapes a hair apart
        // already overlap.
        for (const b2Body* body : bodies)
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                if (b2TestOverlap(&shape, 0, f->GetShape(), 0, at, body->GetTransform())) return true;
        return false;
    };
    return hits(terrain_) || (withWater && hits(water_));
}

bool LevelWorld::overlaps(const b2Shape& shape, b2Vec2 centrePx, bool withWater) const {
    return overlaps(shape, b2Transform(metres(centrePx.x, centrePx.y), b2Rot(0)), withWater);
}

bool LevelWorld::overlapsHero(const vlork::VlorkActor& hero) const {
    for (const b2Body* body : {hero.body(), hero.wheel()})
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (overlaps(*f->GetShape(), body->GetTransform(), true)) return true;
    return false;
}

std::optional<double> LevelWorld::groundBelow(double x, double fromY, double range) const {
    struct Nearest : b2RayCastCallback {
        // Hits have fractions from 0 to 1, so 2 means that nothing was hit.
        float fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
            const vlork::Actor* actor = vlork::Actor::fromBody(f->GetBody());
            // Returning -1 makes Box2D pass over this fixture and go on with the full ray;
            // returning frac below shortens the ray to this hit.
            if (f->IsSensor() || !actor || actor->type() != vlork::Actor::TYPE_TERRAIN) return -1;
            fraction = std::min(fraction, frac);
            return frac;
        }
    } nearest;
    // The world is reached through a terrain body, so without one there is nothing to ask.
    if (terrain_.empty()) return std::nullopt;
    // Box2D does not report a polygon that holds the ray's start, so fromY should lie above the
    // ground that is sought.
    terrain_.front()->GetWorld()->RayCast(&nearest, metres(x, fromY), metres(x, fromY + range));
    if (nearest.fraction > 1) return std::nullopt;
    // From 100 with a range of 150, a fraction of 0.4 gives ground at 160.
    return fromY + nearest.fraction * range;
}

double LevelWorld::lowestPoint() const {
    // Pixel y grows downward, so the lowest point is the largest y; without terrain this start
    // value is returned.
    double low = -1e9;
    for (const b2Body* body : terrain_)
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < poly->m_count; ++i)
                low = std::max(low, double(body->GetWorldPoint(poly->m_vertices[i]).y) * RATIO);
        }
    return low;
}

b2Vec2 heroCentre(const vlork::VlorkActor& hero) {
    const b2Vec2 p = hero.body()->GetPosition();
    return b2Vec2(float(p.x * RATIO), float(p.y * RATIO));
}

// Coordinates are cut to whole pixels. For ground at 640.7, standHeroAt passes 611.7, the start
// becomes 611 and the wheel's bottom 639, so the gap is 1.7 px.
void placeHero(vlork::VlorkActor& hero, double x, double y) {
    // The offsets at which the hero builds its box, wheel and ground sensor around its start.
    const double ix = int(x), iy = int(y);
    const std::pair<b2Body*, double> parts[] = {{hero.body(), -10}, {hero.wheel(), 12}, {hero.groundSensor(), 30}};
    for (auto [body, dy] : parts) {
        body->SetTransform(metres(ix, iy + dy), 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        // Setting a zero velocity does not wake a sleeping body, so it is woken here.
        body->SetAwake(true);
    }
    hero.stop();
}

bool boxTouches(const vlork::VlorkActor& hero, const b2Body* body) { return touchesOther(hero.body(), body); }

bool boxInWater(const vlork::VlorkActor& hero) {
    for (const b2ContactEdge* e = hero.body()->GetContactList(); e; e = e->next) {
        const vlork::Actor* other = vlork::Actor::fromBody(e->other);
        if (e->contact->IsTouching() && other && other->type() == vlork::Actor::TYPE_WATER) return true;
    }
    return false;
}

// Without a listener Box2D still collides bodies and tracks contacts, so boxTouches keeps working;
// only the callbacks to the game stop.
ContactRulesOff::ContactRulesOff(vlork::VlorkMain& game) : game_(game) { game_.physics().setContactListener(nullptr); }

ContactRulesOff::~ContactRulesOff() { game_.physics().setContactListener(game_.contactListener()); }

std::optional<double> standHeroAt(GameHarness& h, const LevelWorld& world, double x, double fromY, double range) {
    const std::optional<double> ground = world.groundBelow(x, fromY, range);
    if (!ground) return std::nullopt;
    vlork::VlorkActor& hero = h.hero();
    // The wheel's bottom (28 px below the start point) a pixel above the ground.
    placeHero(hero, x, *ground - 29);
    // Tested before any frame runs, because the solver would push an overlapping hero out and hide
    // that it does not fit.
    if (world.overlapsHero(hero)) return std::nullopt;
    h.frames(40);
    if (!hero.groundSensorIsTouchingTerrain() || boxInWater(hero)) return std::nullopt;
    return ground;
}

void HeroKeys::set(int code, bool& state, bool down) {
    if (state == down) return;
    state = down;
    if (down) h_.pressKey(code);
    else h_.releaseKey(code);
}

void HeroKeys::hold(bool right, bool left, bool up) {
    set(platform::Keys::RIGHT, right_, right);
    set(platform::Keys::LEFT, left_, left);
    set(platform::Keys::UP, up_, up);
}

std::vector<int> levelGroup(int group) {
    std::vector<int> levels;
    // Group 0 gives levels 1 to 5 and group 4 gives 21 to 25.
    for (int n = group * 5 + 1; n <= group * 5 + 5; ++n) levels.push_back(n);
    return levels;
}

}  // namespace terrain_test
