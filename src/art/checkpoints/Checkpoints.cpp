/*
 * Builds the vector art of the checkpoints and gives the asset registry one factory for each kind.
 * Plain draw functions lay down the parts that keep still, while a poser sets the moving parts
 * from the frame number alone, so no state is carried from one frame to the next. Within a clip
 * the order of adding shapes is the stacking order, and several parts count on it to hide their
 * edges. Heights are measured from the sensor's centre with y growing downward, so GROUND - 20
 * lies 20 above the ground.
 */
#include "art/checkpoints/Checkpoints.h"

#include <cmath>
#include <numbers>

#include "art/Pose.h"
#include "art/Style.h"
#include "art/backgrounds/Scenery.h"
#include "platform/Assets.h"

namespace art {

namespace {

using platform::Gradient;
using platform::MovieClip;
using platform::MovieClipPtr;

// Checkpoint art is centred on its sensor; the ground it stands on lies this far below.
constexpr double GROUND = 40;
// The defence marker stands 10 lower below its sensor than the others, so its drawing must use
// this value wherever they use GROUND.
constexpr double DEFENSE_GROUND = 50;

// A low mound of snow that ties a marker to the ground.
void footDrift(Graphics& g, double groundY, double w) {
    // The shadow goes down first so that the mound covers its middle; at 1.1 times the width it
    // still shows at both ends.
    groundShadow(g, {0, groundY}, w * 1.1, 10);
    blob(g, {{-w / 2, groundY + 1}, {-w * 0.3, groundY - 7}, {0, groundY - 9}, {w * 0.32, groundY - 6},
             {w / 2, groundY + 1}, {0, groundY + 3}},
         pal::SnowLight);
}

// --- the win stone: a ring stone on a slab, a portal of light in its ring ---

constexpr Point RING{0, -14};
// The band of stone is 14 wide. The ring's lowest point is y = -14 + 38 = 24 and the slab's top is
// 40 - 20 = 20, so the two overlap by 4 and no gap shows between them.
constexpr double RING_OUT = 38, RING_IN = 24;
constexpr int WIN_FRAMES = 48;

// Everything in here keeps still, so it is drawn once and the moving light lives in shapes of its
// own. Later parts cover earlier ones: the slab, the ring, its feet, the runes, then the snow and
// the gem.
void drawWinStone(Graphics& g) {
    groundShadow(g, {0, GROUND}, 118, 16, 0.28);
    // The slab it stands on.
    blob(g, {{-50, GROUND - 6}, {-44, GROUND - 16}, {0, GROUND - 20}, {44, GROUND - 16}, {50, GROUND - 6},
             {40, GROUND + 2}, {-40, GROUND + 2}},
         pal::Slate);
    blob(g, {{-46, GROUND - 14}, {-26, GROUND - 21}, {0, GROUND - 22}, {28, GROUND - 21}, {46, GROUND - 14},
             {24, GROUND - 9}, {-24, GROUND - 9}},
         pal::SnowLight);
    // The ring: one path of two circles, so the middle stays open for the portal behind it.
    outline(g);
    shadedFill(g, pal::SlateLight, around(RING.x, RING.y, RING_OUT, RING_OUT));
    g.drawCircle(RING.x, RING.y, RING_OUT);
    g.drawCircle(RING.x, RING.y, RING_IN);
    g.endFill();
    // The inner rim is in shade, and the stone's feet sink into the slab.
    mark(g, {polar(RING, RING_IN + 3, 200), polar(RING, RING_IN + 3, 250), polar(RING, RING_IN + 3, 300)}, 3,
         pal::SlateDark, 0.35);
    blob(g, {{-20, GROUND - 30}, {-10, GROUND - 24}, {10, GROUND - 24}, {20, GROUND - 30}, {22, GROUND - 17},
             {-22, GROUND - 17}},
         pal::Slate);
    // Runes around the ring, glowing softly.
    for (int i = 0; i < 7; ++i) {
        // Angles are in degrees with 270 at the top, so i = 0 to 6 gives 150, 190, 230, 270, 310,
        // 350 and 390. The lower arc, from 30 to 150, stays bare where the stone meets the slab.
        double a = 150 + i * 40;
        if (i == 3) continue;  // the keystone sits there
        Point c = polar(RING, (RING_IN + RING_OUT) / 2, a);
        scenery::glow(g, c, 8, pal::IceLight, 0.45);
        // u runs along the ring and v points outward, both 4 long, so a rune built from them turns
        // with its place on the ring. Odd runes are arrowheads pointing outward, even ones a
        // radial stroke with a hook.
        Point u = polar({0, 0}, 4, a + 90), v = polar({0, 0}, 4, a);
        std::vector<Point> rune = i % 2 ? std::vector<Point>{{c.x - u.x, c.y - u.y}, {c.x + v.x, c.y + v.y},
                                                             {c.x + u.x, c.y + u.y}}
                                        : std::vector<Point>{{c.x - v.x, c.y - v.y}, {c.x + v.x, c.y + v.y},
                                                             {c.x + u.x + v.x * 0.2, c.y + u.y + v.y * 0.2}};
        mark(g, rune, 1.8, pal::Frost, 1, Curve::Sharp);
    }
    // Snow on the ring's crown, and the keystone gem set into it.
    g.lineStyle(LINE * 0.9, INK);
    shadedFill(g, pal::Snow, around(RING.x, RING.y - RING_OUT, 30, 8));
    // The first four points lie 1.5 to 4 outside the stone and the other four 4 to 7 inside its
    // edge, so the snow laps over the rim instead of ending on it.
    smoothClosed(g, {polar(RING, RING_OUT + 1.5, 222), polar(RING, RING_OUT + 4, 250), polar(RING, RING_OUT + 4, 290),
                     polar(RING, RING_OUT + 1.5, 318), polar(RING, RING_OUT - 6, 305), polar(RING, RING_OUT - 4, 280),
                     polar(RING, RING_OUT - 7, 262), polar(RING, RING_OUT - 5, 236)});
    g.endFill();
    Point key = polar(RING, RING_OUT - 2, 270);
    scenery::glow(g, key, 16, pal::IceLight, 0.7);
    blob(g, {{key.x, key.y - 9}, {key.x + 7, key.y - 1}, {key.x, key.y + 8}, {key.x - 7, key.y - 1}}, pal::Ice);
    highlight(g, around(key.x - 2, key.y - 3, 1.8, 2.6), 0.9);
    highlight(g, around(RING.x - 20, RING.y - 22, 7, 4), 0.45);
}

// The disc reaches 4 beyond the ring's opening, which keeps its edge hidden under the stone. It is
// drawn at the ring's own place, unlike the halo and the swirl, so the poser gives it a default
// transform and varies only its alpha.
void drawPortalDepth(Graphics& g) {
    g.noLine();
    g.beginGradientFill(Gradient::radial(RING.x, RING.y, RING_IN + 4,
                                         {{0, pal::Snow}, {0.35, pal::IceLight}, {0.8, pal::IceDeep}, {1, pal::Water}}));
    g.drawCircle(RING.x, RING.y, RING_IN + 4);
    g.endFill();
}

// Three arms of light curling out of the middle, drawn about (0, 0) so they can turn.
void drawSwirl(Graphics& g) {
    // The arms start 120 degrees apart, and each runs from radius 3 to 25 while turning through
    // 200 degrees. The last point lies 1 past the opening of 24, so the tips end under the stone.
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<Point> pts;
        for (int i = 0; i <= 12; ++i) {
            double t = i / 12.0;
            pts.push_back(polar({0, 0}, 3 + t * (RING_IN - 2), arm * 120 + t * 200));
        }
        mark(g, pts, 4.2, pal::Snow, 0.75);
        mark(g, pts, 1.6, pal::Frost, 1);
    }
    sparkle(g, {0, 0}, 7, pal::Snow, 0.9);
}

// The halo, the portal and the swirl are added before the stone and show through its ring; the
// motes come after it and float in front. The poser holds shared pointers to the shapes it moves
// but takes the clip as an argument: a clip captured by its own poser would keep itself alive for
// good.
MovieClipPtr winCheckPoint() {
    auto clip = posedClip(WIN_FRAMES);
    auto halo = addShape(*clip, "glowMC", [](Graphics& g) {
        scenery::glow(g, {0, 0}, 80, pal::Ice, 0.55);
        scenery::glow(g, {0, 0}, 50, pal::Snow, 0.5);
    });
    auto depth = addShape(*clip, "portalMC", drawPortalDepth);
    auto swirl = addShape(*clip, "swirlMC", drawSwirl);
    addShape(*clip, "bg", drawWinStone);
    struct Mote {
        std::shared_ptr<platform::Shape> s;
        double x, phase, size;
    };
    std::vector<Mote> motes;
    const double xs[] = {-30, -12, 8, 26, -20, 18};
    for (int i = 0; i < 6; ++i) {
        // Sizes run 3.5, 5, 6.5 and repeat. The phase i / 6 sets neighbours 8 of the 48 frames
        // apart, so the motes rise one after another and not as a row.
        double size = 3.5 + (i % 3) * 1.5;
        motes.push_back({addShape(*clip, "mote" + std::to_string(i + 1),
                                  [size](Graphics& g) { sparkle(g, {0, 0}, size, pal::Snow); }),
                         xs[i], i / 6.0, size});
    }
    clip->setPoser([=](MovieClip&, int f) {
        double pulse = wave(f, WIN_FRAMES);
        place(*halo, {RING.x, RING.y, 0, 1 + 0.08 * pulse, 1 + 0.08 * pulse}, 0.75 + 0.25 * pulse);
        place(*depth, {}, 0.9 + 0.1 * pulse);
        // One whole turn per loop brings the swirl back to its starting angle when the frames
        // wrap. A fraction of a turn would show as a jump.
        place(*swirl, {RING.x, RING.y, -cycle(f, WIN_FRAMES) * 360, 1, 1});
        for (auto& m : motes) {
            double t = cycle(f + m.phase * WIN_FRAMES, WIN_FRAMES);
            // A mote climbs from y = 40 - 22 = 18 to 18 - 95 = -77. Its scale and alpha follow
            // half a sine, 0 at both ends and 1 halfway, which hides the leap from the top back to
            // the foot.
            double y = GROUND - 22 - t * 95;
            double k = std::sin(t * std::numbers::pi);
            place(*m.s, {m.x + 4 * std::sin(t * 6), y, t * 90, k, k}, k);
        }
    });
    return clip;
}

// --- the info totem ---

constexpr int INFO_GLOW_FRAMES = 40;

// Heights are written relative to GROUND, so the totem moves as one when that changes. The foot
// drift comes last because it has to bury the lower edge of the stump, which reaches 2 below the
// ground.
void drawTotem(Graphics& g) {
    groundShadow(g, {0, GROUND}, 64, 12);
    // Two carved blocks on a stump, a round sign on top.
    roundBox(g, {-15, GROUND - 34, 30, 36}, 6, pal::Cocoa);
    // The lower face: sleepy eyes and a smile.
    mark(g, {{-9, GROUND - 22}, {-5.5, GROUND - 19.5}, {-2, GROUND - 22}}, 2, pal::CocoaDark);
    mark(g, {{2, GROUND - 22}, {5.5, GROUND - 19.5}, {9, GROUND - 22}}, 2, pal::CocoaDark);
    mark(g, {{-5, GROUND - 12}, {0, GROUND - 9}, {5, GROUND - 12}}, 2, pal::CocoaDark);
    blob(g, around(-10, GROUND - 15, 2.6, 1.6), pal::Rose, Finish::NoOutline);
    blob(g, around(10, GROUND - 15, 2.6, 1.6), pal::Rose, Finish::NoOutline);
    // Wings out to the sides.
    blob(g, {{-15, GROUND - 46}, {-30, GROUND - 52}, {-34, GROUND - 44}, {-26, GROUND - 38}, {-15, GROUND - 36}},
         pal::Honey);
    blob(g, {{15, GROUND - 46}, {30, GROUND - 52}, {34, GROUND - 44}, {26, GROUND - 38}, {15, GROUND - 36}},
         pal::Honey);
    mark(g, {{-18, GROUND - 44}, {-28, GROUND - 46}}, DETAIL, pal::CocoaDark, 0.7);
    mark(g, {{18, GROUND - 44}, {28, GROUND - 46}}, DETAIL, pal::CocoaDark, 0.7);
    // This block goes on after the wings: its sides at 16 cover their roots, which end at 15. It
    // also laps 2 over the top of the lower block.
    roundBox(g, {-16, GROUND - 60, 32, 28}, 7, mix(pal::Cocoa, pal::Honey, 0.35));
    // The upper face: round owl eyes and a beak.
    blob(g, around(-6.5, GROUND - 49, 5, 5), pal::Cream);
    blob(g, around(6.5, GROUND - 49, 5, 5), pal::Cream);
    // Both pupils sit 0.5 to the right of the eye's centre, so the owl glances aside. The glints
    // follow the pupils, 0.8 to the right of each.
    blob(g, around(-6, GROUND - 49, 2.2, 2.6), INK, Finish::Flat);
    blob(g, around(7, GROUND - 49, 2.2, 2.6), INK, Finish::Flat);
    highlight(g, around(-5.2, GROUND - 50.2, 0.8, 0.8), 1);
    highlight(g, around(7.8, GROUND - 50.2, 0.8, 0.8), 1);
    blob(g, {{-3, GROUND - 43}, {3, GROUND - 43}, {0, GROUND - 37}}, pal::Ember);
    // The sign: a disc with the letter of information.
    blob(g, around(0, GROUND - 78, 17, 17), pal::Cream);
    g.lineStyle(2.5, pal::Ember);
    g.drawCircle(0, GROUND - 78, 13);
    g.noLine();
    blob(g, around(0, GROUND - 86, 2.8, 2.8), pal::Water, Finish::Flat);
    roundBox(g, {-2.6, GROUND - 81, 5.2, 12}, 2.2, pal::Water, Finish::Flat);
    highlight(g, around(-7, GROUND - 85, 4, 2.4), 0.7);
    // Snow on the sign and at the foot.
    blob(g, {{-13, GROUND - 90}, {-6, GROUND - 96}, {4, GROUND - 96.5}, {12, GROUND - 91}, {6, GROUND - 89},
             {-4, GROUND - 90.5}},
         pal::Snow);
    footDrift(g, GROUND, 44);
}

// The shapes are drawn about (0, 0) and get their place from the poser, so that scaling and
// turning act about their own middle.
MovieClipPtr infoGlow() {
    auto clip = posedClip(INFO_GLOW_FRAMES);
    auto halo = addShape(*clip, "halo", [](Graphics& g) {
        scenery::glow(g, {0, 0}, 70, pal::HoneyLight, 0.75);
        scenery::glow(g, {0, 0}, 34, pal::Snow, 0.5);
    });
    auto ring = addShape(*clip, "ring", [](Graphics& g) {
        g.lineStyle(3, pal::HoneyLight, 0.8);
        g.drawEllipse(-44, -10, 88, 20);
        g.noLine();
    });
    std::vector<std::shared_ptr<platform::Shape>> sparks;
    for (int i = 0; i < 4; ++i)
        sparks.push_back(addShape(*clip, "spark" + std::to_string(i + 1),
                                  [](Graphics& g) { sparkle(g, {0, 0}, 6, pal::HoneyLight); }));
    clip->setPoser([=](MovieClip&, int f) {
        double p = wave(f, INFO_GLOW_FRAMES);
        place(*halo, {0, GROUND - 52, 0, 1 + 0.07 * p, 1 + 0.07 * p}, 0.8 + 0.2 * p);
        double t = cycle(f, INFO_GLOW_FRAMES);
        // The ring rises by 10 and grows from 0.7 to 1.2 of its size while it fades out, so it is
        // all but gone when the loop starts again.
        place(*ring, {0, GROUND - 4 - t * 10, 0, 0.7 + 0.5 * t, 0.7 + 0.5 * t}, 1 - t);
        for (std::size_t i = 0; i < sparks.size(); ++i) {
            // Each spark circles once per loop, shifted by i * 10 frames. Its own cycle begins and
            // ends at the angle i * 90, and there k is 0, so a spark goes out and lights up again
            // at a different side from its neighbour.
            double a = cycle(f + i * INFO_GLOW_FRAMES / 4.0, INFO_GLOW_FRAMES);
            Point c = polar({0, GROUND - 60}, 36, a * 360 + i * 90);
            double k = std::sin(a * std::numbers::pi);
            place(*sparks[i], {c.x, c.y, a * 180, k, k}, k);
        }
    });
    return clip;
}

// The glow is added first and stays behind the totem. The two are separate named clips, so one can
// be hidden or moved without touching the other.
MovieClipPtr infoCheckPoint() {
    auto clip = std::make_shared<MovieClip>();
    auto glow = infoGlow();
    glow->setName("energyGlowMC");
    clip->addChild(glow);
    auto totem = std::make_shared<MovieClip>();
    totem->setName("totemMC");
    addShape(*totem, "art", drawTotem);
    clip->addChild(totem);
    return clip;
}

// --- markers of the defence and path-build points ---

constexpr int FLAG_FRAMES = 32;

// A pennant whose free end ripples; its pole side is at (0, 0).
void drawPennant(Graphics& g, double len, double phase, std::uint32_t colour) {
    std::vector<Point> top, bottom;
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // The factor t pins the cloth to the pole, where the ripple is 0, and lets the free end
        // swing by 3. One and a half waves fit along the length; phase 0 and phase 1 give the same
        // shape, so the loop closes.
        double ripple = 3 * t * std::sin((t * 1.5 - phase) * 2 * std::numbers::pi);
        double half = 9 * (1 - t * 0.85);
        top.push_back({t * len, -half + ripple + t * 3});
        bottom.push_back({t * len, half + ripple + t * 3});
    }
    std::vector<Point> shape = top;
    // The lower edge is appended backwards, from the free end to the pole, so the outline runs
    // once around the cloth. In forward order the polygon would cross itself.
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) shape.push_back(*it);
    outline(g);
    shadedFill(g, colour, boundsOf(shape));
    g.drawPolygon(shape);
    g.endFill();
    // The stripe follows the middle of the cloth from t = 1/8 to 5/8. The indices 1 and 5 depend
    // on the nine points made above.
    mark(g, {lerp(top[1], bottom[1], 0.5), lerp(top[5], bottom[5], 0.5)}, 2, pal::Cream, 0.9);
}

