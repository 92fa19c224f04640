// The beaver: thrown nose first like a dart, buck teeth bared. Its body is a wedge, narrow at
// the snout; the broad end is the flat tail, flipped up like a rudder, above the webbed hind
// feet.

#include <cmath>
#include <numbers>
#include <vector>

#include "art/Style.h"
#include "art/critters/CritterKit.h"
#include "platform/Assets.h"

namespace art::critters {

namespace {

const std::uint32_t FUR = mix(pal::Cocoa, pal::Ember, 0.22);
const std::uint32_t TAIL = mix(pal::CocoaDark, pal::SlateDark, 0.35);
const std::uint32_t FEET = mix(pal::CocoaDark, pal::Ink, 0.2);

constexpr Point EYE{-31, -6};
constexpr Point TAIL_BASE{-9, -4};
constexpr Point HIP{-10, 9};

// The paddle is an ellipse tipped back a little, from the rump up to the wedge's corner.
constexpr Point PADDLE{-8.5, -12.5};
constexpr double PADDLE_RX = 6.2, PADDLE_RY = 9.2, PADDLE_TURN = 18;

// A point of the paddle given in its own unit circle.
Point onPaddle(double u, double v) {
    Xform t{PADDLE.x, PADDLE.y, PADDLE_TURN, PADDLE_RX, PADDLE_RY};
    return t.apply({u, v});
}

void drawTail(Graphics& g) {
    limb(g, TAIL_BASE, onPaddle(0, 0.6), 6, TAIL);
    std::vector<Point> paddle;
    for (int i = 0; i < 12; ++i) {
        double a = i * 30 * std::numbers::pi / 180;
        paddle.push_back(onPaddle(std::cos(a), std::sin(a)));
    }
    blob(g, paddle, TAIL);
    // Its scales: a crosshatch of chords, kept inside the rim.
    for (double sign : {-1.0, 1.0})
        for (double d : {-0.5, 0.0, 0.5}) {
            double half = std::sqrt(1 - d * d) * 0.78;
            Point n{sign * std::numbers::sqrt2 / 2, std::numbers::sqrt2 / 2}, t{n.y, -n.x};
            mark(g,
                 {onPaddle(d * n.x + half * t.x, d * n.y + half * t.y),
                  onPaddle(d * n.x - half * t.x, d * n.y - half * t.y)},
                 DETAIL * 0.8, lighter(TAIL, 0.3), 0.75);
        }
    highlight(g, {onPaddle(-0.55, -0.6).x - 1, onPaddle(-0.55, -0.6).y - 2, 2.4, 4}, 0.35);
}

void drawFeet(Graphics& g) {
    // A webbed hind foot trailing behind, its toes spread like a fan.
    const Point toes{-3, 18.5};
    limb(g, HIP, {-6, 14}, 6.5, FUR);
    blob(g, {{-8.5, 12}, {-5, 11.5}, {-1.5, 14}, {-0.5, 17.5}, {-1.8, 20.5}, {-4.5, 21}, {-7.5, 19.5}, {-9.5, 15.5}},
         FEET, Finish::Fine);
    for (double a : {-20.0, 15.0, 50.0})
        mark(g, {polar(toes, -1.5, a), polar(toes, 2.8, a)}, DETAIL * 0.8, lighter(FEET, 0.35), 0.8);
}

void drawBody(Graphics& g) {
    blob(g,
         {{-42, -1},
          {-38.5, -6.5},
          {-31, -11.5},
          {-20, -14},
          {-10, -12},
          {-5, -5},
          {-5, 4},
          {-10, 11},
          {-20, 13},
          {-31, 10},
          {-38.5, 5.5}},
         FUR);
    // A paler muzzle and chest.
    blob(g, {{-41.5, 0}, {-37, -3}, {-31, -2}, {-25, 3}, {-22, 9}, {-30, 9.5}, {-37.5, 5}}, mix(FUR, pal::Cream, 0.45),
         Finish::Fine);
    highlight(g, around(-26, -10, 6, 2), 0.3);
    // A small round ear.
    blob(g, around(-23.5, -11.5, 3.4, 3.4), FUR, Finish::Fine);
    blob(g, around(-23.5, -11.2, 1.6, 1.6), darker(FUR, 0.3), Finish::NoOutline);
    // The fore paws, tucked under the chin.
    blob(g, around(-27, 11, 3.6, 2.8), darker(FUR, 0.1), Finish::Fine);
    blob(g, around(-20.5, 12, 3.6, 2.8), darker(FUR, 0.1), Finish::Fine);
}

void drawFace(Graphics& g, const Face& f) {
    critterEye(g, EYE, 7, 0.85, f, true);
    blush(g, {-33, 1.5}, 5, 2.8);
    // The nose at the tip, whiskers, and the two great orange-white teeth.
    blob(g, around(-41, -1.5, 2.6, 2), INK, Finish::Flat);
    for (double a : {-10.0, 6.0}) mark(g, {{-37, 0.5}, {-43.5, 0.5 + a * 0.3}}, DETAIL * 0.7, INK, 0.6);
    mark(g, {{-40, 2.5}, {-36.5, 3.8}, {-33, 2.5}}, DETAIL);
    if (f.knockedOut) tongue(g, {-35.5, 3.6}, 5, 0.35);
    roundBox(g, {-39.6, 3, 3.3, 5.4}, 1.1, pal::Cream, Finish::Fine);
    roundBox(g, {-36.4, 3.1, 3.3, 5.2}, 1.1, pal::Cream, Finish::Fine);
    if (!f.knockedOut) mark(g, {{EYE.x - 3.5, EYE.y - 6.5}, {EYE.x + 3.5, EYE.y - 5}}, DETAIL * 1.3);
}

CritterPicture beaverPicture() {
    CritterPicture p;
    p.body = drawBody;
    p.face = drawFace;
    p.flops = {{"tail", drawTail, TAIL_BASE, 28, true}, {"feet", drawFeet, HIP, -25, true}};
    p.crown = {-28, -13};
    p.starOrbit = 12;
    p.pivot = {-22, 0};
    p.wobble = 14;
    return p;
}

}  // namespace

void registerBeaverArt() {
    auto& reg = platform::AssetRegistry::instance();
    reg.add("BeaverMC", [] { return liveClip(beaverPicture()); });
    reg.add("BeaverKO_MC", [] { return knockedOutClip(beaverPicture()); });
}

}  // namespace art::critters
