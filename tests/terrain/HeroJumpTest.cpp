// Measures what the hero can jump, in a real world with the hero's bodies and forces, so that
// the terrain's gaps and steps are laid out from measured values.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "terrain/HeroReplica.h"

namespace terrain_test {
namespace {

constexpr double GROUND = 600;  // top of the take-off strip, pixels

struct Strip {
    double left, right, top;
};

b2Body* addStrip(b2World& world, const Strip& s) {
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    double hw = (s.right - s.left) / 2, hh = 200;
    shape.SetAsBox(float(hw / 30), float(hh / 30), b2Vec2(float((s.left + hw) / 30), float((s.top + hh) / 30)), 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.8f;
    fd.restitution = 0.1f;
    body->CreateFixture(&fd);
    return body;
}

void frame(b2World& world, HeroReplica& hero, bool right, bool left, bool up) {
    world.Step(1.0f / 30, 10, 10);
    hero.update();
    hero.steer(right, left, up);
}

struct Flight {
    double apex = 0;    // rise of the box centre above its resting height, pixels
    double landed = 0;  // horizontal travel of the box centre until the sensor touches again
};

// A jump from rest (up only) or at full running speed (right and up).
Flight measureJump(bool running) {
    b2World world(b2Vec2(0, 10));
    addStrip(world, {-4000, 4000, GROUND});
    HeroReplica hero(world, -1000, GROUND - 30);
    for (int i = 0; i < 40; ++i) frame(world, hero, false, false, false);
    double restY = hero.y();
    if (running)
        for (int i = 0; i < 60; ++i) frame(world, hero, true, false, false);
    double startX = hero.x();
    frame(world, hero, running, false, true);
    Flight f;
    double minY = restY;
    bool left = false;
    for (int i = 0; i < 120; ++i) {
        frame(world, hero, running, false, false);
        minY = std::min(minY, hero.y());
        if (!hero.groundSensorIsTouching()) left = true;
        else if (left) {
            f.landed = hero.x() - startX;
            break;
        }
    }
    f.apex = restY - minY;
    return f;
}

// Whether a running jump from the end of one strip (x 0) lands on a strip that begins `gap`
// pixels further and lies `drop` pixels lower (negative: higher). The jump is pressed when
// the box centre passes `takeOff`.
// With `fromRest` the hero stands still at `takeOff` and jumps from there, as on a post.
bool lands(double gap, double drop, double takeOff, bool fromRest = false) {
    b2World world(b2Vec2(0, 10));
    addStrip(world, {-3000, 0, GROUND});
    b2Body* far = addStrip(world, {gap, gap + 1500, GROUND + drop});
    HeroReplica hero(world, fromRest ? takeOff : -700, GROUND - 30);
    for (int i = 0; i < 30; ++i) frame(world, hero, false, false, false);
    bool jumped = false;
    auto onFar = [&] {
        for (b2ContactEdge* e = hero.sensor()->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching() && e->other == far) return true;
        return false;
    };
    for (int i = 0; i < 300 && !(jumped && onFar()); ++i) {
        bool up = !jumped && hero.x() >= takeOff;
        if (up) jumped = true;
        frame(world, hero, true, false, up);
        if (hero.y() > GROUND + drop + 100) return false;
    }
    if (!onFar()) return false;
    for (int i = 0; i < 40; ++i) frame(world, hero, false, false, false);
    return onFar() && hero.y() < GROUND + drop;
}

// The widest gap that some take-off point clears. Narrow gaps to a higher strip fail
// (the hero runs into its wall), so the search walks down from wide gaps.
double reach(double drop, bool fromRest = false) {
    double best = 0;
    for (double takeOff = fromRest ? -16 : -40; takeOff <= (fromRest ? 8 : 20); takeOff += 8)
        for (double gap = 600; gap > best; gap -= 4)
            if (lands(gap, drop, takeOff, fromRest)) {
                best = gap;
                break;
            }
    return best;
}

TEST(HeroJump, MeasuredEnvelope) {
    Flight standing = measureJump(false);
    Flight running = measureJump(true);
    double reachLower = reach(150), reachLevel = reach(0), reachUp100 = reach(-100), reachUp130 = reach(-130);
    std::printf("standing-jump apex %.1f px\nrunning-jump apex %.1f px, lands %.1f px on\n", standing.apex,
                running.apex, running.landed);
    std::printf("running-jump reach (gap between edges): 150 lower %.0f, level %.0f, 100 higher %.0f, "
                "130 higher %.0f px\n", reachLower, reachLevel, reachUp100, reachUp130);
    double restLower = reach(150, true), restLevel = reach(0, true), restUp100 = reach(-100, true);
    std::printf("jump from rest, reach: 150 lower %.0f, level %.0f, 100 higher %.0f px\n", restLower, restLevel,
                restUp100);
    // The terrain is laid out from these (measured: apex 183 / 167 px; running reach 422, 362,
    // 298, 270 px; from rest 396, 334, 270 px). Gaps that must be jumped keep well inside them,
    // gaps that need blocks lie beyond them.
    EXPECT_NEAR(standing.apex, 183, 8);
    EXPECT_NEAR(running.apex, 167, 8);
    EXPECT_NEAR(reachLower, 422, 15);
    EXPECT_NEAR(reachLevel, 362, 15);
    EXPECT_NEAR(reachUp100, 298, 15);
    EXPECT_NEAR(reachUp130, 270, 15);
    EXPECT_NEAR(restLower, 396, 15);
    EXPECT_NEAR(restLevel, 334, 15);
    EXPECT_NEAR(restUp100, 270, 15);
}

}  // namespace
}  // namespace terrain_test
