// The logo: a badge with a snowflake draws itself, the vlork's round face pops into its
// middle, the name writes itself below, snow settles on the letters and the whole twinkles.

#include <cmath>
#include <numbers>

#include "art/Pose.h"
#include "art/backgrounds/Scenery.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"

namespace art::screens {

namespace {

using platform::Gradient;
using platform::MovieClip;

constexpr Point CENTRE{COVER_W / 2, COVER_H / 2};
// The badge sits 100 px above the centre to leave the space below it for the name.
constexpr Point BADGE{CENTRE.x, CENTRE.y - 100};
constexpr double BADGE_R = 118;
constexpr double WORD_H = 128;

// Drawn once when the clip is built; the poser never touches it, so the 700 flakes are not drawn
// again on each frame.
void drawBackdrop(Graphics& g) {
    g.noLine();
    g.beginGradientFill(Gradient::radial(CENTRE.x, CENTRE.y - 60, COVER_W * 0.6,
                                         {{0, mix(pal::Water, pal::WaterDeep, 0.4)},
                                          {0.4, pal::WaterDeep},
                                          {1, pal::Night}}));
    g.drawRect(0, 0, COVER_W, COVER_H);
    g.endFill();
    scenery::Dice dice(7);
    scenery::snowfall(g, dice, {0, 0, COVER_W, COVER_H}, 700, 0.8, 2.4, 0.35);
    scenery::glow(g, BADGE, BADGE_R * 2.4, pal::WaterLight, 0.35);
}

// Drawn around the origin, not at BADGE, so that the poser can scale it from its middle and then
// place it.
void drawDisc(Graphics& g) {
    outline(g);
    g.beginGradientFill(Gradient::radial(-30, -40, 0, 0, BADGE_R,
                                         {{0, pal::WaterLight}, {0.6, pal::Water}, {1, pal::WaterDeep}}));
    g.drawCircle(0, 0, BADGE_R);
    g.endFill();
    g.lineStyle(3, pal::IceLight, 0.35);
    g.drawCircle(0, 0, BADGE_R - 20);
    g.noLine();
}

std::vector<Point> circlePoints(Point c, double r, double from, int n) {
    std::vector<Point> pts;
    // Goes up to and including n, so the last point falls on the first and the line closes: n = 64
    // gives 65 points.
    for (int i = 0; i <= n; ++i) pts.push_back(polar(c, r, from + 360.0 * i / n));
    return pts;
}

Gradient frosty(double top, double bottom) {
    // top and bottom are in the coordinates of the shape being drawn: the flake passes values
    // around 0, the ring values around BADGE.
    return Gradient::linear(0, top, 0, bottom, {{0, pal::Snow}, {0.5, pal::Frost}, {1, pal::IceLight}});
}

// Six arms grow out together; the side branches sprout as the arm passes them.
void drawFlake(Graphics& g, double grow) {
    if (grow <= 0) return;
    std::vector<ui::Stroke> strokes;
    const double arm = BADGE_R * 0.74;
    for (int i = 0; i < 6; ++i) {
        double a = -90 + i * 60;
        double len = arm * std::min(1.0, grow);
        // An arm starts 22 px from the centre, inside the face's radius of 30. While len is still
        // below 22 the stroke has no length, so it does not grow backwards.
        strokes.push_back({{polar({0, 0}, 22, a), polar({0, 0}, 22 + (len - 22) * (len > 22 ? 1 : 0), a)}});
        for (double at : {0.48, 0.74}) {
            // A branch starts once the arm's tip has passed its root and needs a further 30% of
            // the arm to grow out. The inner one runs from grow 0.48 to 0.78; the outer one starts
            // at 0.74 and stops at 0.26 / 0.3, about 87% of its length, when grow reaches 1.
            double reach = (len - arm * at) / (arm * 0.3);
            if (reach <= 0) continue;
            double b = std::min(1.0, reach) * arm * (at < 0.6 ? 0.3 : 0.2);
            Point root = polar({0, 0}, arm * at, a);
            strokes.push_back({{root, polar(root, b, a - 50)}});
            strokes.push_back({{root, polar(root, b, a + 50)}});
        }
    }
    ui::rimmedStrokes(g, strokes, 11, 3, frosty(-arm, arm));
    // The snowballs wait for the full arm, since they are placed at its final length.
    if (grow >= 1) {
        for (int i = 0; i < 6; ++i) {
            Point tip = polar({0, 0}, arm + 2, -90 + i * 60);
            blob(g, around(tip.x, tip.y, 7, 7), pal::Snow);
        }
    }
}

// blink runs from 0, eyes open, to 1, eyes shut.
void drawFace(Graphics& g, double blink) {
    const double r = 30;
    blob(g, around(0, 0, r, r), pal::Snow);
    highlight(g, around(-11, -13, 8, 5), 0.9);
    double open = 1 - blink;
    for (double x : {-10.0, 10.0}) {
        // Below a quarter open the oval would be a mere sliver, so a curved line stands for the
        // closed eye. Half open, the oval is still 5.5 px high and stays centred on y -4.
        if (open > 0.25) {
            g.noLine();
            g.beginFill(INK);
            g.drawEllipse(x - 4, -4 - 5.5 * open, 8, 11 * open);
            g.endFill();
            highlight(g, around(x + 1.5, -4 - 2.5 * open, 1.6, 1.8 * open), 1);
        } else {
            mark(g, {{x - 4.5, -4}, {x, -1.5}, {x + 4.5, -4}}, 2.2);
        }
        g.noLine();
        g.beginFill(pal::Rose, 0.65);
        g.drawEllipse(x * 1.65 - 5, 5, 10, 5.5);
        g.endFill();
    }
    mark(g, {{-6, 9}, {0, 13}, {6, 9}}, 2);
}

}  // namespace

// The shapes are added back to front, so the face covers the middle of the flake and the caps lie
// on the word. Their spans in the poser overlap: the ring starts at frame 8 while the badge is
// still growing, and the face at 48 before the flake is done.
platform::MovieClipPtr logoScreen() {
    auto clip = posedClip(LOGO_FRAMES);
    addShape(*clip, "backdrop", drawBackdrop);
    auto disc = addShape(*clip, "badge", drawDisc);
    auto ring = addShape(*clip, "ring");
    auto flake = addShape(*clip, "flake");
    auto face = addShape(*clip, "face");
    auto word = addShape(*clip, "word");
    auto caps = addShape(*clip, "caps");
    struct Twinkle {
        std::shared_ptr<platform::Shape> s;
        Point at;
        double start, size;
    };
    const double ww = ui::wordWidth(WORD_H);
    const Point wordAt{CENTRE.x - ww / 2, CENTRE.y + 52};
    std::vector<Twinkle> twinkles;
    // Templates without a shape: place, start frame and size. The loop below copies each one and
    // gives the copy its shape.
    const Twinkle spots[] = {
        {nullptr, {BADGE.x + 104, BADGE.y - 84}, 58, 24},  {nullptr, {BADGE.x - 112, BADGE.y + 36}, 66, 18},
        {nullptr, {wordAt.x + 34, wordAt.y + 10}, 96, 20}, {nullptr, {wordAt.x + ww - 24, wordAt.y + 104}, 102, 26},
        {nullptr, {BADGE.x + 24, BADGE.y - 138}, 108, 18}, {nullptr, {wordAt.x + ww * 0.55, wordAt.y - 10}, 113, 22},
        {nullptr, {BADGE.x - 84, BADGE.y - 94}, 86, 15},   {nullptr, {wordAt.x + ww * 0.3, wordAt.y + 120}, 117, 16},
    };
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        Twinkle t = spots[i];
        double size = t.size;
        t.s = addShape(*clip, "twinkle" + std::to_string(i + 1), [size](Graphics& g) {
            scenery::glow(g, {0, 0}, size * 1.6, pal::IceLight, 0.5);
            sparkle(g, {0, 0}, size, pal::Snow);
        });
        twinkles.push_back(t);
    }
    // Captures by copy, as the poser runs long after this function has returned; the copied
    // pointers refer to the same shapes.
    clip->setPoser([=](MovieClip&, int f) {
        double pop = ramp(f, 1, 14, ease::outBack);
        place(*disc, {BADGE.x, BADGE.y, 0, pop, pop});
        double ringDrawn = ramp(f, 8, 30, ease::inOut);
        redraw(*ring, [&](Graphics& g) {
            auto pts = circlePoints(BADGE, BADGE_R - 9, -90, 64);
            // Nothing is drawn until the ring has begun. After that the stroke is limited to the
            // drawn share of its full length, starting from the top.
            if (ringDrawn > 0)
                ui::rimmedStrokes(g, {{pts}}, 7, 2.5, frosty(BADGE.y - BADGE_R, BADGE.y + BADGE_R),
                                  ui::strokeLength(pts) * ringDrawn);
        });
        // The offset runs from -30 to 0 and ends at frame 56, two frames after the flake has
        // stopped growing.
        place(*flake, Xform::at(BADGE, ramp(f, 20, 56, ease::out) * 30 - 30));
        redraw(*flake, [&](Graphics& g) { drawFlake(g, ramp(f, 20, 54, ease::out)); });
        double facePop = ramp(f, 48, 60, ease::outBack);
        place(*face, {BADGE.x, BADGE.y, 0, facePop, facePop});
        redraw(*face, [&](Graphics& g) { drawFace(g, bump(f, 103, 8)); });
        redraw(*word, [&](Graphics& g) {
            double written = ramp(f, 52, 94, ease::inOut);
            if (written > 0) ui::drawWord(g, wordAt, WORD_H, written);
        });
        redraw(*caps, [&](Graphics& g) { ui::drawWordCaps(g, wordAt, WORD_H, ramp(f, 90, 100, ease::outBack)); });
        for (auto& t : twinkles) {
            // Each twinkles twice: out, in and out again.
            double k = std::max(bump(f, t.start, 14), 0.75 * bump(f, t.start + 15, 12));
            place(*t.s, {t.at.x, t.at.y, f * 3.0, k, k}, k);
        }
    });
    return clip;
}

}  // namespace art::screens
