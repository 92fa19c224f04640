/*
 * Turns a CritterPicture into a clip. Both costumes stack the same shapes through build; the live
 * one then draws its face once, while the knocked-out one installs a poser that moves the shapes
 * and redraws the face for each frame. The small drawing helpers at the end serve the pictures'
 * own face functions.
 */
#include "art/critters/CritterKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "art/DizzyStars.h"
#include "art/Style.h"

namespace art::critters {

namespace {

using platform::MovieClip;
using ShapePtr = std::shared_ptr<platform::Shape>;

// The parts of a built clip. Posers hold these, never the clip itself, which owns its poser.
struct Parts {
    ShapePtr body, face;
    std::vector<std::pair<ShapePtr, Flop>> flops;  // in the order they lie, bottom first
};

Parts build(MovieClip& clip, const CritterPicture& p) {
    Parts r;
    // Called once on each side of the body, because the order of adding is the stacking order; the
    // face goes last, on top.
    auto addFlops = [&](bool behind) {
        for (auto& f : p.flops)
            if (f.behind == behind) r.flops.push_back({addShape(clip, f.name, f.draw), f});
    };
    addFlops(true);
    r.body = addShape(clip, "body", p.body);
    addFlops(false);
    r.face = addShape(clip, "face");
    return r;
}

}  // namespace

platform::MovieClipPtr liveClip(const CritterPicture& p) {
    auto clip = posedClip(1);
    Parts r = build(*clip, p);
    redraw(*r.face, [&](Graphics& g) { p.face(g, Face{}); });
    return clip;
}

platform::MovieClipPtr knockedOutClip(const CritterPicture& p) {
    auto clip = posedClip(KO_FRAMES);
    Parts r = build(*clip, p);
    // Big enough to read at the size critters are seen at, the game zoomed out.
    const double star = std::max(5.5, p.starOrbit * 0.36);
    auto stars = addDizzyStars(*clip, {star, star * 0.85, star});
    // Flattened by the blow, springing back past round, then settling.
    Keys<Point> squash;
    squash.at(0, {1.16, 0.84}).at(4, {0.94, 1.06}, ease::out).at(8, {1.03, 0.97}).at(12, {1, 1});
    // Captured by value: the poser runs after this function has returned and its locals are gone.
    clip->setPoser([p, r, stars, star, squash](MovieClip&, int f) {
        double i = f - 1;
        Point s = squash(i);
        // A sine that fades: no turn at i = 0, then a swing to the other side every 5.5 frames.
        // With a wobble of 14 the first peak, near i = 3, is about 11 degrees.
        double turn = p.wobble * std::exp(-i / 14) * std::sin(i * 2 * std::numbers::pi / 11);
        // Moving by minus the pivot first keeps that point still while the rest turns and squashes
        // around it.
        Xform wob = Xform{p.pivot.x, p.pivot.y, turn, s.x, s.y}.then({-p.pivot.x, -p.pivot.y});
        place(*r.body, wob);
        place(*r.face, wob);
        Face face{true, {i < 3 ? Eyes::Squeeze : p.dazedEyes, 1, {0, 0}, i / 12}};
        redraw(*r.face, [&](Graphics& g) { p.face(g, face); });
        // The sine factor stays between 0.1 and 1, so a part swings to one side of its rest pose
        // and never crosses it.
        double flail = ramp(i, 0, 3, ease::out) * (0.55 + 0.45 * std::sin(i * 0.9));
        for (auto& [shape, flop] : r.flops) place(*shape, wob.then(Xform::turnAbout(flop.pivot, flop.swing * flail)));
        // The crown goes through the wobble too, so the stars follow the head.
        Point above = wob.apply({p.crown.x, p.crown.y - 3 - star});
        orbit(stars, above, p.starOrbit, p.starOrbit * 0.3, i / 18, ramp(i, 1, 5));
    });
    return clip;
}

void critterEye(Graphics& g, Point c, double height, double wk, const Face& f, bool nearSide) {
    drawEye(g, c, f.knockedOut ? height * 1.35 : height, wk, f.eyes, nearSide);
}

void blush(Graphics& g, Point c, double w, double h, double alpha) {
    g.noLine();
    g.beginFill(pal::Rose, alpha);
    g.drawEllipse(c.x - w / 2, c.y - h / 2, w, h);
    g.endFill();
}

void tongue(Graphics& g, Point m, double size, double lean) {
    outline(g, DETAIL);
    g.beginFill(pal::Rose);
    double w = size * 0.55;
    g.moveTo(m.x - w / 2, m.y);
    g.lineTo(m.x + w / 2, m.y);
    // The sideways shift grows with lean, and a negative lean tips the tongue left. The top edge
    // stays level at the mouth.
    g.curveTo(m.x + w / 2 + lean * size, m.y + size, m.x + lean * size * 0.6, m.y + size);
    g.curveTo(m.x - w / 2 + lean * size * 0.2, m.y + size, m.x - w / 2, m.y);
    g.closePath();
    g.endFill();
    mark(g, {{m.x + lean * size * 0.15, m.y + size * 0.15}, {m.x + lean * size * 0.35, m.y + size * 0.6}}, DETAIL * 0.8,
         pal::BerryDark, 0.6);
}

}  // namespace art::critters
