// The ram: a charging ball of fleece on four running legs, head down and curled horns first.
// Its costume sits 8 px below the middle of its main box; the head leads at the upper left,
// the hooves reach down to the bottom of its wheels.

#include <cmath>
#include <numbers>
#include <vector>

#include "art/Style.h"
#include "art/critters/CritterKit.h"

namespace art::critters {

namespace {

constexpr double kDeg = std::numbers::pi / 180;

const std::uint32_t WOOL = mix(pal::Cream, pal::SnowLight, 0.35);
const std::uint32_t FACE = mix(pal::CocoaDark, pal::SlateDark, 0.45);
const std::uint32_t HORN = mix(pal::Cream, pal::Cocoa, 0.38);
const std::uint32_t HOOF = mix(pal::Ink, pal::SlateDark, 0.4);

constexpr Point HORN_C{-15, -17};
constexpr Point EYE{-35, -19};
constexpr double GROUND = 42;  // the bottom of the wheels

// A horn coiling from the crown backward, down and forward, narrowing as it goes.
void drawHorn(Graphics& g) {
    const int n = 28;
    const double a0 = -118, a1 = 205, r0 = 15, r1 = 4.5, w0 = 10, w1 = 4;
    std::vector<Point> outer, inner, ridges;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double a = lerp(a0, a1, t), r = lerp(r0, r1, std::pow(t, 0.85)), w = lerp(w0, w1, t);
        outer.push_back(polar(HORN_C, r + w / 2, a));
        inner.push_back(polar(HORN_C, r - w / 2, a));
    }
    outline(g);
    shadedFill(g, HORN, around(HORN_C.x, HORN_C.y, r0 + w0 / 2, r0 + w0 / 2));
    g.moveTo(outer[0].x, outer[0].y);
    for (auto& p : outer) g.lineTo(p.x, p.y);
    // A rounded tip.
    Point tip = polar(HORN_C, r1, a1 + 12);
    g.curveTo(tip.x, tip.y, inner.back().x, inner.back().y);
    for (int i = n; i >= 0; --i) g.lineTo(inner[i].x, inner[i].y);
    g.closePath();
    g.endFill();
    // Ridges across it, and the shine along the outer rim.
    for (int i = 2; i < n; i += 3) mark(g, {inner[i], outer[i]}, DETAIL * 0.9, darker(HORN, 0.35), 0.7);
    std::vector<Point> shine;
    for (int i = 1; i <= n / 2; ++i) {
        double t = double(i) / n;
        shine.push_back(polar(HORN_C, lerp(r0, r1, std::pow(t, 0.85)) + lerp(w0, w1, t) * 0.22, lerp(a0, a1, t)));
    }
    mark(g, shine, 1.6, pal::Snow, 0.55);
}

void drawBody(Graphics& g) {
    fluffy(g, {-34, -33, 72, 50}, 16, WOOL, Finish::Shaded, 0.1, 10);
    fluffy(g, {33, -17, 11, 11}, 6, WOOL, Finish::Shaded, 0.16);  // the tail
    // Curls in the fleece.
    for (Point c : {Point{4, -18}, Point{20, -6}, Point{-4, 2}, Point{22, -24}, Point{8, 6}})
        mark(g, {{c.x - 3, c.y + 1}, {c.x - 1, c.y - 2}, {c.x + 2, c.y - 1.5}, {c.x + 2, c.y + 1.5}}, DETAIL,
             darker(WOOL, 0.25), 0.55);
    // The head, lowered to charge.
    blob(g,
         {{-22, -31},
          {-33, -33},
          {-42, -28},
          {-45.5, -18},
          {-44.5, -8},
          {-40.5, -2.5},
          {-34, -1.5},
          {-28, -6},
          {-21, -17}},
         FACE);
    highlight(g, around(-38, -25, 3.5, 2.2), 0.3);
    mark(g, {{-44, -9}, {-41.5, -10}}, DETAIL, pal::SnowDeep, 0.9);  // a nostril
    fluffy(g, {-42, -38, 14, 11}, 7, WOOL, Finish::Shaded, 0.18);    // the fringe
    blob(g, around(EYE.x, EYE.y, 4.6, 5), pal::Snow, Finish::Fine);
}

void drawFace(Graphics& g, const Face& f) {
    critterEye(g, EYE, 7.5, 0.8, f, true);
    if (f.knockedOut) {
        mark(g, {{-40, -5.5}, {-37, -4.2}, {-34, -5.5}}, DETAIL, pal::SnowDeep);
        tongue(g, {-37.5, -4.5}, 6, -0.3);
    } else {
        // Head down, brows knitted: it means it.
        mark(g, {{EYE.x - 4.5, EYE.y - 7.5}, {EYE.x + 4.5, EYE.y - 4}}, DETAIL * 1.6, pal::SnowShade);
        mark(g, {{-40.5, -5}, {-36.5, -4}, {-33, -6}}, DETAIL, pal::SnowDeep);
    }
}

// A leg from the hip over its knee to the hoof on the ground; the far legs are in shade.
Flop leg(const char* name, Point hip, Point knee, double hoofX, bool far, double swing) {
    std::uint32_t c = far ? darker(FACE, 0.2) : FACE;
    Point hoof{hoofX, GROUND - 4};
    auto draw = [=](Graphics& g) {
        limb(g, knee, hoof, 7.5, c);
        limb(g, hip, knee, 10, c);
        roundBox(g, {hoof.x - 5, GROUND - 6, 10, 6}, 2.5, HOOF);
    };
    return {name, draw, hip, swing, true};
}

}  // namespace

CritterPicture ramPicture() {
    return {.body =
                [](Graphics& g) {
                    drawBody(g);
                    drawHorn(g);
                },
            .face = drawFace,
            // At a gallop: the near legs reach out, the far ones gather under the body.
            .flops = {leg("farFrontLeg", {-12, 6}, {-8, 24}, -14, true, -30),
                      leg("farHindLeg", {22, 6}, {16, 24}, 22, true, 24),
                      leg("frontLeg", {-20, 6}, {-33, 22}, -32, false, 36),
                      leg("hindLeg", {30, 6}, {38, 24}, 42, false, -28)},
            .crown = {-30, -36},
            .starOrbit = 17,
            .pivot = {4, GROUND},
            .wobble = 8};
}


}  // namespace art::critters
