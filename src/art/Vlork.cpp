/*
 * Draws the vlork as a stack of named shapes and moves them to match a `VlorkPose`. The rig's
 * constructor adds the parts from back to front and hands over the drawings that stay the same.
 * `pose` then works out nested frames, from clip to character to body, and places the parts in
 * them. The face and the two scarf tails change outline with the pose, so they are redrawn on each
 * call, while the other parts are just moved. `blend` makes the in-between poses that can be fed
 * to `pose`.
 */
#include "art/Vlork.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/Style.h"

namespace art {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Body space (origin: the middle of the body's bottom).
constexpr double BODY_LIFT = 3;  // the body's bottom above the ground
// The sign of x carries meaning: `pose` takes a shoulder with negative x as the near one when it
// decides which way a swing lifts the arm.
constexpr Point NEAR_SHOULDER{-15.5, -21}, FAR_SHOULDER{15.5, -21};
// Must lie on the scarf ring: at x = 11 the ring runs from about y = -21.5 to -13. Both tails use
// this point as their origin.
constexpr Point KNOT{11, -16.5};
constexpr double FACE_Y = -33, FACE_R = 22;
constexpr Point NEAR_EAR{-19.5, -40}, FAR_EAR{18.5, -43.5};
constexpr double EYE_H = 10.5;
// Arm space (origin: the shoulder, the arm hanging down +y).
constexpr Point HAND{0, 10};

// Clothing colours: warm against the snow.
constexpr std::uint32_t MUFF = pal::Berry, BAND = pal::BerryDark;
constexpr std::uint32_t SCARF = pal::Berry, STRIPE = pal::Cream;
constexpr std::uint32_t MITTEN = pal::Ember, BOOT = pal::Cocoa, FUR = pal::Cream;

// --- bare snow parts ---

void drawBody(Graphics& g) {
    // A snow tuft on the crown, behind the head's outline.
    blob(g, {{-12.5, -47}, {-12, -54}, {-8, -58.2}, {-2, -59.2}, {2, -56.8}, {-1.5, -55.8}, {-2.5, -52.5}, {0, -49}},
         pal::Snow);
    outline(g);
    // The box is the extent of the curve below (x from -24 to 24, y from -52 to 0), so reshaping
    // the body means changing both, or the light no longer fits the form.
    shadedFill(g, pal::Snow, {-24, -52, 48, 52});
    g.moveTo(0, -52);
    g.cubicCurveTo(13.5, -52, 24, -39, 24, -20);
    g.cubicCurveTo(24, -6, 14, 0, 0, 0);
    g.cubicCurveTo(-14, 0, -24, -6, -24, -20);
    g.cubicCurveTo(-24, -39, -13.5, -52, 0, -52);
    g.closePath();
    g.endFill();
    // A cool fold of shade low on the body, and the glint of light on the crown.
    g.noLine();
    g.beginFill(pal::SnowShade, 0.55);
    g.moveTo(-19, -9);
    g.cubicCurveTo(-12, -3.5, 12, -3.5, 19, -9);
    g.cubicCurveTo(14, -1.5, -14, -1.5, -19, -9);
    g.closePath();
    g.endFill();
    highlight(g, around(-11, -42.5, 6, 3.8), 0.9);
    highlight(g, around(-4.5, -46.5, 1.8, 1.3), 0.9);
}

// A stubby snow arm that swells into a round hand, in one outline.
void drawArm(Graphics& g) {
    blob(g,
         {{0, -3.5}, {4.2, -1}, {4.4, 4.5}, {5.6, HAND.y - 0.5}, {4, HAND.y + 4.2}, {0, HAND.y + 5.3},
          {-4, HAND.y + 4.2}, {-5.6, HAND.y - 0.5}, {-4.4, 4.5}, {-4.2, -1}},
         pal::Snow);
}

void drawMitten(Graphics& g) {
    // The thumb comes first so that the palm hides its inner part: it reaches x = 8.1 and the palm
    // 6.4, which leaves 1.7 showing. The palm must stay larger than the bare hand from `drawArm`,
    // whose points go 5.6 to each side and down to y = 15.3, since that hand is still drawn
    // underneath.
    blob(g, around(HAND.x + 5.4, HAND.y - 0.5, 2.7, 3.5), MITTEN);
    blob(g, around(HAND.x, HAND.y + 0.6, 6.4, 6.2), MITTEN);
    highlight(g, around(HAND.x - 2.2, HAND.y - 1, 1.8, 2.4), 0.55);
    roundBox(g, {HAND.x - 6.6, HAND.y - 7.4, 13.2, 4.8}, 2.4, FUR);
}

// Foot space: the middle of the sole is the origin, toes point +x.
void drawFoot(Graphics& g) {
    blob(g, {{-7.5, -1}, {-7.5, -6}, {-3.5, -9}, {2.5, -8.5}, {7.5, -5.5}, {8.5, -1.5}, {4, 0.6}, {-3, 0.6}}, pal::Snow);
}

void drawBoot(Graphics& g) {
    // These points enclose those of `drawFoot`, which span x from -7.5 to 8.5 and y from -9 to
    // 0.6. A wider foot would show around the boot.
    blob(g, {{-8.5, -1.5}, {-8.6, -9}, {-6, -12.5}, {3.5, -12.5}, {5, -8}, {9.5, -5.5}, {10, -1.5}, {6, 0.7}, {-4, 0.7}},
         BOOT);
    highlight(g, around(5.5, -5.5, 2.4, 1.4), 0.45);
    roundBox(g, {-9.4, -2.6, 20, 3.6}, 1.8, pal::CocoaDark, Finish::Flat);
    roundBox(g, {-10, -15, 16.5, 5.2}, 2.6, FUR);
}

void drawMuff(Graphics& g, Point c, double r = 6.8) {
    fluffy(g, c, r, 10, MUFF, Finish::Shaded, 0.14);
    highlight(g, around(c.x - 2, c.y - 2.4, 2, 1.4), 0.7);
}

void drawEarmuffFront(Graphics& g) {
    std::vector<Point> band{NEAR_EAR, {-16.5, -50}, {-5, -55.3}, {8, -54}, {16, -48}, FAR_EAR};
    // Two strokes along the same points make an outlined strap: the ink is 2.2 + 2 * 2 = 6.2 wide,
    // and the colour on top covers the middle 2.2, leaving LINE on either side. The front muff
    // then covers the near end; the far muff is a separate shape behind the body.
    mark(g, band, 2.2 + 2 * LINE, INK);
    mark(g, band, 2.2, BAND);
    drawMuff(g, NEAR_EAR, 6.6);
}

void drawScarf(Graphics& g) {
    // The ring around the neck: seen from a little above, it dips toward the viewer.
    auto top = [](double x) { return -20.5 - 5 * (x / 25) * (x / 25); };
    const double thick = 8.5, half = 25.5;
    std::vector<Point> ring;
    for (int i = 0; i <= 10; ++i) {
        double x = -half + 2 * half * i / 10.0;
        ring.push_back({x, top(x)});
    }
    // The outline runs along the top edge from left to right, round this end and back along the
    // bottom. The extra point, 1.8 further out at half thickness, gives the end its round shape.
    ring.push_back({half + 1.8, top(half) + thick / 2});
    for (int i = 10; i >= 0; --i) {
        double x = -half + 2 * half * i / 10.0;
        ring.push_back({x, top(x) + thick});
    }
    ring.push_back({-half - 1.8, top(-half) + thick / 2});
    // Lit from above along its length: a round shading would wash out one end of the ring.
    outline(g);
    g.beginGradientFill(platform::Gradient::linear(
        0, top(0) - 2, 0, top(0) + thick,
        {{0, lighter(SCARF, 0.25)}, {0.5, SCARF}, {1, mix(SCARF, pal::SlateDark, 0.25)}}));
    smoothClosed(g, ring);
    g.endFill();
    // Stripes, narrower toward the sides as the ring turns away.
    g.noLine();
    for (double phi : {-62.0, -8.0, 46.0}) {
        // The stripes sit at angles on a round neck: the sine places them and the cosine narrows
        // them. At -62 degrees x is about -22.5 and the width 1.6; at -8 degrees x is about -3.5
        // and the width 3.4.
        double x = half * std::sin(phi * kDeg), w = 3.4 * std::cos(phi * kDeg);
        g.beginFill(STRIPE);
        // LINE / 2 is the half of the outline that falls inside the ring, so the stripes stop
        // where the ink begins.
        g.moveTo(x - w / 2, top(x - w / 2) + LINE / 2);
        g.lineTo(x + w / 2, top(x + w / 2) + LINE / 2);
        g.lineTo(x + w / 2, top(x + w / 2) + thick - LINE / 2);
        g.lineTo(x - w / 2, top(x - w / 2) + thick - LINE / 2);
        g.closePath();
        g.endFill();
    }
    highlight(g, around(-12, top(-12) + 2.2, 5, 1.2), 0.35);
}

// A scarf tail hanging from the knot: `angle` from straight down (+ toward the back), bent
// along its length by the flutter.
void drawDrape(Graphics& g, double length, double angle, double flutter, double phase, std::uint32_t colour) {
    const int n = 16;
    std::vector<Point> centre{{0, 0}};
    std::vector<double> dirs;
    Point p{0, 0};
    for (int i = 0; i <= n; ++i) {
        double s = double(i) / n;
        // The flutter is multiplied by s, so it is nil at the knot and full at the tip, and the
        // tail never tears away from its origin. The last term adds a steady curl: angle 8 without
        // flutter starts at 8 degrees and ends at 18. A whole step in `phase` gives the same shape
        // again.
        double d = angle + flutter * std::sin((phase + s * 0.8) * 2 * std::numbers::pi) * s + 10 * s;
        dirs.push_back(d);
        if (i < n) {
            // Each step is length / n long whatever its direction, so bending doesn't stretch the
            // tail. The origin is already in `centre`, hence no push for the last i: both lists
            // end up with n + 1 entries, as `edge` needs for i from 0 to n.
            p = {p.x - std::sin(d * kDeg) * length / n, p.y + std::cos(d * kDeg) * length / n};
            centre.push_back(p);
        }
    }
    auto edge = [&](int i, double side, double inset) {
        // The full width grows from 5.4 at the knot to 7.2 at the tip. `inset` moves the edge
        // inward, which keeps the stripes off the outline.
        double s = double(i) / n, w = (5.4 + 1.8 * s) / 2 - inset;
        double d = dirs[i] * kDeg;
        // The normal of the direction (-sin d, cos d).
        return Point{centre[i].x + side * std::cos(d) * w, centre[i].y + side * std::sin(d) * w};
    };
    std::vector<Point> shape;
    for (int i = 0; i <= n; ++i) shape.push_back(edge(i, 1, 0));
    // A fringed end: three short tassels.
    Point a = edge(n, 1, 0), b = edge(n, -1, 0);
    double d = dirs[n] * kDeg;
    Point out{-std::sin(d) * 2.4, std::cos(d) * 2.4};
    // The tassels go from a to b, continuing the first edge and leading into the second, which is
    // walked back upward; another order would make the outline cross itself. The first one spans
    // 0.07 to 0.27 of the width, with its tip 2.4 further along the tail's last direction.
    for (int k = 0; k < 3; ++k) {
        double t0 = (k + 0.2) / 3.0, t1 = (k + 0.5) / 3.0, t2 = (k + 0.8) / 3.0;
        shape.push_back(lerp(a, b, t0));
        shape.push_back({lerp(a, b, t1).x + out.x, lerp(a, b, t1).y + out.y});
        shape.push_back(lerp(a, b, t2));
    }
    for (int i = n; i >= 0; --i) shape.push_back(edge(i, -1, 0));
    outline(g);
    shadedFill(g, colour, boundsOf(shape));
    g.moveTo(shape[0].x, shape[0].y);
    // Straight pieces keep the tassels pointed, where a smooth curve would round them off.
    for (std::size_t i = 1; i < shape.size(); ++i) g.lineTo(shape[i].x, shape[i].y);
    g.closePath();
    g.endFill();
    g.noLine();
    // Indices into the 16 steps: the stripes cover 50 to 62.5 and 75 to 87.5 percent of the
    // length. They follow the edge point by point and so bend with the tail.
    for (auto [from, to] : {std::pair{8, 10}, std::pair{12, 14}}) {
        g.beginFill(STRIPE);
        g.moveTo(edge(from, 1, LINE / 2).x, edge(from, 1, LINE / 2).y);
        for (int i = from + 1; i <= to; ++i) g.lineTo(edge(i, 1, LINE / 2).x, edge(i, 1, LINE / 2).y);
        for (int i = to; i >= from; --i) g.lineTo(edge(i, -1, LINE / 2).x, edge(i, -1, LINE / 2).y);
        g.closePath();
        g.endFill();
    }
}

// The front tail carries the knot, so the knot sits over both tails.
void drawFrontDrape(Graphics& g, double angle, double flutter, double phase) {
    drawDrape(g, 15, angle, flutter, phase, SCARF);
    blob(g, around(0, 0, 4.6, 4), SCARF);
    highlight(g, around(-1.4, -1.2, 1.6, 1), 0.5);
}

// --- the face, drawn anew for every pose ---

struct FaceLayout {
    double theta;  // where the face looks, as an angle on the round head
    double eyeY;
    Point nearEye, farEye, mouth, nearCheek, farCheek;
    // Foreshortening factors, not lengths: 1 is seen full on, smaller is turned away.
    double nearW, farW, mouthW;
};

FaceLayout layoutFace(const VlorkPose& p) {
    FaceLayout f{};
    // The clamp keeps theta between 0.02 and 0.70 radians. Even the far cheek, at theta + 0.66 =
    // 1.36, stays short of a quarter turn (1.57); beyond that the sine would fall again and the
    // cheek would slide back inward.
    f.theta = 0.36 + 0.34 * std::clamp(p.look, -1.0, 1.0);
    auto onHead = [&](double off) { return FACE_R * std::sin(f.theta + off); };
    auto width = [&](double off) { return 0.5 + 0.5 * std::cos(f.theta + off); };
    // `lookY` moves the eyes by 2, the mouth by 1.5 and the cheeks by 1, so the face seems to tilt
    // instead of sliding as one flat piece.
    f.eyeY = FACE_Y - 1.5 + 2 * p.lookY;
    f.nearEye = {onHead(-0.3), f.eyeY};
    f.farEye = {onHead(0.3), f.eyeY};
    f.nearW = width(-0.3);
    f.farW = width(0.3);
    f.mouth = {onHead(0), FACE_Y + 7 + 1.5 * p.lookY};
    f.mouthW = width(0);
    f.nearCheek = {onHead(-0.66), FACE_Y + 4.5 + p.lookY};
    f.farCheek = {onHead(0.66), FACE_Y + 4.5 + p.lookY};
    return f;
}

// `wk` narrows the mouth sideways as the face turns; heights stay as they are. Details such as the
// tongue are drawn after the dark opening, since later fills cover earlier ones.
void drawMouth(Graphics& g, Point m, double wk, Mouth kind) {
    g.noLine();
    switch (kind) {
        case Mouth::Smile:
            mark(g, {{m.x - 3.6 * wk, m.y - 0.8}, {m.x, m.y + 1.8}, {m.x + 3.6 * wk, m.y - 0.8}}, DETAIL * 1.2);
            break;
        case Mouth::Grin:
            outline(g, DETAIL);
            g.beginFill(INK);
            g.moveTo(m.x - 4.6 * wk, m.y - 1.2);
            g.lineTo(m.x + 4.6 * wk, m.y - 1.2);
            g.curveTo(m.x + 4 * wk, m.y + 5.8, m.x, m.y + 5.8);
            g.curveTo(m.x - 4 * wk, m.y + 5.8, m.x - 4.6 * wk, m.y - 1.2);
            g.closePath();
            g.endFill();
            g.noLine();
            g.beginFill(pal::Rose);
            g.drawEllipse(m.x - 2.6 * wk, m.y + 1.8, 5.2 * wk, 3.2);
            g.endFill();
            break;
        case Mouth::Open:
        case Mouth::Ooh: {
            // Both are one ellipse centred 1 below m. For Ooh it runs from m.y - 3 to m.y + 5,
            // with the tongue from 2 to 4.4 inside it.
            double rw = kind == Mouth::Ooh ? 3.4 : 2.6, rh = kind == Mouth::Ooh ? 4 : 2.8;
            outline(g, DETAIL);
            g.beginFill(INK);
            g.drawEllipse(m.x - rw * wk, m.y + 1 - rh, 2 * rw * wk, 2 * rh);
            g.endFill();
            g.noLine();
            g.beginFill(pal::Rose);
            g.drawEllipse(m.x - rw * 0.6 * wk, m.y + 1 + rh * 0.25, 1.2 * rw * wk, rh * 0.6);
            g.endFill();
            break;
        }
        case Mouth::Flat:
            mark(g, {{m.x - 3 * wk, m.y + 0.6}, {m.x + 3 * wk, m.y}}, DETAIL * 1.2);
            break;
        case Mouth::Wobbly:
            mark(g,
                 {{m.x - 4.6 * wk, m.y + 0.6},
                  {m.x - 2.3 * wk, m.y - 0.9},
                  {m.x, m.y + 0.8},
                  {m.x + 2.3 * wk, m.y - 0.9},
                  {m.x + 4.6 * wk, m.y + 0.6}},
                 DETAIL * 1.1);
            break;
        case Mouth::Grimace:
            outline(g, DETAIL);
            g.beginFill(pal::Snow);
            g.drawRoundRect(m.x - 5 * wk, m.y - 2, 10 * wk, 5.2, 2.2);
            g.endFill();
            mark(g, {{m.x - 4.6 * wk, m.y + 0.6}, {m.x + 4.6 * wk, m.y + 0.6}}, DETAIL * 0.8);
            mark(g, {{m.x, m.y - 1.8}, {m.x, m.y + 3}}, DETAIL * 0.8);
            break;
        case Mouth::Tongue:
            outline(g, DETAIL);
            g.beginFill(INK);
            g.drawEllipse(m.x - 4 * wk, m.y - 1.4, 8 * wk, 4.8);
            g.endFill();
            outline(g, DETAIL);
            g.beginFill(pal::Rose);
            g.moveTo(m.x - 0.6 * wk, m.y + 1.4);
            g.lineTo(m.x + 4 * wk, m.y + 1.4);
            g.curveTo(m.x + 4.4 * wk, m.y + 7, m.x + 1.8 * wk, m.y + 6.6);
            g.curveTo(m.x - 0.8 * wk, m.y + 6.2, m.x - 0.6 * wk, m.y + 1.4);
            g.closePath();
            g.endFill();
            g.noLine();
            break;
    }
}

void drawFace(Graphics& g, const VlorkPose& p) {
    FaceLayout f = layoutFace(p);
    if (p.blush > 0) {
        g.noLine();
        g.beginFill(pal::Rose, 0.6 * std::min(p.blush, 1.0));
        g.drawEllipse(f.nearCheek.x - 3.4 * f.nearW, f.nearCheek.y - 1.9, 6.8 * f.nearW, 3.8);
        g.endFill();
        g.beginFill(pal::Rose, 0.6 * std::min(p.blush, 1.0));
        g.drawEllipse(f.farCheek.x - 3.4 * 0.7, f.farCheek.y - 1.9, 6.8 * 0.7, 3.8);
        g.endFill();
    }
    EyeLook eyes{p.eyes, p.eyeOpen, {p.look, p.lookY}, p.flutterPhase};
    drawEye(g, f.nearEye, EYE_H, f.nearW, eyes, true);
    drawEye(g, f.farEye, EYE_H, f.farW, eyes, false);
    // Nearly level brows are left out, so a blend from 0 makes them appear once they pass 0.05. A
    // positive value raises the inner ends and lowers the outer ones: at 1 they differ by 4.4.
    // Negative values slope the other way.
    if (std::abs(p.brows) > 0.05) {
        double t = 2.2 * std::clamp(p.brows, -1.0, 1.0);
        double by = f.eyeY - 9;
        mark(g, {{f.nearEye.x - 3.6 * f.nearW, by + t}, {f.nearEye.x + 3 * f.nearW, by - t}}, DETAIL * 1.2);
        mark(g, {{f.farEye.x - 3 * f.farW, by - t}, {f.farEye.x + 3.6 * f.farW, by + t}}, DETAIL * 1.2);
    }
    drawMouth(g, f.mouth, f.mouthW, p.mouth);
}

}  // namespace

VlorkPose blend(const VlorkPose& a, const VlorkPose& b, double t) {
    // The copy supplies the eyes and mouth, with b taking over at exactly 0.5; the numbers are
    // overwritten below.
    VlorkPose r = t < 0.5 ? a : b;
    auto mixRoot = [&](const Xform& x, const Xform& y) {
        return Xform{lerp(x.x, y.x, t), lerp(x.y, y.y, t), lerp(x.rotation, y.rotation, t), lerp(x.scaleX, y.scaleX, t),
                     lerp(x.scaleY, y.scaleY, t)};
    };
    r.root = mixRoot(a.root, b.root);
    // A new numeric field of the pose has to be listed here, or it will jump halfway like the
    // expression. `t` isn't clamped, and angles blend as plain numbers, not by the shortest turn.
    for (auto field : {&VlorkPose::bodyX, &VlorkPose::bodyY, &VlorkPose::lean, &VlorkPose::squashX,
                       &VlorkPose::squashY, &VlorkPose::nearArm, &VlorkPose::farArm, &VlorkPose::nearFootTilt,
                       &VlorkPose::farFootTilt, &VlorkPose::look, &VlorkPose::lookY, &VlorkPose::eyeOpen,
                       &VlorkPose::brows, &VlorkPose::blush, &VlorkPose::drapeSwing, &VlorkPose::flutter,
                       &VlorkPose::flutterPhase, &VlorkPose::muffBounce})
        r.*field = lerp(a.*field, b.*field, t);
    r.nearFoot = lerp(a.nearFoot, b.nearFoot, t);
    r.farFoot = lerp(a.farFoot, b.farFoot, t);
    return r;
}

VlorkRig::VlorkRig(platform::MovieClip& clip, Point anchor, double scale) : anchor_(anchor), scale_(scale) {
    // The order of these calls is the stacking order. Each garment follows the bare part it
    // covers, and the second tail precedes the first so that the knot lies over both. The face and
    // tails get no drawing here and stay empty until `pose` is called.
    muffBack_ = addShape(clip, "earmuffBack", [](Graphics& g) { drawMuff(g, FAR_EAR, 6); });
    farArm_ = addShape(clip, "farArm", drawArm);
    farMitten_ = addShape(clip, "rightMitten", drawMitten);
    farFoot_ = addShape(clip, "farFoot", drawFoot);
    farBoot_ = addShape(clip, "rightBoot", drawBoot);
    body_ = addShape(clip, "body", drawBody);
    face_ = addShape(clip, "face");
    scarf_ = addShape(clip, "scarf", drawScarf);
    drape2_ = addShape(clip, "scarfDrape2");
    drape1_ = addShape(clip, "scarfDrape1");
    muffFront_ = addShape(clip, "earmuffFront", drawEarmuffFront);
    nearFoot_ = addShape(clip, "nearFoot", drawFoot);
    nearBoot_ = addShape(clip, "leftBoot", drawBoot);
    nearArm_ = addShape(clip, "nearArm", drawArm);
    nearMitten_ = addShape(clip, "leftMitten", drawMitten);
}

Xform VlorkRig::characterFrame(const VlorkPose& p) const {
    // The root comes after the scale, so its offsets are in character units: at scale 0.5, a root
    // y of -10 lifts the vlork by 5 in the clip.
    return Xform{anchor_.x, anchor_.y, 0, scale_, scale_}.then(p.root);
}

Xform VlorkRig::bodyFrame(const VlorkPose& p) const {
    return characterFrame(p).then({p.bodyX, p.bodyY - BODY_LIFT, p.lean, p.squashX, p.squashY});
}

void VlorkRig::pose(const VlorkPose& p) {
    Xform ch = characterFrame(p);
    Xform body = bodyFrame(p);
    place(*body_, body);
    place(*scarf_, body);
    place(*face_, body);
    redraw(*face_, [&](Graphics& g) { drawFace(g, p); });

    Xform muffs = body.then({0, p.muffBounce});
    place(*muffFront_, muffs);
    place(*muffBack_, muffs);

    // A raised arm sits higher and further in on the round body, so that arms held up or out
    // stay close to the silhouette.
    auto arm = [&](Point shoulder, double swing) {
        // A swing away from the body is negative for the near arm and positive for the far one. A
        // near swing of -150 gives 150, so `raise` is sin 75 = 0.97 and the shoulder moves about
        // 4.8 inward and 6.8 up. A swing across the body clamps to 0 and leaves the shoulder in
        // place.
        double outward = shoulder.x < 0 ? -swing : swing;
        double raise = std::sin(std::clamp(outward, 0.0, 180.0) * kDeg / 2);
        double side = shoulder.x < 0 ? 1 : -1;
        Point s = body.apply({shoulder.x + side * 5 * raise, shoulder.y - 7 * raise});
        // The shoulder's position follows the body's squash and lean, but the arm takes the plain
        // scale, so squashing doesn't distort the hand. The swing is subtracted because a positive
        // rotation would carry a hanging arm toward the back.
        return Xform{s.x, s.y, body.rotation - swing, scale_, scale_};
    };
    Xform nearArm = arm(NEAR_SHOULDER, p.nearArm), farArm = arm(FAR_SHOULDER, p.farArm);
    place(*nearArm_, nearArm);
    place(*nearMitten_, nearArm);
    place(*farArm_, farArm);
    place(*farMitten_, farArm);

    // Feet stand on the ground, not on the body: they follow the character, not the squash.
    Xform nearFoot = ch.then({p.nearFoot.x, p.nearFoot.y, -p.nearFootTilt});
    Xform farFoot = ch.then({p.farFoot.x, p.farFoot.y, -p.farFootTilt});
    // Keeps the feet at the rig's own size: a scale in the root shifts where they stand without
    // resizing them.
    for (auto* f : {&nearFoot, &farFoot}) f->scaleX = f->scaleY = scale_;
    place(*nearFoot_, nearFoot);
    place(*nearBoot_, nearFoot);
    place(*farFoot_, farFoot);
    place(*farBoot_, farFoot);

    // The tails hang from the knot by their own weight; they turn only with the whole character.
    Point knot = body.apply(KNOT);
    Xform tails{knot.x, knot.y, ch.rotation, scale_, scale_};
    place(*drape1_, tails);
    place(*drape2_, tails);
    redraw(*drape1_, [&](Graphics& g) { drawFrontDrape(g, p.drapeSwing, p.flutter, p.flutterPhase); });
    redraw(*drape2_, [&](Graphics& g) {
        // The back tail is shorter, darker, swung 22 degrees further and 0.3 of a cycle ahead, so
        // the two stay apart and don't wave in step.
        drawDrape(g, 13, p.drapeSwing + 22, p.flutter * 1.2, p.flutterPhase + 0.3, darker(SCARF, 0.12));
    });
}

}  // namespace art
