// Each level can be crossed: the real level start, the real hero steered by the arrow keys
// like a player would (walking, jumping at chosen spots, letting go of the direction in the
// air), with the blocks a player would have built standing frozen where they would stand,
// reaches the win stone. The camera makes the zooms of the level's script on the way, and
// the hero must stay on a 1024 x 768 screen from top to bottom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/manager/LevelManager.h"
#include "game/manager/UiManager.h"
#include "game/util/PhysVals.h"
#include "terrain/LevelScriptData.h"
#include "terrain/LevelWorld.h"

namespace terrain_test {
namespace {

// A frozen block: a static box (centre and half sizes, pixels), turned by an angle.
struct Block {
    double x, y, hw, hh;
    double angleDeg = 0;
};

// One stretch of a route: walk in a direction, jump once when passing `jumpAt` on ground,
// let go of the direction in the air from `glideAt` on (the hero brakes), and go on to the
// next stretch once standing beyond `until`. NONE leaves a field out.
constexpr double NONE = 1e9;
struct Stretch {
    int dir;
    double jumpAt = NONE, glideAt = NONE, until = NONE;
};

struct Route {
    int level;
    std::vector<Stretch> stretches;
    std::vector<Block> blocks;
    int frames = 1500;
};

// The simple case: walk one way, jumping at each of `jumps` and gliding from each of
// `glides` (as many as jumps, or none).
Route walk(int level, int dir, std::vector<double> jumps = {}, std::vector<double> glides = {},
           std::vector<Block> blocks = {}) {
    Route r{level, {}, std::move(blocks)};
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        const double glide = i < glides.size() ? glides[i] : NONE;
        const double until = glide != NONE ? glide : jumps[i] + dir * 40;
        r.stretches.push_back({dir, jumps[i], glide, until});
    }
    r.stretches.push_back({dir});
    return r;
}

// Levels whose only goal is a defence at the start: the hero stays where it starts.
Route stay(int level) { return {level, {{0}}, {}, 200}; }

std::vector<Route> routes() {
    std::vector<Route> r;
    r.push_back(walk(1, +1, {930}));
    r.push_back(walk(3, +1));
    r.push_back(walk(7, +1));
    r.push_back(walk(9, +1));
    r.push_back(walk(23, +1));
    r.push_back(walk(16, -1));
    r.push_back(walk(19, +1, {1290}));
    r.push_back(walk(8, +1, {410, 660, 915, 1180, 1430, 1850}, {590, 850, 1120, 1370, 1780, 2010}));
    r.push_back(walk(10, +1, {395, 720, 1065, 1310}));
    r.push_back(walk(13, +1, {270}));
    r.push_back(walk(24, +1, {1640}));
    r.push_back(walk(5, +1, {175, 585, 845, 965}, {NONE, 790, 920, NONE}));
    // Path building: the blocks stand where a player would leave them.
    r.push_back(walk(2, +1, {560}, {}, {{790, 553, 196, 9, -15.3}}));  // the stone board as a ramp
    // Two stairs of squares: up to the block, then up to the islet with the stone.
    r.push_back(walk(4, +1, {670, 760, 845, 935, 1000, 1070}, {720, 800, 890, 975, 1045, 1140},
                     {{740, 498, 42, 42}, {830, 502, 39, 39}, {830, 427, 36, 36}, {990, 296, 27, 27},
                      {1060, 290, 33, 33}, {1060, 227, 30, 30}}));
    // A board left sticking out over the gap from the big island.
    r.push_back(walk(11, +1, {520, 825}, {NONE, 1040}, {{700, 543, 140, 8}}));
    // A big square on the first post, then post to post.
    r.push_back(walk(20, +1, {205, 410, 575, 740}, {300, 545, 715, 900}, {{362, 359, 66, 66}}));
    // A board laid flat on the first post, boards from post to post, a jump to the pillar.
    r.push_back(walk(25, +1, {680, 790, 1045, 1355}, {790, 830, NONE, NONE},
                     {{560, 535, 140, 7}, {950, 360, 140, 7, -10.9}, {1236, 362, 168, 9, 9.6}}));
    // Up the ledges of the pit's west wall, across to the floating islet, out on the east rim.
    r.push_back({15, {{-1, 735, 680, 680}, {-1, 650, 580, 580}, {+1, 575, NONE, 800}, {+1, 955, NONE, NONE}}, {}});
    // Up the shaft from ledge to ledge, one wall and then the other.
    r.push_back({21,
                 {{-1, 372, 330, 330}, {+1, 318, 515, 515}, {-1, 492, 320, 320}, {+1, 318, 515, 515},
                  {+1, 540, NONE, NONE}},
                 {}});
    // A board from corner to corner up to the floe, squares as steps on the floe, the second
    // board from them up to the pillar.
    r.push_back(walk(17, +1, {250, 640, 720}, {NONE, 690, 780},
                     {{478, 640, 196, 11, -18.5}, {700, 555, 30, 30}, {775, 549, 36, 36}, {775, 480, 33, 33},
                      {950, 348, 184, 9, -27.1}}));
    // A board across the two posts, the big square on it as a step up to the snowfield.
    r.push_back(walk(18, +1, {480, 560}, {530, 640}, {{465, 543, 140, 8}, {560, 490, 45, 45}}));
    // Down from the high block, across the floes, up a staircase of two square columns on the
    // last floe to the shelf with the stone.
    r.push_back(walk(14, +1, {150, 340, 700, 925, 1035}, {250, 560, 905, 990, 1250},
                     {{935, 675, 27, 75}, {1014, 610, 42, 140}}));
    // The ice squares as steps at the end of the first island, the long board from the column.
    r.push_back(walk(6, +1, {400, 470, 535, 790}, {440, 500, 700, NONE},
                     {{460, 254, 30, 30}, {526, 251, 33, 33}, {526, 185, 33, 33}, {1112, 100, 280, 14, 6.2}}));
    r.push_back(stay(12));
    r.push_back(stay(22));
    return r;
}

class LevelRoute : public testing::TestWithParam<int> {
protected:
    vlork::VlorkMain& game() { return h.game(); }
    vlork::VlorkActor& hero() { return h.hero(); }

