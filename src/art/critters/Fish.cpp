// The fish: a plump arctic char leaping out of the water, flame-orange with pale spots, its
// tail curled in so that the whole fish stays inside its round body.

#include <vector>

#include "art/Style.h"
#include "art/critters/CritterKit.h"

namespace art::critters {

namespace {

const std::uint32_t SCALES = pal::Ember;
const std::uint32_t BACK = mix(pal::Ember, pal::BerryDark, 0.55);
const std::uint32_t BELLY = mix(pal::Cream, pal::Honey, 0.25);
const std::uint32_t FINS = pal::Honey;

constexpr Point EYE{-13, -5};
constexpr Point TAIL_ROOT{15, 0};
constexpr Point FIN_ROOT{-4, 5};

void drawTail(Graphics& g) {
    blob(g,
         {{TAIL_ROOT.x - 3, -4},
          {20, -10},
          {25.5, -14},
          {26, -6},
          {22, 0},
          {26, 6},
          {25.5, 14},
          {20, 10},
          {TAIL_ROOT.x - 3, 4}},
         FINS);
    for (double y : {-7.0, 0.0, 7.0})
        mark(g, {{TAIL_ROOT.x + 2, y * 0.4}, {23, y * 1.3}}, DETAIL * 0.8, pal::Ember, 0.6);
}

void drawFin(Graphics& g) {
    blob(g,
         {{FIN_ROOT.x - 2, FIN_ROOT.y - 1},
          {FIN_ROOT.x + 5, FIN_ROOT.y - 1},
          {FIN_ROOT.x + 9, FIN_ROOT.y + 5},
          {FIN_ROOT.x + 2, FIN_ROOT.y + 5}},
         FINS, Finish::Fine);
}

void drawBody(Graphics& g) {
    // The fin along the back, then the body over its root.
    blob(g, {{-12, -14}, {-7, -24}, {2, -25}, {9, -17}, {4, -12}}, FINS);
    blob(g, {{-6, 14}, {0, 21}, {7, 20}, {8, 13}}, FINS, Finish::Fine);
    blob(g, {{-26, 0}, {-22, -11}, {-10, -17.5}, {4, -16}, {14, -7}, {17, 0}, {14, 7}, {4, 15}, {-10, 17}, {-22, 11}},
         SCALES);
    // A darker back and a pale belly, both soft-edged inside the outline.
    g.noLine();
    g.beginFill(BACK, 0.55);
    smoothClosed(g, {{-20, -10}, {-9, -16}, {4, -14.5}, {13, -6.5}, {3, -8.5}, {-9, -9.5}});
    g.endFill();
    blob(g, {{-23, 6}, {-12, 8.5}, {2, 9}, {12, 6.5}, {5, 13.5}, {-9, 15.5}, {-20, 11}}, BELLY, Finish::NoOutline);
    // Pale spots along the flank, and scale marks.
    for (Point c : {Point{-1, -5}, Point{6, -1}, Point{-6, 1}, Point{9, -6}, Point{1, 3}})
        blob(g, around(c.x, c.y, 1.5, 1.5), pal::Cream, Finish::NoOutline);
    for (double x : {-2.0, 4.0, 10.0})
        mark(g, {{x, -11}, {x + 2.5, -7}, {x + 3, -2}}, DETAIL * 0.7, darker(SCALES, 0.3), 0.4);
    // The gill's curve.
    mark(g, {{-7, -10}, {-4.5, -3}, {-6.5, 6}}, DETAIL, darker(SCALES, 0.35), 0.9);
    highlight(g, around(-14, -12, 6, 2.2), 0.5);
}

void drawFace(Graphics& g, const Face& f) {
    blob(g, around(EYE.x, EYE.y, 5.6, 5.8), pal::Snow, Finish::Fine);
    critterEye(g, {EYE.x - 0.8, EYE.y + 0.3}, 7.2, 0.9, f, true);
    blush(g, {-15, 4}, 5, 2.6);
    // Pouting lips at the front.
    if (f.knockedOut) {
        blob(g, around(-24.5, 3, 2.6, 3), INK, Finish::Flat);
        tongue(g, {-24.5, 4}, 4.5, -0.3);
    } else {
        blob(g, around(-25, 2.5, 2.4, 2), pal::Rose, Finish::Fine);
        mark(g, {{-24, 2.5}, {-20, 3.5}}, DETAIL);
    }
}

}  // namespace

CritterPicture fishPicture() {
    return {.body = drawBody,
            .face = drawFace,
            .flops = {{"tail", drawTail, TAIL_ROOT, 26, true}, {"fin", drawFin, FIN_ROOT, -35}},
            .crown = {-8, -22},
            .starOrbit = 13,
            .pivot = {0, 0},
            .wobble = 16,
            .dazedEyes = Eyes::Dizzy};
}


}  // namespace art::critters
