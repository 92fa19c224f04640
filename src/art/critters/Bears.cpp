// The grizzly and the polar bear: bears curled up into balls, rolling at the hero. Face,
// ears and paws sit on the front of the ball; the whole picture turns as the ball rolls.

#include <cmath>
#include <numbers>

#include "art/Style.h"
#include "art/critters/CritterKit.h"

namespace art::critters {

namespace {

constexpr double kDeg = std::numbers::pi / 180;

struct BearLook {
    double radius;
    std::uint32_t fur, muzzle, sole, pads, innerEar;
    double earR;      // ear size
    double snout;     // how far the muzzle reaches forward
    double browTilt;  // + frowns
    bool grin;        // a toothy grin instead of a smirk
    Eyes dazed;
};

// A sole seen from below: a round pad and four toe beans.
void pawSole(Graphics& g, Point c, double k, const BearLook& b) {
    blob(g, around(c.x, c.y, 12 * k, 11 * k), b.sole, Finish::Fine);
    blob(g, around(c.x + 0.5 * k, c.y + 3 * k, 6.5 * k, 5 * k), b.pads, Finish::Fine);
    for (double a : {-150.0, -112.0, -72.0, -34.0})
        blob(g, around(c.x + std::cos(a * kDeg) * 8 * k, c.y + std::sin(a * kDeg) * 7.5 * k, 2.6 * k, 2.8 * k), b.pads,
             Finish::Fine);
}

// Drawn for a ball of radius 48 and scaled to the bear's own.
CritterPicture bearPicture(const BearLook& b) {
    const double k = b.radius / 48;
    auto P = [k](double x, double y) { return Point{x * k, y * k}; };
    auto box = [k](double cx, double cy, double rx, double ry) { return around(cx * k, cy * k, rx * k, ry * k); };
    const Point head = P(-9, -10);
    const double headR = 27 * k;
    const std::uint32_t furDark = darker(b.fur, 0.18);

    CritterPicture p;
    p.body = [=](Graphics& g) {
        // The curled back: a ball of fur, its spine swirling round to the tail.
        fluffy(g, {0, 0}, 47.5 * k, 28, b.fur, Finish::Shaded, 0.045, 8);
        for (double r : {38.0, 30.0})
            mark(g,
                 {polar({0, 0}, r * k, -40), polar({0, 0}, r * k, 0), polar({0, 0}, r * k, 40),
                  polar({0, 0}, r * k, 75)},
                 DETAIL, furDark, 0.45);
        blob(g, box(41, 5, 6, 6.5), b.fur);  // the tail
        // A hind leg drawn up to the chin, its sole to the front.
        blob(g, {P(-26, 22), P(-8, 14), P(16, 8), P(33, 16), P(34, 33), P(18, 41), P(-8, 40), P(-24, 35)}, b.fur);
        pawSole(g, P(20, 26), k, b);
        // Arms reaching round the knee from under the head.
        limb(g, P(-21, 8), P(-29, 27), 15 * k, b.fur);
        limb(g, P(-1, 10), P(-8, 30), 15 * k, b.fur);
        // The ears and the head in front of the ball.
        for (Point e : {polar(head, headR * 0.98, -128), polar(head, headR * 0.98, -62)}) {
            blob(g, around(e.x, e.y, b.earR * k, b.earR * k), b.fur);
            blob(g, around(e.x, e.y + 0.8 * k, b.earR * 0.52 * k, b.earR * 0.52 * k), b.innerEar, Finish::Flat);
        }
        // A soft shadow where the head lies on the ball.
        g.noLine();
        g.beginFill(pal::SlateDark, 0.18);
        g.drawCircle(head.x + 2 * k, head.y + 3 * k, headR);
        g.endFill();
        fluffy(g, head, headR, 18, lighter(b.fur, 0.07), Finish::Shaded, 0.05, -10);
        highlight(g, around(head.x - 9 * k, head.y - 15 * k, 7 * k, 3.6 * k), 0.35);
        // The muzzle, pushed forward.
        Point m = P(-19 - b.snout, -1);
        blob(g, around(m.x, m.y, (13 + b.snout * 0.5) * k, 10 * k), b.muzzle);
        // The fore paws, clasped over the knee.
        for (Point c : {P(-30, 30), P(-9, 33)}) {
            blob(g, around(c.x, c.y, 8.5 * k, 7.5 * k), lighter(b.fur, 0.06));
            for (double d : {-3.2, 0.0, 3.2})
                mark(g, {{c.x + d * k, c.y + 4.5 * k}, {c.x + d * 1.1 * k, c.y + 7 * k}}, DETAIL, furDark, 0.8);
        }
    };
    p.face = [=](Graphics& g, const Face& f) {
        Point m = P(-19 - b.snout, -1);
        Point nose = {m.x - (8 + b.snout * 0.4) * k, m.y - 4 * k};
        blush(g, P(2, -8), 7 * k, 4 * k);
        Point nearEye = P(-22, -17), farEye = P(-5, -19);
        critterEye(g, nearEye, 9 * k, 0.9, f, true);
        critterEye(g, farEye, 9 * k, 1, f, false);
        if (!f.knockedOut && b.browTilt != 0) {
            double t = b.browTilt * k;
            mark(g, {{nearEye.x - 5 * k, nearEye.y - 8 * k - t}, {nearEye.x + 4 * k, nearEye.y - 7 * k + t}},
                 DETAIL * 1.5);
            mark(g, {{farEye.x - 4 * k, farEye.y - 7 * k + t}, {farEye.x + 5 * k, farEye.y - 8 * k - t}}, DETAIL * 1.5);
        }
        // Nose: a rounded triangle with a glint.
        blob(g, {{nose.x - 5 * k, nose.y - 2.5 * k}, {nose.x + 5 * k, nose.y - 2.5 * k}, {nose.x, nose.y + 3.5 * k}},
             INK, Finish::Flat);
        highlight(g, around(nose.x - 1.2 * k, nose.y - 1.4 * k, 1.8 * k, 1 * k), 0.7);
        Point mouth{nose.x + 4 * k, nose.y + 8.5 * k};
        mark(g, {{nose.x, nose.y + 3 * k}, {nose.x + 1 * k, mouth.y - 2 * k}}, DETAIL);
        if (f.knockedOut) {
            mark(g,
                 {{mouth.x - 6 * k, mouth.y},
                  {mouth.x - 2 * k, mouth.y - 1.5 * k},
                  {mouth.x + 2 * k, mouth.y + 0.5 * k},
                  {mouth.x + 6 * k, mouth.y - 1 * k}},
                 DETAIL * 1.2);
            tongue(g, {mouth.x + 1 * k, mouth.y}, 7 * k, 0.35);
        } else if (b.grin) {
            // A wide open grin under the nose.
            blob(g,
                 {{mouth.x - 6 * k, mouth.y - 1.5 * k},
                  {mouth.x, mouth.y - 0.8 * k},
                  {mouth.x + 6 * k, mouth.y - 2 * k},
                  {mouth.x + 4.5 * k, mouth.y + 3.5 * k},
                  {mouth.x, mouth.y + 5.5 * k},
                  {mouth.x - 4.5 * k, mouth.y + 3 * k}},
                 INK, Finish::Flat);
            blob(g, around(mouth.x, mouth.y + 2.8 * k, 3 * k, 1.8 * k), pal::Rose, Finish::NoOutline);
        } else {
            mark(g,
                 {{mouth.x - 6 * k, mouth.y - 1 * k},
                  {mouth.x - 1 * k, mouth.y + 1.5 * k},
                  {mouth.x + 6 * k, mouth.y - 2.5 * k}},
                 DETAIL * 1.3);
        }
    };
    p.crown = {head.x, head.y - headR};
    p.starOrbit = 22 * k;
    p.pivot = P(0, 40);
    p.wobble = 9;
    p.dazedEyes = b.dazed;
    return p;
}

const BearLook GRIZZLY{.radius = 48,
                       .fur = pal::Cocoa,
                       .muzzle = mix(pal::Cocoa, pal::Cream, 0.55),
                       .sole = mix(pal::Cocoa, pal::Cream, 0.4),
                       .pads = pal::CocoaDark,
                       .innerEar = mix(pal::CocoaDark, pal::Rose, 0.35),
                       .earR = 10.5,
                       .snout = 0,
                       .browTilt = 2.4,
                       .grin = false,
                       .dazed = Eyes::Cross};
// Cream-white, with a longer snout and smaller ears, and a grin.
const BearLook POLAR{.radius = 45,
                     .fur = mix(pal::Snow, pal::Cream, 0.55),
                     .muzzle = pal::Snow,
                     .sole = pal::SnowShade,
                     .pads = pal::SlateDark,
                     .innerEar = pal::SnowShade,
                     .earR = 8.5,
                     .snout = 5,
                     .browTilt = 0,
                     .grin = true,
                     .dazed = Eyes::Dizzy};

}  // namespace

CritterPicture grizzlyPicture() { return bearPicture(GRIZZLY); }
CritterPicture polarBearPicture() { return bearPicture(POLAR); }

}  // namespace art::critters
