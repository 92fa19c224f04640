/*
 * Paints winter scenery (sky, light, mountains, trees, ice, buildings of snow, water) as vector
 * shapes into a Graphics. Painters that vary take a Dice and use up its numbers in sequence, so
 * the same seed and the same order of calls give the same picture, while an added or removed draw
 * changes what follows. Those that take a Depth pass their colours through its tone and its ink,
 * which fades a piece into the air. The line style set on the Graphics stays until it is replaced,
 * so shapes set or clear it before they fill. Later shapes cover earlier ones, which makes the
 * drawing order part of the result. For hills, rollingCrest produces the points, hillBand paints
 * them and crestY finds the ground height at an x.
 */
#include "art/backgrounds/Scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Pose.h"

namespace art::scenery {

namespace {

using platform::Gradient;
using platform::GradientStop;

Point along(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Ellipses that read as one soft shape: every outline first, twice as thick, then every fill
// over them, so only the outer half of the outline is left around the whole group.
void puffs(Graphics& g, const std::vector<Rectangle>& ellipses, const Gradient& fill, const Depth& d, double alpha) {
    // The alpha given here weakens the outlines alone; the opacity of the fills is already in the
    // gradient's stops, so a caller has to set both.
    for (auto& e : ellipses) {
        g.lineStyle(2 * LINE, d.inkColour(), alpha * d.ink, platform::LineCap::Round, platform::LineJoin::Round);
        g.drawEllipse(e.x, e.y, e.width, e.height);
        g.noLine();
    }
    // This has to be a second loop: filling each ellipse straight after its outline would leave
    // the outlines of later ellipses lying across the earlier fills.
    for (auto& e : ellipses) {
        g.beginGradientFill(fill);
        g.drawEllipse(e.x, e.y, e.width, e.height);
        g.endFill();
    }
}

// Both ends have x = 0, so the colour depends on y alone. The y values belong to the drawing and
// not to the shape, so several ellipses filled with one such gradient shade as if they were a
// single body.
Gradient downward(const Rectangle& box, std::uint32_t top, std::uint32_t bottom, double alpha = 1) {
    return Gradient::linear(0, box.y, 0, box.y + box.height, {{0, top, alpha}, {1, bottom, alpha}});
}

}  // namespace

// --- dice ---

Dice::Dice(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

// The constructor swaps a zero seed for a constant because xorshift maps zero to zero and would
// then repeat it for ever; from any other value it never reaches zero.
double Dice::unit() {
    // xorshift32: tiny and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the upper 24 bits and divides by 2^24, so the result runs from 0 up to
    // 16777215/16777216 and stays below 1.
    return double(state_ >> 8) / double(1u << 24);
}

// Takes exactly one draw. The bounds may come in either order, since a negative hi - lo simply
// counts down from lo.
double Dice::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

// Gives 0 to n - 1. With n = 3, a unit of 0.7 gives int(2.1) = 2. For n of zero or less it returns
// 0 without a draw, so the sequence does not advance.
int Dice::below(int n) { return n <= 0 ? 0 : std::min(n - 1, int(unit() * n)); }

// The factor 0.85 keeps a little of INK in the outline even at a haze of 1, so distant shapes do
// not lose their edge entirely in the air colour.
std::uint32_t Depth::inkColour() const { return mix(INK, air, haze * 0.85); }

// Sets the outline for what is drawn next, with ink as its opacity. Filled details that should
// have no outline need a noLine after it.
void Depth::pen(Graphics& g, double weight) const {
    g.lineStyle(weight, inkColour(), ink, platform::LineCap::Round, platform::LineJoin::Round);
}

// --- air and light ---

void verticalGradient(Graphics& g, const Rectangle& r, const std::vector<GradientStop>& stops) {
    // Without this, a pen left over from an earlier shape would frame the rectangle.
    g.noLine();
    g.beginGradientFill(Gradient::linear(0, r.y, 0, r.y + r.height, stops));
    g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

// The last stop has zero opacity exactly at the radius of the circle, so no rim shows. With an
// alpha of 0.8 the light is down to 0.44 at 35% of the radius and to nothing at the edge.
void glow(Graphics& g, Point c, double r, std::uint32_t colour, double alpha) {
    g.noLine();
    g.beginGradientFill(Gradient::radial(c.x, c.y, r,
                                         {{0, colour, alpha}, {0.35, colour, alpha * 0.55}, {1, colour, 0}}));
    g.drawCircle(c.x, c.y, r);
    g.endFill();
}

// Spends four draws per flake, in the order x, y, radius, opacity. The area should be at least 2 *
// rMax wide and high; in a smaller one the bounds of the position change places and flakes can
// cross its edge.
void snowfall(Graphics& g, Dice& dice, const Rectangle& area, int count, double rMin, double rMax, double alpha,
              std::uint32_t colour) {
    g.noLine();
    for (int i = 0; i < count; ++i) {
        // Flakes stay inside the area, so they never widen what they are drawn into.
        double x = dice.range(area.x + rMax, area.right() - rMax), y = dice.range(area.y + rMax, area.bottom() - rMax);
        double r = dice.range(rMin, rMax);
        g.beginFill(colour, alpha * dice.range(0.55, 1));
        g.drawCircle(x, y, r);
        g.endFill();
    }
}

// Scatters the stars evenly over the area and lets their opacity do the thinning. The area needs a
// height above zero, because the fade divides by it.
void starField(Graphics& g, Dice& dice, const Rectangle& area, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        Point p{dice.range(area.x, area.right()), dice.range(area.y, area.bottom())};
        // Stars thin out toward the horizon.
        double k = 1 - (p.y - area.y) / area.height;
        // k is 1 at the top edge and 0 at the bottom. In an area 400 high, a star 300 below the
        // top has k = 0.25, so with an alpha of 0.8 its opacity lies between 0.08 and 0.2.
        double a = alpha * k * dice.range(0.4, 1);
        if (dice.chance(0.12)) {
            sparkle(g, p, dice.range(3.5, 6.5), pal::Snow, a);
        } else {
            g.noLine();
            g.beginFill(dice.chance(0.2) ? pal::HoneyLight : pal::Snow, a);
            g.drawCircle(p.x, p.y, dice.range(0.6, 1.5));
            g.endFill();
        }
    }
}

void aurora(Graphics& g, const std::vector<Point>& top, double height, std::uint32_t colour, double alpha) {
    // A single point gives no hem to hang the curtain from, so nothing is drawn.
    if (top.size() < 2) return;
    // Stacked translucent ribbons, each a little lower and fainter: together a curtain that is
    // bright along its upper hem and fades downward.
    g.noLine();
    const int layers = 36;
    for (int k = 0; k < layers; ++k) {
        double t = double(k) / layers;
        // Each ribbon is 16% of the height thick but starts only about 2.4% below the one before,
        // so around seven overlap at a given place and no bands show. The last one ends at about
        // 98.6% of the height.
        double off = height * t * 0.85, thick = height * 0.16;
        // The squared term fades the curtain downward, and the min softens its first four ribbons
        // so that the hem does not start abruptly. With an alpha of 1 the first ribbon gets 0.048,
        // the fourth about 0.13, and the values fall from there.
        double a = alpha * (1 - t) * (1 - t) * 0.16 * std::min(1.0, t * 8 + 0.3);
        g.beginFill(mix(lighter(colour, 0.35), colour, t * 2), a);
        std::vector<Point> upper, lower;
        for (auto& p : top) upper.push_back({p.x, p.y + off});
        // The lower edge is collected from the last point to the first, so the path can go on from
        // the end of the upper edge and come back without crossing itself.
        for (auto it = top.rbegin(); it != top.rend(); ++it) lower.push_back({it->x, it->y + off + thick});
        smoothOpen(g, upper);
        for (auto& p : lower) g.lineTo(p.x, p.y);
        g.closePath();
        g.endFill();
    }
}

void crescent(Graphics& g, Point c, double r, Point offset, std::uint32_t colour) {
    // The lit part of the disc: the outer circle where the shadow disc does not cover it, then
    // the shadow's edge back inside it.
    Point inner{c.x + offset.x, c.y + offset.y};
    // The shadow disc is slightly smaller than the lit one. The offset has to be longer than 0.08
    // * r, or the shadow lies wholly inside the disc and the points describe a ring instead of a
    // crescent.
    double r2 = r * 0.92;
    // Points from the shadow's centre back to the lit side. Both loops start half a turn from it,
    // in the middle of the dark side, so the skipped points fall at the two ends of the sweep and
    // the kept ones form one unbroken run.
    double away = std::atan2(-offset.y, -offset.x);
    std::vector<Point> pts;
    for (int i = 0; i <= 96; ++i) {
        double a = away - std::numbers::pi + i * 2 * std::numbers::pi / 96;
        Point p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        // With r = 50 and an offset of (20, 0), r2 is 46. The leftmost point of the disc is 70
        // from the shadow's centre and stays; the rightmost is 30 away and is dropped.
        if (std::hypot(p.x - inner.x, p.y - inner.y) > r2) pts.push_back(p);
    }
    // Runs backward so that the polygon returns along the inner arc from the tip where the outer
    // arc ended. In the same example the inner edge lies 26 left of the centre, which makes the
    // crescent 24 wide at its thickest.
    for (int i = 96; i >= 0; --i) {
        double a = away - std::numbers::pi + i * 2 * std::numbers::pi / 96;
        Point p{inner.x + r2 * std::cos(a), inner.y + r2 * std::sin(a)};
        if (std::hypot(p.x - c.x, p.y - c.y) < r) pts.push_back(p);
    }
    g.noLine();
    g.beginFill(colour);
    g.drawPolygon(pts);
    g.endFill();
}

void cloud(Graphics& g, Point c, double w, double h, const Depth& d, double alpha) {
    std::vector<Rectangle> parts{
        around(c.x - w * 0.28, c.y + h * 0.12, w * 0.26, h * 0.36),
        around(c.x + w * 0.26, c.y + h * 0.1, w * 0.28, h * 0.38),
        around(c.x - w * 0.05, c.y - h * 0.12, w * 0.28, h * 0.5),
        around(c.x + w * 0.14, c.y - h * 0.02, w * 0.22, h * 0.42),
        around(c.x, c.y + h * 0.26, w * 0.5, h * 0.24),
    };
    Rectangle box{c.x - w / 2, c.y - h / 2, w, h};
    // One gradient over the whole box gives overlapping puffs the same colour at the same height.
    // The outline gets only 0.6 of the alpha, so the cloud stays softer than solid things.
    puffs(g, parts, downward(box, d.tone(pal::Snow), d.tone(pal::SnowShade), alpha), d, alpha * 0.6);
}

// --- land ---

void mountainRange(Graphics& g, Dice& dice, double x0, double x1, double bottom, double topMin, double topMax,
                   double peakWidth, const RangeStyle& s) {
    // Peaks are laid out from left to right first, each starting in the valley where the last one
    // ended, and then painted as one silhouette with shade and snow on top. peakWidth must be
    // positive, or x would never advance and the loop below would not end. x1 must not lie left of
    // x0, so that there is at least one peak for the outline to start from.
    struct Peak {
        Point top, left, right, leftShoulder, rightShoulder;
    };
    std::vector<Peak> peaks;
    // Starts left of x0, and the loop runs on past x1 by half a peak width, so the ends of the
    // range are cut by the edges of the picture instead of stopping at them.
    double x = x0 - peakWidth * dice.range(0.2, 0.6);
    Point valley{x, dice.range(topMax, bottom)};
    while (x < x1 + peakWidth * 0.5) {
        double span = peakWidth * dice.range(0.7, 1.35);
        Peak p;
        p.left = valley;
        p.top = {x + span * dice.range(0.4, 0.6), dice.range(topMin, topMax)};
        double depthDown = dice.range(0.3, 0.7);
        // The valley lies 30% to 70% of the way from the summit to the bottom. With a summit at
        // 200, a bottom at 600 and a draw of 0.5 it comes to 400.
        p.right = {x + span, p.top.y + (bottom - p.top.y) * depthDown};
        auto shoulder = [&](Point a, Point b) {
            Point m = along(a, b, 0.5);
            double len = std::hypot(b.x - a.x, b.y - a.y);
            // Shifts the middle of the flank sideways by up to 6% of its length and lifts it by
            // 0.4 of that shift, so the slope is not a straight line. On a flank 300 long, a draw
            // of 0.05 moves it 15 to the right and 6 up.
            double k = dice.range(-0.06, 0.06) * len;
            return Point{m.x + k, m.y - std::abs(k) * 0.4};
        };
        p.leftShoulder = shoulder(p.top, p.left);
        p.rightShoulder = shoulder(p.top, p.right);
        peaks.push_back(p);
        valley = p.right;
        x += span;
    }

    std::vector<Point> outline{{x0 - peakWidth, bottom}, peaks.front().left};
    for (auto& p : peaks) {
        outline.push_back(p.leftShoulder);
        outline.push_back(p.top);
        outline.push_back(p.rightShoulder);
        outline.push_back(p.right);
    }
    outline.push_back({x1 + peakWidth, bottom});
    double top = topMin;
    const Depth& d = s.depth;
    d.pen(g);
    // The foot of a range melts into the mist.
    g.beginGradientFill(Gradient::linear(0, top, 0, bottom,
                                         {{0, d.tone(lighter(s.rock, 0.1))},
                                          {0.55, d.tone(s.rock)},
                                          {1, d.tone(mix(s.rock, d.air, 0.45))}}));
    g.drawPolygon(outline);
    g.endFill();

    for (auto& p : peaks) {
        // Shade: the flank away from the upper-left light.
        g.noLine();
        g.beginFill(d.tone(pal::SlateDark), s.shade * (1 - d.haze * 0.5));
        // The lower inner corner of the shade: 18% of the way across to the right valley, and 40%
        // of the way from that valley down to the bottom. It slants the shade's inner edge down
        // from the summit.
        Point foot{p.top.x + (p.right.x - p.top.x) * 0.18, std::min(bottom, p.right.y + (bottom - p.right.y) * 0.4)};
        g.drawPolygon({p.top, p.rightShoulder, p.right, foot});
        g.endFill();

        // Snow cap: down both flanks, with a ragged lower edge.
        double c = s.capDepth * dice.range(0.8, 1.15);
        // Walks a flank by one number: 0 is the summit, 0.5 the shoulder and 1 the valley. A c of
        // 0.6 therefore ends the snow on the left a fifth of the way from shoulder to valley.
        // capDepth should stay below about 0.87, since the dice can enlarge it by 1.15 and a value
        // above 1 would run past the valley.
        auto onFlank = [&](Point shoulder, Point foot2, double t) {
            return t <= 0.5 ? along(p.top, shoulder, t * 2) : along(shoulder, foot2, (t - 0.5) * 2);
        };
        std::vector<Point> cap{p.top};
        const int teeth = 5;
        Point r = onFlank(p.rightShoulder, p.right, c * 0.9);
        Point l = onFlank(p.leftShoulder, p.left, c);
        cap.push_back(onFlank(p.rightShoulder, p.right, c * 0.45));
        cap.push_back(r);
        for (int i = 1; i < teeth; ++i) {
            double t = double(i) / teeth;
            Point q = along(r, l, t);
            // Odd teeth hang down and even ones are pulled up by 0.4 as much. With the right
            // valley 200 below the summit the base drop is 16, so odd teeth fall between 9.6 and
            // 22.4.
            double drop = (i % 2 ? 1 : -0.4) * (p.right.y - p.top.y) * 0.08 * dice.range(0.6, 1.4);
            cap.push_back({q.x, q.y + drop});
        }
        cap.push_back(l);
        cap.push_back(onFlank(p.leftShoulder, p.left, c * 0.45));
        d.pen(g, LINE * 0.8);
        g.beginGradientFill(Gradient::linear(p.top.x - 20, p.top.y, p.top.x + 40, r.y,
                                             {{0, d.tone(pal::Snow)}, {1, d.tone(s.snow)}}));
        g.drawPolygon(cap);
        g.endFill();
        g.noLine();
        g.beginFill(d.tone(pal::SnowDeep), 0.5);
        // The indexes rely on the order in which the cap was built: 1 and 2 are the points on the
        // right flank and 3 is the first tooth. Points inserted earlier would move this shade off
        // the right side.
        g.drawPolygon({p.top, cap[1], cap[2], along(cap[2], cap[3], 0.6), along(p.top, cap[3], 0.55)});
        g.endFill();
    }
}

// Samples a crest from one step before x0 to beyond x1, so the curve has no loose end inside the
// range. Two sine waves of different length plus a little noise keep the points within 1.05 *
// amplitude of y. The step must be positive for the loop to end; x then rises from point to point,
// which crestY depends on.
std::vector<Point> rollingCrest(Dice& dice, double x0, double x1, double y, double amplitude, double step) {
    std::vector<Point> pts;
    double phase = dice.range(0, 6.28), phase2 = dice.range(0, 6.28);
    for (double x = x0 - step;; x += step * dice.range(0.75, 1.25)) {
        double wobble = 0.55 * std::sin(x / (step * 1.4) + phase) + 0.3 * std::sin(x / (step * 0.6) + phase2) +
                        dice.range(-0.2, 0.2);
        pts.push_back({x, y + amplitude * wobble});
        // Tested after the push, so the last point lies beyond x1 + step and the crest covers the
        // whole range.
        if (x > x1 + step) break;
    }
    return pts;
}

// Expects the points in rising x. An x outside them, on either side, gets the height of the last
// point, and an empty crest gives 0.
double crestY(const std::vector<Point>& crest, double x) {
    for (std::size_t i = 0; i + 1 < crest.size(); ++i)
        if (x >= crest[i].x && x <= crest[i + 1].x) {
            // Between (0, 100) and (40, 120), an x of 10 gives t = 0.25 and a blend of about
            // 0.146, so the height is about 102.9 where a straight line would give 105.
            double t = (x - crest[i].x) / (crest[i + 1].x - crest[i].x);
            // The smooth curve through the points stays close to the cosine blend.
            double k = (1 - std::cos(t * std::numbers::pi)) / 2;
            return crest[i].y + (crest[i + 1].y - crest[i].y) * k;
        }
    return crest.empty() ? 0 : crest.back().y;
}

void hillBand(Graphics& g, const std::vector<Point>& crest, double bottom, std::uint32_t top, std::uint32_t foot,
              const Depth& d) {
    if (crest.size() < 2) return;
    // The gradient starts at the highest crest point, which is the smallest y, so that the top
    // colour lands on the hilltops.
    double minY = crest[0].y;
    for (auto& p : crest) minY = std::min(minY, p.y);
    d.pen(g);
    g.beginGradientFill(Gradient::linear(0, minY, 0, bottom, {{0, d.tone(top)}, {1, d.tone(foot)}}));
    smoothOpen(g, crest);
    // The body is closed 20 below the bottom, which puts the outline of its lower edge beyond that
    // line.
    g.lineTo(crest.back().x, bottom + 20);
    g.lineTo(crest.front().x, bottom + 20);
    g.closePath();
    g.endFill();
    // The lit lip of the crest.
    std::vector<Point> lip;
    for (auto& p : crest) lip.push_back({p.x, p.y + 5});
    // Drawn 5 below the crest so that the light stroke lies inside the hill and not on top of its
    // ink line.
    mark(g, lip, 3.5, d.tone(pal::Snow), 0.8);
}

// Stacks tiers from the bottom up, each covering the top of the one below. base is the foot of the
// trunk and h the full height. The lean moves only the tips of the tiers, by a tenth of their
// height per unit, while their lower corners stay centred on the trunk.
void pine(Graphics& g, Point base, double h, const Depth& d, double lean) {
    const double trunkH = h * 0.13, trunkW = std::max(3.0, h * 0.085);
    // Small trees get a thinner line: at a height of 40 it is 0.75 of LINE, and from 90 on it is
    // the full width.
    d.pen(g, LINE * std::min(1.0, 0.55 + h / 200));
    g.beginFill(d.tone(pal::Cocoa));
    g.drawRect(base.x - trunkW / 2, base.y - trunkH - 2, trunkW, trunkH + 2);
    g.endFill();

    const int tiers = h > 70 ? 4 : 3;
    const double crown = h - trunkH;
    for (int i = 0; i < tiers; ++i) {
        double k = double(i) / tiers;
        double yb = base.y - trunkH - crown * k * 0.78;
        double w = h * 0.62 * (1 - k * 0.55);
        // The last tier takes all the height that is left. For h = 100 there are four tiers; the
        // last starts 63.9 above the base and is 36.1 high, which ends exactly at 100.
        double th = crown * (i == tiers - 1 ? 1 - k * 0.78 : 0.42);
        Point apex{base.x + lean * (yb - th - base.y) * -0.1, yb - th};
        if (i == tiers - 1) apex.y = base.y - h;
        Point right{base.x + w / 2, yb}, left{base.x - w / 2, yb};
        // Boughs: a drooping, scalloped bottom edge.
        Rectangle box{left.x, apex.y, w, yb - apex.y};
        // Set again for each tier, because the snow of the previous one left a thinner and fainter
        // line style behind.
        d.pen(g, LINE * std::min(1.0, 0.55 + h / 200));
        g.beginGradientFill(softShade(d.tone(pal::Pine), box, 0.25, 0.35));
        g.moveTo(apex.x, apex.y);
        g.lineTo(right.x, right.y);
        const int scallops = 3;
        for (int s = 0; s < scallops; ++s) {
            double xa = right.x - w * s / scallops, xb = right.x - w * (s + 1) / scallops;
            // Goes from right to left. The inner joints are raised slightly to form notches, but
            // the last one ends at yb so that it meets the left corner exactly.
            g.curveTo((xa + xb) / 2, yb + th * 0.16, xb, yb - (s + 1 < scallops ? th * 0.03 : 0));
        }
        g.closePath();
        g.endFill();
        // Snow on the boughs: the top of the tier down to a wavy line.
        double t = i == tiers - 1 ? 0.62 : 0.72;
        Point sr = along(apex, right, t), sl = along(apex, left, t);
        g.lineStyle(LINE * 0.7, d.inkColour(), d.ink * 0.7);
        g.beginGradientFill(softShade(d.tone(pal::Snow), box, 0.2, 0.25));
        g.moveTo(apex.x, apex.y);
        g.lineTo(sr.x, sr.y);
        const int drips = 4;
        for (int s = 0; s < drips; ++s) {
            Point a = along(sr, sl, double(s) / drips), b = along(sr, sl, double(s + 1) / drips);
            // Alternates deep and shallow dips, so the snow's edge looks melted instead of
            // regular.
            double dip = th * (s % 2 ? 0.1 : 0.17);
            g.curveTo((a.x + b.x) / 2, (a.y + b.y) / 2 + dip, b.x, b.y);
        }
        g.closePath();
        g.endFill();
    }
}

void rock(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d, bool snowCap) {
    const int n = 9;
    std::vector<Point> pts;
    std::vector<double> jitter;
    // The lumps are drawn once and stored, so at() returns the same point on each call and the
    // crack and the snow cap fit the outline. The number of draws does not depend on snowCap, so
    // switching it leaves later scenery unchanged.
    for (int i = 0; i < n; ++i) jitter.push_back(dice.range(0.88, 1.08));
    // The upper half of a squashed circle standing on its base, a little lumpy.
    auto at = [&](int i) {
        // The angle runs from pi to 2 pi, where the sine is negative and y therefore points up: 0
        // is the left foot, 4 the top and 8 the right foot.
        double a = std::numbers::pi * (1 + double(i) / (n - 1));
        double k = jitter[std::size_t(i)];
        return Point{base.x + std::cos(a) * w / 2 * k, base.y + std::sin(a) * h * k};
    };
    for (int i = 0; i < n; ++i) pts.push_back(at(i));
    pts.push_back({base.x + w * 0.5, base.y + 4});
    pts.push_back({base.x - w * 0.5, base.y + 4});
    Rectangle box{base.x - w / 2, base.y - h, w, h};
    d.pen(g);
    g.beginGradientFill(softShade(d.tone(pal::Slate), box, 0.35, 0.3));
    g.drawPolygon(pts);
    g.endFill();
    // A crack and a facet give it weight.
    mark(g, {along(at(3), at(4), 0.5), {base.x - w * 0.05, base.y - h * 0.45}, {base.x + w * 0.02, base.y - h * 0.2}},
         DETAIL, d.inkColour(), 0.6 * d.ink, Curve::Sharp);
    if (!snowCap) return;
    std::vector<Point> cap;
    for (int i = 2; i < n - 2; ++i) cap.push_back(at(i));
    // The cap follows outline points 2 to 6 from left to right, so its lower edge has to come back
    // from the last point to the first, with dips of 0.2 and 0.08 of the height in turn.
    Point last = cap.back(), first = cap.front();
    cap.push_back({last.x + w * 0.03, last.y + h * 0.1});
    for (int k = 1; k < 5; ++k) {
        Point q = along(last, first, k / 5.0);
        cap.push_back({q.x, q.y + h * (k % 2 ? 0.2 : 0.08)});
    }
    cap.push_back({first.x - w * 0.03, first.y + h * 0.12});
    g.lineStyle(LINE * 0.8, d.inkColour(), d.ink);
    g.beginGradientFill(softShade(d.tone(pal::Snow), box, 0.2, 0.25));
    smoothClosed(g, cap);
    g.endFill();
}

// The lean is a sideways shift per unit of height: with 0.2 and a height of 100 the tip stands 20
// to the right. The shoulders sit at 0.62 and 0.7 of the height, so the crystal is not
// symmetrical.
void iceSpire(Graphics& g, Point base, double w, double h, const Depth& d, double lean) {
    Point tip{base.x + lean * h, base.y - h};
    Point l{base.x - w / 2, base.y + 2}, r{base.x + w / 2, base.y + 2};
    Point ls{base.x - w / 2 + lean * h * 0.6, base.y - h * 0.62}, rs{base.x + w / 2 + lean * h * 0.6, base.y - h * 0.7};
    Point mid{base.x + w * 0.08 + lean * h * 0.5, base.y};
    Point ridge{base.x + w * 0.06 + lean * h * 0.95, base.y - h * 0.82};
    d.pen(g);
    g.beginGradientFill(Gradient::linear(l.x, tip.y, r.x, base.y,
                                         {{0, d.tone(pal::Frost)}, {0.5, d.tone(pal::Ice)}, {1, d.tone(pal::IceDeep)}}));
    g.drawPolygon({l, ls, tip, rs, r});
    g.endFill();
    g.noLine();
    // Facets: a bright face toward the light and a deep one away from it.
    g.beginFill(d.tone(pal::Snow), 0.55);
    // The two faces share the edge from mid over ridge to tip, so there is no gap between them,
    // and the crease is drawn along that same edge.
    g.drawPolygon({l, ls, tip, ridge, mid});
    g.endFill();
    g.beginFill(d.tone(pal::WaterLight), 0.35);
    g.drawPolygon({mid, ridge, tip, rs, r});
    g.endFill();
    mark(g, {mid, ridge, tip}, DETAIL, d.tone(pal::Snow), 0.8, Curve::Sharp);
    highlight(g, around(ls.x + w * 0.18, ls.y + h * 0.12, w * 0.05, h * 0.1), 0.6);
}

void iceFloe(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d) {
    // A slab seen from a little above: its snowy top, a rim of ice below it, its light on the water.
    const int n = 9;
    // The slab is raised by its thickness and the rim is the same polygon moved back down, so the
    // rim is centred on base. With h = 20 the slab lies 9 higher; very flat floes keep a thickness
    // of 3.
    double thick = std::max(3.0, h * 0.45), top = base.y - thick;
    std::vector<Point> slab;
    for (int i = 0; i < n; ++i) {
        // Corners are about 0.7 radians apart and move by 0.2 at most, so they keep their order
        // around the slab and its outline cannot cross itself.
        double a = 2 * std::numbers::pi * i / n + dice.range(-0.2, 0.2);
        double k = dice.range(0.78, 1.08);
        slab.push_back({base.x + std::cos(a) * w / 2 * k, top + std::sin(a) * h / 2 * k});
    }
    std::vector<Point> rim;
    for (auto& p : slab) rim.push_back({p.x, p.y + thick});
    g.noLine();
    g.beginFill(d.tone(pal::IceLight), 0.35);
    g.drawEllipse(base.x - w * 0.58, base.y - h * 0.1, w * 1.16, h * 0.9);
    g.endFill();
    d.pen(g, LINE * 0.9);
    g.beginGradientFill(Gradient::linear(0, top, 0, base.y + h / 2, {{0, d.tone(pal::Ice)}, {1, d.tone(pal::IceDeep)}}));
    g.drawPolygon(rim);
    g.endFill();
    // The rim's sides join the slab to its lower copy.
    std::size_t left = 0, right = 0;
    for (std::size_t i = 0; i < slab.size(); ++i) {
        if (slab[i].x < slab[left].x) left = i;
        if (slab[i].x > slab[right].x) right = i;
    }
    // Filled without a line to hide the rim's far edge between slab and rim. The two side edges
    // are then inked by hand, and the slab goes on last to cover the upper seam.
    g.noLine();
    g.beginFill(d.tone(pal::Ice));
    g.drawPolygon({slab[left], slab[right], rim[right], rim[left]});
    g.endFill();
    mark(g, {slab[left], rim[left]}, LINE * 0.9, d.inkColour(), d.ink, Curve::Sharp);
    mark(g, {slab[right], rim[right]}, LINE * 0.9, d.inkColour(), d.ink, Curve::Sharp);
    d.pen(g, LINE * 0.9);
    g.beginGradientFill(softShade(d.tone(pal::Snow), boundsOf(slab), 0.2, 0.22));
    g.drawPolygon(slab);
    g.endFill();
    highlight(g, around(base.x - w * 0.15, top - h * 0.12, w * 0.16, h * 0.12), 0.6);
}

// The outline has a foot at the waterline on each side and five points between them. Their
// sideways jitter is at most 0.04 * w against a spacing of a sixth of w, so they stay in order
// from left to right.
void iceberg(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d) {
    std::vector<Point> pts{{base.x - w / 2, base.y}};
    const int n = 6;
    std::size_t peak = 1;
    // Picks point 2, 3 or 4, so the peak is never next to a foot.
    int peakAt = 2 + dice.below(n - 3);
    for (int i = 1; i < n; ++i) {
        double t = double(i) / n;
        // The power below 1 makes the sides rise steeply. At t = 1/6 the bulk is about 0.62, so on
        // a berg 100 high that point stands between about 43 and 58.
        double bulk = std::pow(std::sin(t * std::numbers::pi), 0.7);
        double y = base.y - h * bulk * dice.range(0.7, 0.95);
        // Other points reach 0.95 of the height at most, so this one is the single summit from
        // which the crease and the shade start.
        if (i == peakAt) y = base.y - h;
        pts.push_back({base.x - w / 2 + w * t + dice.range(-w * 0.04, w * 0.04), y});
        if (i == peakAt) peak = pts.size() - 1;
    }
    pts.push_back({base.x + w / 2, base.y});
    // Its foot under the water, seen through it.
    g.noLine();
    g.beginFill(d.tone(pal::IceLight), 0.3);
    g.drawEllipse(base.x - w * 0.6, base.y - 4, w * 1.2, h * 0.3);
    g.endFill();
    d.pen(g);
    g.beginGradientFill(Gradient::linear(base.x - w / 2, 0, base.x + w / 2, 0,
                                         {{0, d.tone(pal::Snow)}, {0.5, d.tone(pal::IceLight)}, {1, d.tone(pal::Ice)}}));
    g.drawPolygon(pts);
    g.endFill();
    // Facets: the side away from the light is deep blue, with a crease down from the peak.
    Point foot{pts[peak].x + w * 0.08, base.y};
    // Follows the outline from the peak down to the right foot and returns along the waterline to
    // the foot of the crease, so the dark face ends where the crease is drawn.
    std::vector<Point> shade{pts[peak]};
    for (std::size_t i = peak + 1; i < pts.size(); ++i) shade.push_back(pts[i]);
    shade.push_back(foot);
    g.noLine();
    g.beginFill(d.tone(pal::IceDeep), 0.45);
    g.drawPolygon(shade);
    g.endFill();
    mark(g, {pts[peak], {pts[peak].x + w * 0.05, base.y - h * 0.45}, foot}, DETAIL, d.inkColour(), 0.5 * d.ink,
         Curve::Sharp);
    // Snow on the upper edges.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
        mark(g, {{pts[i].x, pts[i].y + 2.5}, {pts[i + 1].x, pts[i + 1].y + 2.5}}, 3, d.tone(pal::Snow), 0.9,
             Curve::Sharp);
    highlight(g, around(pts[peak].x - w * 0.12, pts[peak].y + h * 0.3, w * 0.04, h * 0.12), 0.5);
}

// The crest lies left of the middle, which gives a short rise and a long slope to the right. Both
// ends go 6 below base, so the lower edge sinks into the ground line.
void snowDrift(Graphics& g, Point base, double w, double h, const Depth& d) {
    Rectangle box{base.x - w / 2, base.y - h, w, h};
    d.pen(g);
    g.beginGradientFill(softShade(d.tone(pal::SnowLight), box, 0.3, 0.3));
    smoothClosed(g, {{base.x - w / 2, base.y + 6},
                     {base.x - w * 0.38, base.y - h * 0.45},
                     {base.x - w * 0.12, base.y - h},
                     {base.x + w * 0.2, base.y - h * 0.85},
                     {base.x + w * 0.42, base.y - h * 0.35},
                     {base.x + w / 2, base.y + 6}});
    g.endFill();
    highlight(g, around(base.x - w * 0.12, base.y - h * 0.78, w * 0.12, h * 0.07), 0.7);
}

void bush(Graphics& g, Point base, double w, const Depth& d) {
    double h = w * 0.55;
    std::vector<Rectangle> parts{around(base.x - w * 0.25, base.y - h * 0.4, w * 0.27, h * 0.4),
                                 around(base.x + w * 0.22, base.y - h * 0.42, w * 0.28, h * 0.42),
                                 around(base.x, base.y - h * 0.62, w * 0.3, h * 0.42)};
    Rectangle box{base.x - w / 2, base.y - h, w, h};
    puffs(g, parts, downward(box, d.tone(pal::Pine), d.tone(pal::PineDark)), d, 1);
    // Snow resting on top.
    std::vector<Rectangle> snow{around(base.x - w * 0.2, base.y - h * 0.66, w * 0.2, h * 0.14),
                                around(base.x + w * 0.05, base.y - h * 0.95, w * 0.22, h * 0.14),
                                around(base.x + w * 0.28, base.y - h * 0.7, w * 0.18, h * 0.12)};
    // The snow needs its own call after the leaves, because puffs lays down all its outlines
    // before its fills and would otherwise mix the two groups. Its gradient spans the whole bush,
    // so lower patches come out darker.
    puffs(g, snow, downward(box, d.tone(pal::Snow), d.tone(pal::SnowShade)), d, 0.7);
}

void igloo(Graphics& g, Point base, double w, const Depth& d) {
    double h = w * 0.52;
    Rectangle box{base.x - w / 2, base.y - h, w, h};
    d.pen(g);
    g.beginGradientFill(softShade(d.tone(pal::SnowLight), box, 0.3, 0.3));
    g.moveTo(base.x - w / 2, base.y);
    // A cubic curve reaches three quarters of the height of its control points, so the factor 1.3
    // brings the top of the dome to 0.975 * h.
    g.cubicCurveTo(base.x - w / 2, base.y - h * 1.3, base.x + w / 2, base.y - h * 1.3, base.x + w / 2, base.y);
    g.closePath();
    g.endFill();
    // Rows of snow blocks.
    for (int row = 1; row <= 3; ++row) {
        double y = base.y - h * row * 0.25;
        // Half the width of the dome at this row, taken from an ellipse so that the line ends near
        // the wall. For w = 100 the second row gives about 43.7.
        double half = w / 2 * std::sqrt(std::max(0.0, 1 - std::pow(row * 0.25 * 0.97, 2)));
        mark(g, {{base.x - half, y}, {base.x, y - h * 0.04}, {base.x + half, y}}, DETAIL, d.inkColour(), 0.45 * d.ink);
        for (int k = -2; k <= 2; ++k) {
            // Odd rows are shifted by half a block, as in a brick wall. The skip below then drops
            // their rightmost joint, which leaves four evenly placed joints in odd rows and five
            // in the middle one.
            double x = base.x + (k + (row % 2) * 0.5) * w * 0.19;
            if (std::abs(x - base.x) > half * 0.9) continue;
            mark(g, {{x, y}, {x, y + h * 0.24}}, DETAIL, d.inkColour(), 0.35 * d.ink, Curve::Sharp);
        }
    }
    // The doorway tunnel.
    double dw = w * 0.34, dh = h * 0.5;
    d.pen(g);
    g.beginGradientFill(softShade(d.tone(pal::Snow), {base.x - dw * 0.7, base.y - dh - 4, dw * 1.4, dh + 4}, 0.3, 0.3));
    g.moveTo(base.x - dw * 0.7, base.y);
    g.cubicCurveTo(base.x - dw * 0.7, base.y - dh * 1.35, base.x + dw * 0.7, base.y - dh * 1.35, base.x + dw * 0.7,
                   base.y);
    g.closePath();
    g.endFill();
    // The dark opening goes over the snow arch and is narrower and lower, about 0.71 of dh against
    // just over dh, so a rim of snow remains around it.
    g.noLine();
    g.beginFill(d.tone(pal::SlateDark));
    g.moveTo(base.x - dw * 0.4, base.y);
    g.cubicCurveTo(base.x - dw * 0.4, base.y - dh * 0.95, base.x + dw * 0.4, base.y - dh * 0.95, base.x + dw * 0.4,
                   base.y);
    g.closePath();
    g.endFill();
}

void crag(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d) {
    // The top slants a little; the sides step in and out like stacked slabs.
    double slant = dice.range(-0.14, 0.14) * w;
    // Slant lifts one top corner by as much as it lowers the other: with h = 300 and a slant of
    // 10, the left side is 310 high and the right 290.
    double topL = base.y - h - slant, topR = base.y - h + slant;
    std::vector<Point> pts{{base.x - w * 0.6, base.y + 4}};
    const int n = 5;
    for (int i = 1; i < n; ++i) {
        double t = double(i) / n;
        pts.push_back({base.x - w * (0.6 - 0.2 * t) + dice.range(-w, w) * 0.06, base.y + (topL - base.y) * t});
    }
    pts.push_back({base.x - w * 0.4, topL + h * 0.02});
    pts.push_back({base.x - w * 0.1, topL + (topR - topL) * 0.35 - h * 0.02});
    pts.push_back({base.x + w * 0.36, topR});
    // Counts down so that the outline continues from the right top corner to the foot; the left
    // side was built upward.
    for (int i = n - 1; i >= 1; --i) {
        double t = double(i) / n;
        pts.push_back({base.x + w * (0.56 - 0.2 * t) + dice.range(-w, w) * 0.06, base.y + (topR - base.y) * t});
    }
    pts.push_back({base.x + w * 0.56, base.y + 4});
    Rectangle box{base.x - w / 2, std::min(topL, topR), w, h};
    d.pen(g);
    g.beginGradientFill(Gradient::linear(box.x, 0, box.right(), 0,
                                         {{0, d.tone(pal::SlateLight)}, {0.4, d.tone(pal::Slate)},
                                          {1, d.tone(mix(pal::Slate, pal::SlateDark, 0.6))}}));
    g.drawPolygon(pts);
    g.endFill();
    // Ledges with snow on them, and cracks between.
    int ledges = std::max(1, int(h / 110));
    for (int i = 0; i < ledges; ++i) {
        double y = box.y + h * (i + dice.range(0.45, 0.8)) / ledges;
        double x = base.x + dice.range(-w * 0.2, w * 0.2), lw = w * dice.range(0.2, 0.38);
        mark(g, {{x - lw, y + 3}, {x + lw, y}}, DETAIL, d.inkColour(), 0.5 * d.ink, Curve::Sharp);
        mark(g, {{x - lw * 0.9, y}, {x + lw * 0.9, y - 2.5}}, 3.5, d.tone(pal::Snow), 0.85, Curve::Sharp);
        double cx = x + dice.range(-lw, lw);
        mark(g, {{cx, y + 6}, {cx + dice.range(-6, 6), y + h * 0.1}, {cx + dice.range(-6, 6), y + h * 0.18}}, DETAIL,
             d.inkColour(), 0.45 * d.ink, Curve::Sharp);
    }
    // Snow on top, hanging over the edges.
    Point l{base.x - w * 0.48, topL + h * 0.03}, r{base.x + w * 0.44, topR + h * 0.02};
    // The overhang grows with the crag up to a height of about 267 and then stays at 24, so tall
    // crags do not get an oversized cap.
    double lip = std::min(24.0, h * 0.09);
    g.lineStyle(LINE * 0.9, d.inkColour(), d.ink);
    g.beginGradientFill(softShade(d.tone(pal::Snow), {box.x, box.y - lip, w, lip * 2.5}, 0.2, 0.25));
    smoothClosed(g, {{l.x - 3, l.y + lip * 0.5},
                     {l.x + w * 0.1, l.y - lip * 0.7},
                     {base.x, lerp(l.y, r.y, 0.5) - lip * 0.8},
                     {r.x - w * 0.1, r.y - lip * 0.6},
                     {r.x + 3, r.y + lip * 0.5},
                     {r.x - w * 0.15, r.y + lip * 0.7},
                     {base.x + w * 0.05, lerp(l.y, r.y, 0.55) + lip * 1.1},
                     {l.x + w * 0.2, l.y + lip * 0.6}});
    g.endFill();
}

// Builds both edges from the same centre and swell, so the fall stays symmetrical while it bulges
// to about 1.35 of its width halfway down. The outline goes down the left edge, flares at the foot
// and climbs the right edge in reverse.
void icefall(Graphics& g, Dice& dice, Point top, Point base, double w, const Depth& d) {
    double h = base.y - top.y;
    std::vector<Point> left, right;
    const int n = 6;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double swell = 1 + 0.35 * std::sin(t * std::numbers::pi) + dice.range(-0.08, 0.08);
        Point c = along(top, base, t);
        left.push_back({c.x - w / 2 * swell, c.y});
        right.push_back({c.x + w / 2 * swell, c.y});
    }
    std::vector<Point> outline = left;
    outline.push_back({left.back().x - w * 0.3, base.y + 6});
    outline.push_back({right.back().x + w * 0.3, base.y + 6});
    for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
    d.pen(g);
    g.beginGradientFill(Gradient::linear(top.x - w, 0, top.x + w, 0,
                                         {{0, d.tone(pal::Frost)}, {0.4, d.tone(pal::IceLight)},
                                          {1, d.tone(pal::Ice)}}));
    g.drawPolygon(outline);
    g.endFill();
    // Streaks of frozen falling water.
    for (int i = 0; i < 7; ++i) {
        double t = (i + 0.5) / 7;
        double x0 = top.x - w / 2 + w * t;
        double len = h * dice.range(0.45, 0.95);
        // The start is limited to h - len below the top, so a streak of any drawn length ends no
        // lower than base.
        double y0 = top.y + dice.range(0, h - len);
        // Streaks left of the middle lean left and those right of it lean right, in step with the
        // widening ice. The first, fourth and seventh are dark.
        mark(g, {{x0, y0}, {x0 + dice.range(-3, 3) + (t - 0.5) * w * 0.5, y0 + len}}, DETAIL * 1.4,
             i % 3 == 0 ? d.tone(pal::IceDeep) : d.tone(pal::Snow), 0.55, Curve::Smooth);
    }
}

void icicles(Graphics& g, Dice& dice, Point a, Point b, double maxLength, const Depth& d) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    // Divides the edge into slots of roughly 9; an edge 90 long has ten. Even when both ends
    // coincide there is one slot.
    int n = std::max(1, int(len / 9));
    for (int i = 0; i < n; ++i) {
        if (!dice.chance(0.7)) continue;
        // Staying within 0.2 to 0.8 of its slot keeps an icicle at least 0.4 of a slot away from
        // its neighbours.
        double t = (i + dice.range(0.2, 0.8)) / n;
        Point p = along(a, b, t);
        // Width follows length up to a limit of 7: a length of 20 gives 4.9, and the limit is
        // reached at 37.5.
        double l = maxLength * dice.range(0.3, 1), w = std::min(7.0, 2.5 + l * 0.12);
        d.pen(g, LINE * 0.75);
        g.beginGradientFill(Gradient::linear(p.x - w, p.y, p.x + w, p.y,
                                             {{0, d.tone(pal::Frost)}, {1, d.tone(pal::Ice)}}));
        g.moveTo(p.x - w / 2, p.y - 1);
        g.lineTo(p.x + w / 2, p.y - 1);
        g.curveTo(p.x + w * 0.2, p.y + l * 0.6, p.x, p.y + l);
        g.curveTo(p.x - w * 0.2, p.y + l * 0.6, p.x - w / 2, p.y - 1);
        g.closePath();
        g.endFill();
    }
}

// --- water ---

void water(Graphics& g, Dice& dice, double x0, double x1, double surfaceY, double bottom, const Depth& d) {
    d.pen(g);
    g.beginGradientFill(Gradient::linear(0, surfaceY, 0, bottom,
                                         {{0, d.tone(pal::WaterLight)}, {0.35, d.tone(pal::Water)},
                                          {1, d.tone(pal::WaterDeep)}}));
    // Reaches 10 past both sides and the bottom, so that of its outline only the surface line
    // falls inside the given range.
    g.drawRect(x0 - 10, surfaceY, x1 - x0 + 20, bottom - surfaceY + 10);
    g.endFill();
    // Glints, wider and sparser toward the viewer.
    double span = bottom - surfaceY;
    // One glint for each 14 of width, so wide and narrow waters look equally lively; 700 gives 50.
    for (int i = 0; i < int((x1 - x0) / 14); ++i) {
        // The power pulls values toward 0 and so crowds the glints near the surface. A unit of 0.5
        // becomes about 0.33, which gives a glint between about 14.6 and 23.8 wide with an opacity
        // of about 0.55.
        double t = std::pow(dice.unit(), 1.6);
        double y = surfaceY + 6 + t * span * 0.9;
        double x = dice.range(x0, x1), w = 8 + t * 40 * dice.range(0.5, 1.2);
        mark(g, {{x - w / 2, y}, {x + w / 2, y}}, 1.2 + t * 1.6, d.tone(pal::IceLight), 0.35 + 0.3 * (1 - t),
             Curve::Sharp);
    }
}

}  // namespace art::scenery