    void placeBlocks(const std::vector<Block>& blocks) {
        for (const Block& b : blocks) {
            b2BodyDef def;
            def.position.Set(float(b.x / 30), float(b.y / 30));
            def.angle = float(b.angleDeg * std::numbers::pi / 180);
            b2Body* body = vlork::PhysVals::createBody(def);
            b2PolygonShape shape;
            shape.SetAsBox(float(b.hw / 30), float(b.hh / 30));
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = 5.5f;
            body->CreateFixture(&fd);
            game().addActor(vlork::Actor::create<vlork::Actor>(nullptr, body, nullptr, vlork::Actor::TYPE_BUILDING_BLOCK));
        }
    }

    // The zooms of a level whose scripts are not written yet, made where its scripts will.
    void scriptZooms() {
        if (levelIsScripted(game())) return;
        for (const ScriptedZoom& z : scriptedZooms(game())) {
            auto zoom = [this, z] { game().zoomGameContent(z.factor, z.offsetX, z.offsetY); };
            if (z.checkpointKind == ScriptedZoom::AT_START) {
                zoom();
                continue;
            }
            for (const vlork::ActorPtr& actor : *game().checkPointActors) {
                auto* cp = dynamic_cast<vlork::CheckPoint*>(actor.get());
                if (cp && cp->kind() == z.checkpointKind && cp->centre().x == z.x && cp->centre().y == z.y)
                    cp->setTriggerFunction(zoom);
            }
        }
    }

    // How far the hero's box top and wheel bottom stay from the screen's top and bottom
    // edges while no zoom runs: when it stands or walks, and at the height of its jumps.
    struct Margin {
        double px = 1e9;
        b2Vec2 at{0, 0};  // where the hero was, content pixels
        void take(double m, b2Vec2 hero) {
            if (m < px) px = m, at = hero;
        }
    };
    struct Margins {
        Margin top, bottom, jumpTop;
    };
    void measure(Margins& m) {
        if (game().isZooming) return;
        const double zoom = game().gameContentSprite->scaleY();
        const double y = h.heroOnScreen().y;
        const b2Vec2 at = heroCentre(hero());
        if (hero().groundSensorIsTouching()) {
            m.top.take(y - 30 * zoom, at);
            m.bottom.take(h.options.height - (y + 38 * zoom), at);
        } else {
            m.jumpTop.take(y - 30 * zoom, at);
        }
    }

