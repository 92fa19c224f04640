// The penguin: tobogganing on its belly, head first, with glee. Its body is a box with the
// wheel it slides on in front: the head and chest ride on the wheel, the tail on the box.

#include "art/Style.h"
#include "art/critters/CritterKit.h"

namespace art::critters {

namespace {

// Ink-dark feathers that still show their outline and their shading.
const std::uint32_t BACK = mix(pal::SlateDark, pal::Ink, 0.55);
const std::uint32_t BEAK = pal::Ember, FEET = pal::Honey;

constexpr Point EYE{-30, -8};
constexpr Point SHOULDER{-22, -1};
constexpr Point HIP{-1.5, 8.5};

void drawBody(Graphics& g) {
    blob(g,
         {{9, -3},
          {4, -10},
          {-8, -14.5},
          {-22, -16},
          {-32, -17.5},
          {-38.5, -12},
          {-40, -3},
          {-37.5, 6},
          {-30, 14},
          {-14, 16.5},
          {2, 12}},
         BACK);
    // The snowy front, pressed to the ground.
    blob(g, {{-35, 6}, {-27, 3.5}, {-12, 4.5}, {1, 5.5}, {3.5, 9.5}, {-6, 14.5}, {-18, 16}, {-30, 13.5}}, pal::Snow,
         Finish::Fine);
    highlight(g, around(-26, -13, 8, 2.6), 0.3);
    // The eye's white ring.
    blob(g, around(EYE.x, EYE.y, 5.6, 5.8), pal::Snow, Finish::Fine);
}

void drawFlipper(Graphics& g) {
    // Swept back along the side, its tip trailing.
    blob(g,
         {{SHOULDER.x - 2, SHOULDER.y},
          {SHOULDER.x + 3, SHOULDER.y - 3.5},
          {SHOULDER.x + 13, SHOULDER.y - 1},
          {SHOULDER.x + 25, SHOULDER.y + 5},
          {SHOULDER.x + 13, SHOULDER.y + 5},
          {SHOULDER.x + 2, SHOULDER.y + 3.5}},
         lighter(BACK, 0.12));
}

void drawFeet(Graphics& g) {
    for (double dy : {-2.0, 2.5})
        blob(g,
             {{HIP.x, HIP.y + dy - 2},
              {HIP.x + 6.5, HIP.y + dy - 3.5},
              {HIP.x + 11, HIP.y + dy - 1},
              {HIP.x + 7, HIP.y + dy + 2.5},
              {HIP.x + 1, HIP.y + dy + 2}},
             FEET, Finish::Fine);
}

void drawFace(Graphics& g, const Face& f) {
    critterEye(g, {EYE.x - 0.5, EYE.y}, 7, 0.85, f, true);
    blush(g, {-25, -1}, 6, 3.2);
    if (!f.knockedOut) mark(g, {{EYE.x - 4.5, EYE.y - 7}, {EYE.x + 3.5, EYE.y - 8.5}}, DETAIL * 1.3);
    // The beak, wide open: a whoop of joy, or hanging open once knocked out.
    const Point base{-36, -3};
    double gape = f.knockedOut ? 5 : 3.6;
    blob(g, {{base.x + 1, base.y - 0.5}, {base.x - 5, base.y + gape * 0.5}, {base.x + 1, base.y + gape + 0.5}}, INK,
         Finish::Flat);
    if (f.knockedOut)
        tongue(g, {base.x - 1.5, base.y + 2}, 5, -0.4);
    else
        blob(g, around(base.x - 1.2, base.y + gape * 0.55, 2, 1.1), pal::Rose, Finish::NoOutline);
    // Upper and lower halves, the upper one hooked a little over.
    blob(g,
         {{base.x + 2, base.y - 3.4},
          {base.x - 3.5, base.y - 2.2},
          {base.x - 6.5, base.y},
          {base.x - 2.5, base.y + 0.3},
          {base.x + 2, base.y + 0.8}},
         BEAK, Finish::Fine);
    blob(g,
         {{base.x + 1.5, base.y + gape - 0.4},
          {base.x - 4.5, base.y + gape + 0.2},
          {base.x - 2, base.y + gape + 2},
          {base.x + 1.5, base.y + gape + 2}},
         BEAK, Finish::Fine);
}

}  // namespace

CritterPicture penguinPicture() {
    return {.body = drawBody,
            .face = drawFace,
            .flops = {{"flipper", drawFlipper, SHOULDER, -55}, {"feet", drawFeet, HIP, 35}},
            .crown = {-30, -18},
            .starOrbit = 13,
            .pivot = {-16, 16},
            .wobble = 12};
}


}  // namespace art::critters