// The pole stops 4 above the ground, so a caller has to draw a foot drift over its end afterwards.
void drawPole(Graphics& g, double groundY, double top) {
    limb(g, {0, groundY - 4}, {0, top}, 6, pal::Cocoa);
    blob(g, around(0, top - 1, 4.5, 4.5), pal::Honey);
}

void drawDefenseMarker(Graphics& g) {
    const double gy = DEFENSE_GROUND;
    groundShadow(g, {0, gy}, 80, 12);
    drawPole(g, gy, -62);
    // The shield: round, warm rim, a snowflake on its face.
    Point c{0, -8};
    blob(g, around(c.x, c.y, 30, 30), pal::Berry);
    blob(g, around(c.x, c.y, 23, 23), pal::Cream);
    // Six arms, the first pointing straight up, each 16 long with two barbs leaving it at 10. The
    // whole flake stays well inside the face, whose radius is 23.
    for (int i = 0; i < 6; ++i) {
        double a = i * 60 - 90;
        Point tip = polar(c, 16, a);
        mark(g, {c, tip}, 3, pal::WaterLight, 1, Curve::Sharp);
        Point b = polar(c, 10, a);
        mark(g, {polar(b, 5, a - 50), b, polar(b, 5, a + 50)}, 2.2, pal::WaterLight, 1, Curve::Sharp);
    }
    blob(g, around(c.x, c.y, 4, 4), pal::Honey);
    // Studs on the rim.
    for (int i = 0; i < 8; ++i) blob(g, around(polar(c, 26.5, i * 45).x, polar(c, 26.5, i * 45).y, 2, 2), pal::Honey,
                                     Finish::Flat);
    highlight(g, around(c.x - 13, c.y - 15, 8, 4), 0.55);
    footDrift(g, gy, 56);
}

