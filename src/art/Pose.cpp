/*
 * Places, times and assembles the parts of posed clips. The timing helpers turn a frame number
 * into a progress value, which an easing curve may shape; the result goes into an Xform, and place
 * copies that onto a display object.
 */
#include "art/Pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

// With x = 10, rotation 90 and scaleX 2, the point (3, 0) becomes (6, 0), then (0, 6), then (10,
// 6).
Point Xform::apply(Point p) const {
    double px = p.x * scaleX, py = p.y * scaleY;
    double cs = std::cos(rotation * kDeg), sn = std::sin(rotation * kDeg);
    return {x + px * cs - py * sn, y + px * sn + py * cs};
}

Xform Xform::then(const Xform& child) const {
    Point p = apply({child.x, child.y});
    return {p.x, p.y, rotation + child.rotation, scaleX * child.scaleX, scaleY * child.scaleY};
}

// Turns the pivot about the origin and moves it back by the difference. Pivot (10, 0) at 90
// degrees goes to (0, 10), so the offset is (10, -10).
Xform Xform::turnAbout(Point pivot, double degrees, double dx, double dy) {
    Xform r{0, 0, degrees, 1, 1};
    Point turned = r.apply(pivot);
    return {pivot.x - turned.x + dx, pivot.y - turned.y + dy, degrees, 1, 1};
}

void place(platform::DisplayObject& o, const Xform& t) {
    o.setPosition(t.x, t.y);
    o.setRotation(t.rotation);
    o.setScaleX(t.scaleX);
    o.setScaleY(t.scaleY);
}

void place(platform::DisplayObject& o, const Xform& t, double alpha) {
    place(o, t);
    o.setAlpha(std::clamp(alpha, 0.0, 1.0));
}

namespace ease {
double linear(double t) { return t; }
double in(double t) { return t * t; }
double out(double t) { return 1 - (1 - t) * (1 - t); }
double inOut(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
double outBack(double t) {
    const double c = 1.70158;
    double u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
double hold(double t) { return t >= 1 ? 1 : 0; }
}  // namespace ease

double lerp(double a, double b, double t) { return a + (b - a) * t; }
Point lerp(Point a, Point b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// For period 24, frame 1 gives 0, frame 13 gives 0.5 and frame 25 gives 0 again. Frames before 1
// make fmod negative, hence the added 1.
double cycle(double frame, double period) {
    if (period <= 0) return 0;
    double c = std::fmod(frame - 1, period) / period;
    return c < 0 ? c + 1 : c;
}

double wave(double frame, double period, double phase) {
    return std::sin((cycle(frame, period) + phase) * 2 * std::numbers::pi);
}

// The two early returns also cover start == end, so the division never sees a zero span.
double ramp(double frame, double start, double end, Ease e) {
    if (frame <= start) return 0;
    if (frame >= end) return 1;
    return e((frame - start) / (end - start));
}

double bump(double frame, double start, double length) {
    if (length <= 0 || frame <= start || frame >= start + length) return 0;
    return std::sin((frame - start) / length * std::numbers::pi);
}

platform::MovieClipPtr posedClip(int frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setTotalFrames(frames);
    return clip;
}

std::shared_ptr<platform::Shape> addShape(platform::DisplayObjectContainer& parent, const std::string& name,
                                          const std::function<void(Graphics&)>& draw) {
    auto s = std::make_shared<platform::Shape>();
    s->setName(name);
    // An empty function leaves the shape blank, ready for a later redraw.
    if (draw) draw(s->graphics());
    parent.addChild(s);
    return s;
}

void redraw(platform::Shape& s, const std::function<void(Graphics&)>& draw) {
    Graphics& g = s.graphics();
    // Without this, each posed frame would pile its drawing on the last.
    g.clear();
    if (draw) draw(g);
}

}  // namespace art
