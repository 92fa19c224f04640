/*
 * Turns points, boxes and colours into the filled, outlined shapes and ink marks that the rest of
 * the art is drawn with. Most solid shapes follow one path: begin sets the line and the fill from
 * the Finish, the shape lays down its outline, and endFill closes the fill. The box given to begin
 * only positions the shading gradient and does not clip the shape. Line style and fill are state
 * held by the Graphics, so each helper sets what it needs before drawing, and highlights, shadows
 * and marks leave the line switched off.
 */
#include "art/Style.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

int channel(std::uint32_t c, int shift) { return int((c >> shift) & 0xff); }

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point scale(Point a, double s) { return {a.x * s, a.y * s}; }

// Circular arc from the pen's position (which must lie on the circle at `fromDeg`), as
// cubic pieces of at most a quarter turn.
void arcTo(Graphics& g, Point c, double r, double fromDeg, double toDeg) {
    double sweep = toDeg - fromDeg;
    // A half turn gives 2 pieces; the tiny subtraction stops a rounding error just above 2 from
    // adding a third. At least one piece remains even for a zero sweep.
    int pieces = std::max(1, int(std::ceil(std::abs(sweep) / 90.0 - 1e-9)));
    double step = sweep / pieces * kDeg;
    // Handle length for a unit circle, about 0.552 for a quarter turn. A negative sweep makes both
    // step and k negative, so the arc runs the other way with the same formulas.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = fromDeg * kDeg;
    for (int i = 0; i < pieces; ++i) {
        double b = a + step;
        Point p0{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        Point p1{c.x + r * std::cos(b), c.y + r * std::sin(b)};
        g.cubicCurveTo(p0.x - k * r * std::sin(a), p0.y + k * r * std::cos(a), p1.x + k * r * std::sin(b),
                       p1.y - k * r * std::cos(b), p1.x, p1.y);
        a = b;
    }
}

// Opens a fill that the caller must end with endFill. Flat drops only the shading and keeps the
// full-weight line; NoOutline drops only the line and is still shaded.
void begin(Graphics& g, std::uint32_t colour, const Rectangle& box, Finish f) {
    // The line must be cleared explicitly, or the style set by the previous shape would outline
    // this one.
    if (f == Finish::NoOutline) g.noLine();
    else outline(g, f == Finish::Fine ? DETAIL : LINE);
    if (f == Finish::Flat) g.beginFill(colour);
    else shadedFill(g, colour, box);
}

}  // namespace

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int shift) {
        // Channels are signed ints, so a falling channel gives a negative difference instead of
        // wrapping. From 0 to 255 at t = 0.5 the result 127.5 rounds to 128.
        return std::uint32_t(std::lround(channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t));
    };
    return (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::uint32_t lighter(std::uint32_t c, double t) { return mix(c, pal::Snow, t); }
std::uint32_t darker(std::uint32_t c, double t) { return mix(c, pal::Ink, t); }

Rectangle ellipse(double x, double y, double w, double h) { return {x, y, w, h}; }
Rectangle around(double cx, double cy, double rx, double ry) { return {cx - rx, cy - ry, 2 * rx, 2 * ry}; }

// Bounds of the points themselves; a smooth curve through them can bulge a little outside. An
// empty list gives a default rectangle.
Rectangle boundsOf(const std::vector<Point>& pts) {
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (auto& p : pts) {
        l = std::min(l, p.x), t = std::min(t, p.y);
        r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

// Angles run clockwise on screen because y grows downward: 0 is to the right, 90 below and -90
// above the centre.
Point polar(Point centre, double radius, double degrees) {
    return {centre.x + radius * std::cos(degrees * kDeg), centre.y + radius * std::sin(degrees * kDeg)};
}

void outline(Graphics& g, double weight, std::uint32_t colour) {
    g.lineStyle(weight, colour, 1, platform::LineCap::Round, platform::LineJoin::Round);
}

platform::Gradient softShade(std::uint32_t base, const Rectangle& box, double light, double dark) {
    // The light point sits up and left of the gradient's centre. A 100 by 50 box at the origin
    // puts it at (32, 13), the centre at (45, 21) and the radius at 78, taken from the longer side
    // so the dark rim falls mostly outside the box.
    double fx = box.x + box.width * 0.32, fy = box.y + box.height * 0.26;
    double cx = box.x + box.width * 0.45, cy = box.y + box.height * 0.42;
    double r = std::max(box.width, box.height) * 0.78;
    // Shadows lean toward blue-grey, not black: snow light.
    return platform::Gradient::radial(fx, fy, cx, cy, r,
                                      {{0.0, lighter(base, light)},
                                       {0.45, base},
                                       {1.0, mix(base, pal::SlateDark, dark)}});
}

void shadedFill(Graphics& g, std::uint32_t base, const Rectangle& box) {
    g.beginGradientFill(softShade(base, box));
}

// A closed curve that passes through every point, its direction at each one parallel to the line
// between the two neighbours. Fewer than three points enclose no area and add no path.
void smoothClosed(Graphics& g, const std::vector<Point>& pts) {
    std::size_t n = pts.size();
    if (n < 3) return;
    auto at = [&](std::size_t i) { return pts[i % n]; };
    g.moveTo(pts[0].x, pts[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0; the
        // modulo in `at` then joins the end of the list to its start.
        Point p0 = at(i + n - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        Point c1 = add(p1, scale(sub(p2, p0), 1.0 / 6));
        Point c2 = sub(p2, scale(sub(p3, p1), 1.0 / 6));
        g.cubicCurveTo(c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    g.closePath();
}

// Same curve as smoothClosed but left open. An end point stands in for its own missing neighbour,
// so two points give a straight line.
void smoothOpen(Graphics& g, const std::vector<Point>& pts) {
    std::size_t n = pts.size();
    if (n < 2) return;
    g.moveTo(pts[0].x, pts[0].y);
    // Written as i + 1 < n because each piece needs a following point.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(n - 1, i + 2)];
        Point c1 = add(p1, scale(sub(p2, p0), 1.0 / 6));
        Point c2 = sub(p2, scale(sub(p3, p1), 1.0 / 6));
        g.cubicCurveTo(c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

void blob(Graphics& g, const Rectangle& box, std::uint32_t colour, Finish f) {
    begin(g, colour, box, f);
    g.drawEllipse(box.x, box.y, box.width, box.height);
    g.endFill();
}

void blob(Graphics& g, const std::vector<Point>& pts, std::uint32_t colour, Finish f) {
    begin(g, colour, boundsOf(pts), f);
    smoothClosed(g, pts);
    g.endFill();
}

void roundBox(Graphics& g, const Rectangle& box, double radius, std::uint32_t colour, Finish f) {
    begin(g, colour, box, f);
    g.drawRoundRect(box.x, box.y, box.width, box.height, radius);
    g.endFill();
}

// A capsule around the segment from a to b, reaching half the width past both ends. If the points
// coincide, atan2 yields 0 and the result is a circle.
void limb(Graphics& g, Point a, Point b, double width, std::uint32_t colour, Finish f) {
    double r = width / 2;
    double ang = std::atan2(b.y - a.y, b.x - a.x) / kDeg;
    Rectangle box = boundsOf({a, b});
    box = {box.x - r, box.y - r, box.width + width, box.height + width};
    begin(g, colour, box, f);
    // For a = (0, 0), b = (10, 0) and width 4 the path starts at (0, -2), runs to (10, -2), rounds
    // b to (10, 2), returns to (0, 2) and rounds a to the start. Each arc must begin where the pen
    // stands, so the order of these steps matters.
    Point start = polar(a, r, ang - 90);
    g.moveTo(start.x, start.y);
    Point p = polar(b, r, ang - 90);
    g.lineTo(p.x, p.y);
    arcTo(g, b, r, ang - 90, ang + 90);
    p = polar(a, r, ang + 90);
    g.lineTo(p.x, p.y);
    arcTo(g, a, r, ang + 90, ang + 270);
    g.closePath();
    g.endFill();
}

void fluffy(Graphics& g, Point c, double r, int bumps, std::uint32_t colour, Finish f, double bumpDepth,
            double turnDegrees) {
    fluffy(g, around(c.x, c.y, r, r), bumps, colour, f, bumpDepth, turnDegrees);
}

void fluffy(Graphics& g, const Rectangle& box, int bumps, std::uint32_t colour, Finish f, double bumpDepth,
            double turnDegrees) {
    // Fewer than three scallops would not enclose a sensible shape, and zero would divide by zero
    // below.
    bumps = std::max(3, bumps);
    begin(g, colour, box, f);
    Point c{box.x + box.width / 2, box.y + box.height / 2};
    double rx = box.width / 2, ry = box.height / 2;
    // A point of the ellipse scaled by k from its centre.
    auto at = [&](double k, double degrees) {
        return Point{c.x + rx * k * std::cos(degrees * kDeg), c.y + ry * k * std::sin(degrees * kDeg)};
    };
    // The valleys between scallops lie on this smaller ellipse: a bumpDepth of 0.2 puts them at
    // 0.8 of the radius and the control points at 1.07.
    double inner = 1 - bumpDepth;
    double step = 360.0 / bumps;
    Point p = at(inner, turnDegrees);
    g.moveTo(p.x, p.y);
    for (int i = 0; i < bumps; ++i) {
        double a0 = turnDegrees + i * step;
        double a1 = a0 + step;
        // Control points outside the rim make each scallop reach the full radius.
        double reach = 1 + bumpDepth * 0.35;
        Point c1 = at(reach, a0 + step * 0.12), c2 = at(reach, a1 - step * 0.12);
        Point q = at(inner, a1);
        g.cubicCurveTo(c1.x, c1.y, c2.x, c2.y, q.x, q.y);
    }
    g.closePath();
    g.endFill();
}

// Tips lie at turnDegrees plus multiples of the step, with valleys halfway between. Five points
// give a step of 72 degrees, and a turn of -90 sets the first tip straight up.
void star(Graphics& g, Point c, double rOuter, double rInner, int points, std::uint32_t colour, double turnDegrees,
          Finish f) {
    points = std::max(3, points);
    begin(g, colour, around(c.x, c.y, rOuter, rOuter), f);
    double step = 360.0 / points;
    // Each point is rounded: the path stops short of the tip and curves around it.
    auto tipIn = [&](int i, double t) {
        Point tip = polar(c, rOuter, turnDegrees + i * step);
        Point before = polar(c, rInner, turnDegrees + i * step - step / 2);
        return Point{tip.x + (before.x - tip.x) * t, tip.y + (before.y - tip.y) * t};
    };
    auto tipOut = [&](int i, double t) {
        Point tip = polar(c, rOuter, turnDegrees + i * step);
        Point after = polar(c, rInner, turnDegrees + i * step + step / 2);
        return Point{tip.x + (after.x - tip.x) * t, tip.y + (after.y - tip.y) * t};
    };
    // The straight edges stop 22 percent of the way from the tip to the valley, and the tip itself
    // becomes the control point of the curve that joins them.
    const double round = 0.22;
    Point s = tipOut(0, round);
    g.moveTo(s.x, s.y);
    // The path starts just after tip 0, so the loop runs to i = points, where the modulo leads
    // back to tip 0 and its curve ends at the starting point.
    for (int i = 1; i <= points; ++i) {
        Point valley = polar(c, rInner, turnDegrees + i * step - step / 2);
        g.lineTo(valley.x, valley.y);
        Point in = tipIn(i % points, round);
        g.lineTo(in.x, in.y);
        Point tip = polar(c, rOuter, turnDegrees + (i % points) * step);
        Point out = tipOut(i % points, round);
        g.curveTo(tip.x, tip.y, out.x, out.y);
    }
    g.closePath();
    g.endFill();
}

void arrow(Graphics& g, Point c, double length, double degrees, std::uint32_t colour, Finish f) {
    // With length 100 the arrow spans -50 to 50 before turning, its shaft is 34 thick and its head
    // is 80 wide and fills the front half.
    const double shaft = length * 0.34, head = length * 0.8, headLen = length * 0.5;
    double x0 = -length / 2, x1 = length / 2, xh = x1 - headLen;
    std::vector<Point> local{{x0, -shaft / 2}, {xh, -shaft / 2}, {xh, -head / 2}, {x1, 0},
                             {xh, head / 2},   {xh, shaft / 2},  {x0, shaft / 2}};
    double cs = std::cos(degrees * kDeg), sn = std::sin(degrees * kDeg);
    std::vector<Point> pts;
    for (auto& p : local) pts.push_back({c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs});
    // The bounds are taken after the rotation, so the light still falls from the upper left
    // whichever way the arrow points.
    begin(g, colour, boundsOf(pts), f);
    g.drawPolygon(pts);
    g.endFill();
}

void highlight(Graphics& g, const Rectangle& box, double alpha) {
    g.noLine();
    g.beginFill(pal::Snow, alpha);
    g.drawEllipse(box.x, box.y, box.width, box.height);
    g.endFill();
}

void groundShadow(Graphics& g, Point centre, double width, double height, double alpha) {
    // Stacked ellipses instead of a gradient: gradients are round, and the stack keeps a soft
    // edge on a flat ellipse while still following the colour transform of its parents.
    g.noLine();
    const int layers = 5;
    for (int i = 0; i < layers; ++i) {
        double k = 1.0 - 0.14 * i;
        // Overlapping layers build up toward the middle. With alpha 0.3 the widest layer has 0.048
        // and the other four 0.078 each, which blend to about 0.31 at the centre.
        g.beginFill(pal::SlateDark, alpha / layers * (i == 0 ? 0.8 : 1.3));
        g.drawEllipse(centre.x - width * k / 2, centre.y - height * k / 2, width * k, height * k);
        g.endFill();
    }
}

void sparkle(Graphics& g, Point c, double r, std::uint32_t colour, double alpha) {
    g.noLine();
    g.beginFill(colour, alpha);
    // The control points lie close to the centre, which pulls the four sides inward and leaves
    // thin tips at distance r.
    double w = r * 0.22;
    g.moveTo(c.x, c.y - r);
    g.curveTo(c.x + w, c.y - w, c.x + r, c.y);
    g.curveTo(c.x + w, c.y + w, c.x, c.y + r);
    g.curveTo(c.x - w, c.y + w, c.x - r, c.y);
    g.curveTo(c.x - w, c.y - w, c.x, c.y - r);
    g.closePath();
    g.endFill();
}

void mark(Graphics& g, const std::vector<Point>& pts, double weight, std::uint32_t colour, double alpha,
          Curve curve) {
    // A single point has no direction to draw in, so it is ignored and the line style stays
    // untouched.
    if (pts.size() < 2) return;
    g.lineStyle(weight, colour, alpha, platform::LineCap::Round, platform::LineJoin::Round);
    if (curve == Curve::Smooth && pts.size() > 2) {
        smoothOpen(g, pts);
    } else {
        g.moveTo(pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) g.lineTo(pts[i].x, pts[i].y);
    }
    // Clears the line so that a fill drawn next does not inherit this stroke.
    g.noLine();
}

}  // namespace art