// The sign hangs on the pole and is drawn after it. In the stack the ice block spans GROUND - 26
// to GROUND - 12, so it rests exactly on the plank's top; change the height of one and the other
// must move.
void drawBuilderMarker(Graphics& g) {
    groundShadow(g, {0, GROUND}, 84, 12);
    // A stack of building blocks at the foot: a plank, an ice block and a stone.
    roundBox(g, {-38, GROUND - 12, 30, 12}, 3, pal::Cocoa);
    mark(g, {{-34, GROUND - 6}, {-14, GROUND - 6}}, DETAIL, pal::CocoaDark, 0.6);
    roundBox(g, {-34, GROUND - 26, 22, 14}, 3, pal::Ice);
    highlight(g, around(-28, GROUND - 22, 4, 2), 0.8);
    blob(g, around(26, GROUND - 8, 12, 9), pal::Slate);
    drawPole(g, GROUND, -62);
    // The sign with a hammer on it.
    roundBox(g, {-24, -36, 48, 32}, 6, pal::Honey);
    roundBox(g, {-20, -32, 40, 24}, 4, pal::Cream, Finish::Flat);
    limb(g, {-10, -11}, {6, -26}, 5, pal::Cocoa);
    g.lineStyle(LINE, INK);
    shadedFill(g, pal::SlateLight, {-2, -34, 20, 11});
    g.drawPolygon({{-1, -30}, {4, -34}, {17, -33}, {17, -24}, {4, -24}, {-1, -27}});
    g.endFill();
    mark(g, {{6, -33}, {6, -25}}, DETAIL, INK, 0.5, Curve::Sharp);
    // Snow on the sign.
    blob(g, {{-25, -36}, {-16, -42}, {0, -42.5}, {18, -41}, {25, -36}, {10, -35}, {-8, -35}}, pal::Snow);
    footDrift(g, GROUND, 58);
}

