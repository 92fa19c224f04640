// The beaver: thrown nose first like a dart, buck teeth bared. Its body is a wedge, narrow at
// the snout; the broad end is its flat tail.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/Style.h"
#include "art/critters/CritterKit.h"

namespace art::critters {

namespace {

const std::uint32_t FUR = mix(pal::Cocoa, pal::Ember, 0.22);
const std::uint32_t TAIL = mix(pal::CocoaDark, pal::SlateDark, 0.35);
const std::uint32_t FEET = mix(pal::CocoaDark, pal::Ink, 0.2);

constexpr Point EYE{-30, -5.5};
// The tail stands up behind the body like a dart's flight: an upright paddle across the
// wedge's broad end, seen flat.
constexpr Point PADDLE{-8.2, 0};
constexpr double PADDLE_RX = 6.6, PADDLE_RY = 19.8;
constexpr Point TAIL_BASE{-12, 2};
constexpr Point HIP{-17, 9};

// A point of the paddle given in its own unit circle.
Point onPaddle(double u, double v) { return {PADDLE.x + u * PADDLE_RX, PADDLE.y + v * PADDLE_RY}; }

void drawTail(Graphics& g) {
    std::vector<Point> paddle;
    for (int i = 0; i < 16; ++i) {
        double a = i * 22.5 * std::numbers::pi / 180;
        // A little squarer than an ellipse, like a real paddle.
        auto squarer = [](double v) { return std::copysign(std::pow(std::abs(v), 0.8), v); };
        paddle.push_back(onPaddle(squarer(std::cos(a)), squarer(std::sin(a))));
    }
    blob(g, paddle, TAIL);
    // Its scales: a crosshatch of lines across it, kept inside the rim.
    for (double slope : {-0.75, 0.75})
        for (double y0 = -21; y0 <= 21; y0 += 5.5) {
            // The line through (PADDLE.x, y0) with that slope, cut where it leaves the ellipse.
            double a = 1 / (PADDLE_RX * PADDLE_RX) + slope * slope / (PADDLE_RY * PADDLE_RY);
            double b = 2 * slope * y0 / (PADDLE_RY * PADDLE_RY), c = y0 * y0 / (PADDLE_RY * PADDLE_RY) - 1;
            double disc = b * b - 4 * a * c;
            if (disc <= 0) continue;
            double mid = -b / (2 * a), half = std::sqrt(disc) / (2 * a) * 0.8;
            if (half < 1) continue;
            double t0 = mid - half, t1 = mid + half;
            mark(g, {{PADDLE.x + t0, y0 + slope * t0}, {PADDLE.x + t1, y0 + slope * t1}}, DETAIL * 0.7,
                 lighter(TAIL, 0.3), 0.8);
        }
    highlight(g, around(PADDLE.x - 3, PADDLE.y - 12, 1.6, 4.5), 0.35);
}

void drawFeet(Graphics& g) {
    // A webbed hind foot kicked back over the tail, toes spread like a fan.
    limb(g, HIP, {HIP.x + 4, HIP.y + 3}, 6, FUR, Finish::Fine);
    blob(g, {{HIP.x + 3, HIP.y}, {HIP.x + 7, HIP.y + 1}, {HIP.x + 10.5, HIP.y + 3.5}, {HIP.x + 11, HIP.y + 7},
             {HIP.x + 8, HIP.y + 9}, {HIP.x + 4.5, HIP.y + 7.5}, {HIP.x + 2, HIP.y + 4}},
         FEET, Finish::Fine);
    Point toes{HIP.x + 7.5, HIP.y + 5};
    for (double a : {-35.0, 5.0, 45.0})
        mark(g, {polar(toes, -2, a), polar(toes, 2.8, a)}, DETAIL * 0.8, lighter(FEET, 0.35), 0.8);
}

void drawBody(Graphics& g) {
    blob(g, {{-42, -0.5}, {-39, -6}, {-32, -10.5}, {-22, -13.5}, {-14, -12.5}, {-10, -6}, {-9.5, 3}, {-13, 10},
             {-21, 12.5}, {-31, 10}, {-38.5, 5}},
         FUR);
    // A paler muzzle and chest.
    blob(g, {{-41.5, 0}, {-37, -2.5}, {-31, -1.5}, {-25, 3}, {-21, 9.5}, {-30, 9.5}, {-37.5, 5}},
         mix(FUR, pal::Cream, 0.45), Finish::Fine);
    highlight(g, around(-26, -9.5, 6, 2), 0.35);
    // A small round ear.
    blob(g, around(-22, -11.5, 3.4, 3.4), FUR, Finish::Fine);
    blob(g, around(-22, -11.2, 1.6, 1.6), darker(FUR, 0.3), Finish::NoOutline);
    // The fore paws, tucked under the chin.
    blob(g, around(-27, 11, 3.6, 2.8), darker(FUR, 0.1), Finish::Fine);
    blob(g, around(-20.5, 12.5, 3.6, 2.8), darker(FUR, 0.1), Finish::Fine);
}

void drawFace(Graphics& g, const Face& f) {
    critterEye(g, EYE, 8.5, 0.85, f, true);
    blush(g, {-32.5, 2}, 5, 2.8);
    // The nose at the tip, whiskers, and the two great teeth.
    blob(g, around(-41, -1.5, 2.6, 2), INK, Finish::Flat);
    highlight(g, around(-41.6, -2.3, 0.9, 0.6), 0.7);
    for (double a : {-10.0, 6.0}) mark(g, {{-37, 0.5}, {-44, 0.5 + a * 0.3}}, DETAIL * 0.7, INK, 0.6);
    mark(g, {{-40, 2.5}, {-36.5, 3.8}, {-33, 2.5}}, DETAIL);
    if (f.knockedOut) tongue(g, {-35.5, 3.6}, 5, 0.35);
    roundBox(g, {-39.6, 3, 3.3, 5.4}, 1.1, pal::Cream, Finish::Fine);
    roundBox(g, {-36.4, 3.1, 3.3, 5.2}, 1.1, pal::Cream, Finish::Fine);
    if (!f.knockedOut) mark(g, {{EYE.x - 4, EYE.y - 7}, {EYE.x + 4, EYE.y - 5.5}}, DETAIL * 1.3);
}

}  // namespace

CritterPicture beaverPicture() {
    return {.body = drawBody,
            .face = drawFace,
            .flops = {{"tail", drawTail, TAIL_BASE, 14, true}, {"feet", drawFeet, HIP, -30}},
            .crown = {-28, -13},
            .starOrbit = 12,
            .pivot = {-22, 0},
            .wobble = 14};
}


}  // namespace art::critters
