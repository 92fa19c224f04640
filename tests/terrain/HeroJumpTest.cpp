// Measures what the hero can jump: the real hero in a level of two strips, started through
// the real level start and steered by the arrow keys, so that the terrain's gaps and steps
// are laid out from measured values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameHarness.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/util/UtilFunc.h"
#include "terrain/LevelWorld.h"

namespace terrain_test {
namespace {

constexpr double GROUND = 600;  // top of the take-off strip
constexpr double EDGE = 3000;   // its right end

// A take-off strip and a landing strip, with the fixture values most terrain pieces have.
class JumpRig {
public:
    // Starts a level whose take-off strip ends at EDGE, with the hero standing at heroX; with
    // a gap, a landing strip begins `gap` px beyond the edge, `drop` px lower (negative:
    // higher). Returns the landing strip's body.
    b2Body* start(double heroX, double gap = -1, double drop = 0) {
        if (started_) h.game().clearLevel();
        started_ = true;
        GameHarness::FlatLevel level;
        level.width = 1024;  // the camera's bound only; keeps the level's picture small
        level.groundTop = GROUND;
        level.groundRight = EDGE;
        level.startX = heroX;
        terrainLike(h.startFlatLevel(level)->body());
        if (gap < 0) return nullptr;
        b2FixtureDef fd;
        std::vector<std::vector<platform::Point>> outline = {{{0, 0}, {1500, 0}, {1500, 400}, {0, 400}}};
        b2Body* far = vlork::UtilFunc::createCompositeBoodyFromCoords(outline, {EDGE + gap, GROUND + drop}, fd,
                                                                      b2_staticBody);
        terrainLike(far);
        h.game().addActor(vlork::Actor::create<vlork::Actor>(nullptr, far, nullptr, vlork::Actor::TYPE_TERRAIN));
        return far;
    }

    GameHarness h;

private:
    static void terrainLike(b2Body* body) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            f->SetFriction(0.8f);
            f->SetRestitution(0.1f);
        }
    }
    bool started_ = false;
};

struct Flight {
    double apex = 0;    // rise of the box centre above its resting height, pixels
    double landed = 0;  // horizontal travel of the box centre until the sensor touches again
};

// A jump from rest (up only) or at full running speed (right and up).
Flight measureJump(JumpRig& rig, bool running) {
    rig.start(EDGE - 2000);
    GameHarness& h = rig.h;
    HeroKeys keys(h);
    h.frames(40);
    const double restY = heroCentre(h.hero()).y;
    keys.hold(running, false, false);
    if (running) h.frames(60);
    const double startX = heroCentre(h.hero()).x;
    keys.hold(running, false, true);
    h.frame();
    keys.hold(running, false, false);
    Flight f;
    double minY = restY;
    bool airborne = false;
    for (int i = 0; i < 120; ++i) {
        h.frame();
        minY = std::min(minY, double(heroCentre(h.hero()).y));
        if (!h.hero().groundSensorIsTouching()) {
            airborne = true;
        } else if (airborne) {
            f.landed = heroCentre(h.hero()).x - startX;
            break;
        }
    }
    f.apex = restY - minY;
    return f;
}

// Whether a running jump off the edge lands on a strip `gap` px further and `drop` px lower,
// and the hero then stands there. The jump is pressed when the box centre passes
// EDGE + takeOff; with `fromRest` the hero stands there and jumps from a standstill.
bool lands(JumpRig& rig, double gap, double drop, double takeOff, bool fromRest) {
    const b2Body* far = rig.start(fromRest ? EDGE + takeOff : EDGE - 300, gap, drop);
    GameHarness& h = rig.h;
    vlork::VlorkActor& hero = h.hero();
    HeroKeys keys(h);
    h.frames(30);
    auto onFar = [&] {
        for (const b2ContactEdge* e = hero.groundSensor()->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching() && e->other == far) return true;
        return false;
    };
    bool jumped = false;
    for (int i = 0; i < 300 && !(jumped && onFar()); ++i) {
        const bool up = !jumped && heroCentre(hero).x >= EDGE + takeOff;
        jumped = jumped || up;
        keys.hold(true, false, up);
        h.frame();
        if (heroCentre(hero).y > GROUND + drop + 100) return false;
    }
    if (!onFar()) return false;
    keys.hold(false, false, false);
    h.frames(40);
    return onFar() && heroCentre(hero).y < GROUND + drop;
}

// The widest gap between the strips' edges that some take-off point clears. Narrow gaps to
// a higher strip fail (the hero runs into its wall), so each search comes down from wide
// gaps in coarse steps and then closes in on the widest landing to 4 px.
double reach(JumpRig& rig, double drop, bool fromRest) {
    double best = 0;
    for (double takeOff = fromRest ? -16 : -40; takeOff <= (fromRest ? 8 : 20); takeOff += 8) {
        double landed = 0;
        // A coarse landing up to 32 px short of the best so far may still refine past it.
        for (double gap = 600; gap + 32 > best; gap -= 32)
            if (lands(rig, gap, drop, takeOff, fromRest)) {
                landed = gap;
                break;
            }
        if (landed == 0) continue;
        for (double step = 16; step >= 4; step /= 2)
            if (lands(rig, landed + step, drop, takeOff, fromRest)) landed += step;
        best = std::max(best, landed);
    }
    return best;
}

// Measured with the real hero: apex 183 / 167 px; running reach 420, 360, 304, 272 px;
// from rest 384, 316, 260 px. The terrain's jumps keep well inside these, and the gaps that
// need blocks lie beyond them.
TEST(HeroJump, ApexOfAStandingAndARunningJump) {
    JumpRig rig;
    const Flight standing = measureJump(rig, false);
    const Flight running = measureJump(rig, true);
    std::printf("standing-jump apex %.1f px\nrunning-jump apex %.1f px, lands %.1f px on\n", standing.apex,
                running.apex, running.landed);
    EXPECT_NEAR(standing.apex, 183, 8);
    EXPECT_NEAR(running.apex, 167, 8);
    EXPECT_NEAR(running.landed, 360, 15);
}

struct Reach {
    double drop;  // landing lower by this much; negative: higher
    bool fromRest;
    double expected;
};

class HeroReach : public testing::TestWithParam<Reach> {};

TEST_P(HeroReach, WidestGapAJumpClears) {
    JumpRig rig;
    const Reach& r = GetParam();
    const double gap = reach(rig, r.drop, r.fromRest);
    std::printf("%s jump onto a strip %.0f px %s: clears %.0f px\n", r.fromRest ? "standing" : "running",
                std::abs(r.drop), r.drop >= 0 ? "lower" : "higher", gap);
    EXPECT_NEAR(gap, r.expected, 15);
}

INSTANTIATE_TEST_SUITE_P(Envelope, HeroReach,
                         testing::Values(Reach{150, false, 420}, Reach{0, false, 360}, Reach{-100, false, 304},
                                         Reach{-130, false, 272}, Reach{150, true, 384}, Reach{0, true, 316},
                                         Reach{-100, true, 260}),
                         [](const testing::TestParamInfo<Reach>& p) {
                             const Reach& r = p.param;
                             const std::string height = r.drop == 0 ? "Level"
                                                        : (r.drop > 0 ? "Lower" : "Higher") +
                                                              std::to_string(int(std::abs(r.drop)));
                             return (r.fromRest ? "FromRest" : "Running") + height;
                         });

}  // namespace
}  // namespace terrain_test