// Shared by both flagged markers: `draw` paints the still post once and the pennant is the one
// moving part. The pennant is added first, so the pole covers its inner edge.
MovieClipPtr marker(void (*draw)(Graphics&), double flagTop, std::uint32_t flagColour) {
    auto clip = posedClip(FLAG_FRAMES);
    auto flag = addShape(*clip, "pennant");
    addShape(*clip, "post", draw);
    clip->setPoser([=](MovieClip&, int f) {
        // The pennant is 9 to either side of its middle at the pole, so 9 below flagTop puts its
        // upper corner level with the pole's top: -62 + 9 = -53. The 3 sideways is half the pole's
        // width.
        place(*flag, Xform::at({3, flagTop + 9}));
        // The ripple changes the outline itself, which no transform can do, so the shape is drawn
        // anew for each pose.
        redraw(*flag, [&](Graphics& g) { drawPennant(g, 30, cycle(f, FLAG_FRAMES), flagColour); });
    });
    return clip;
}

}  // namespace

// Has to run before these names are asked for. Each factory call builds a new clip, so instances
// do not share frames or poses. The -62 given to the markers must match the pole top used in their
// draw functions.
void registerCheckpointArt() {
    auto& reg = platform::AssetRegistry::instance();
    reg.add("WinCheckPointMC", [] { return winCheckPoint(); });
    reg.add("InfoCheckPointMC", [] { return infoCheckPoint(); });
    reg.add("DefenseCheckPointMC", [] { return marker(drawDefenseMarker, -62, pal::Berry); });
    reg.add("BuilderCheckPointMC", [] { return marker(drawBuilderMarker, -62, pal::Ember); });
}

}  // namespace art