    // The blocks stand already: a build is confirmed once the camera has settled, and a
    // defence launched with an attack that is over at once.
    void confirmBuilds() {
        if (!game().playerIsBuilding || game().isZooming) return;
        if (game().uiManager->confirmBuildBtn2->visible()) {
            game().launchCritters();
            game().okToEndDefense = true;
        } else {
            game().endPathBuilderMode();
        }
    }

    // Runs a route; true when the hero wins (or, staying, still stands unharmed at the end).
    bool run(const Route& r, Margins& margins, bool verbose) {
        game().uiManager->doLevel(r.level);
        placeBlocks(r.blocks);
        scriptZooms();
        HeroKeys keys(h);
        std::size_t k = 0;
        bool up = false, jumped = false, gliding = false;
        for (int f = 0; f < r.frames; ++f) {
            h.frame();
            confirmBuilds();
            measure(margins);
            if (game().levelWon()) return true;
            if (game().levelEnded()) break;
            // A jump takes the key only when the game steers (not while a zoom runs), so the
            // key is held until the game has made the jump.
            if (up && hero().jumpCounter() == vlork::VlorkActor::JUMP_FORCE_APPLY_EVERY) jumped = true;
            const bool ground = hero().groundSensorIsTouching();
            const Stretch& st = r.stretches[k];
            const double x = heroCentre(hero()).x, along = st.dir * x;
            up = !jumped && st.jumpAt != NONE && along >= st.dir * st.jumpAt && ground;
            if (st.glideAt != NONE && along >= st.dir * st.glideAt && !ground) gliding = true;
            if (gliding && ground) gliding = false;
            const bool push = !gliding && f > 10;
            keys.hold(push && st.dir > 0, push && st.dir < 0, up);
            if (k + 1 < r.stretches.size() && st.until != NONE && along >= st.dir * st.until && ground &&
                (jumped || st.jumpAt == NONE) && !up) {
                ++k;
                jumped = gliding = false;
            }
            if (verbose && (f % 10 == 0 || std::getenv("VLORK_ROUTE_EVERY")))
                std::printf("  f%d x %.0f y %.0f %s stretch %zu\n", f, x, heroCentre(hero()).y, ground ? "ground" : "air",
                            k);
        }
        if (verbose) std::printf("  ended at x %.0f y %.0f\n", heroCentre(hero()).x, heroCentre(hero()).y);
        return r.stretches.front().dir == 0 && !game().levelEnded() && hero().groundSensorIsTouchingTerrain();
    }

    GameHarness h;
};

// The routes in four groups, one game each.
constexpr int ROUTE_GROUPS = 4;

TEST_P(LevelRoute, HeroReachesTheWinStoneAndStaysOnScreen) {
    const bool verbose = std::getenv("VLORK_ROUTE_TRACE") != nullptr;
    const char* only = std::getenv("VLORK_ROUTE_LEVEL");
    const std::vector<Route> all = routes();
    for (std::size_t i = std::size_t(GetParam()); i < all.size(); i += ROUTE_GROUPS) {
        const Route& route = all[i];
        if (only && std::atoi(only) != route.level) continue;
        SCOPED_TRACE("level " + std::to_string(route.level));
        Margins m;
        EXPECT_TRUE(run(route, m, verbose)) << "the hero does not reach the stone";
        std::printf("level %2d: standing, %4.0f px below the top (at %4.0f, %4.0f) and %4.0f px above the bottom (at "
                    "%4.0f, %4.0f)",
                    route.level, m.top.px, m.top.at.x, m.top.at.y, m.bottom.px, m.bottom.at.x, m.bottom.at.y);
        if (m.jumpTop.px < 1e8)
            std::printf("; jumps come %4.0f px below the top (at %4.0f, %4.0f)", m.jumpTop.px, m.jumpTop.at.x,
                        m.jumpTop.at.y);
        std::printf("\n");
        EXPECT_GE(m.top.px, 0) << "the hero stands above the top of the screen";
        EXPECT_GE(m.bottom.px, 0) << "the hero stands below the bottom of the screen";
        game().clearLevel();
        // The camera eases back from the level's zoom for a second; the next level's zooms
        // would start from wherever it is.
        h.frames(45);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, LevelRoute, testing::Range(0, ROUTE_GROUPS));

}  // namespace
}  // namespace terrain_test
