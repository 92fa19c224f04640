/*
 * Records vector drawing as a list of commands and replays it through cairo, either to paint or to
 * test whether a point is hit. Drawing calls append to ops_ and grow bounds_ as they go, with
 * gradients and custom callables kept in side vectors that commands refer to by index. On replay,
 * path commands gather in cairo's current path, and a change of fill or line first flushes that
 * path with the style in force until then. Painting and hit testing share the same replay loop, so
 * a new command must handle both modes.
 */
#include "platform/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Gradient Gradient::linear(double x0, double y0, double x1, double y1, std::vector<GradientStop> stops) {
    Gradient g;
    g.type = GradientType::Linear;
    g.x0 = x0, g.y0 = y0, g.x1 = x1, g.y1 = y1;
    g.stops = std::move(stops);
    return g;
}

Gradient Gradient::radial(double cx, double cy, double r, std::vector<GradientStop> stops) {
    return radial(cx, cy, cx, cy, r, std::move(stops));
}

// The gradient runs from a circle of radius 0 at the focus (fx,fy) to the circle of radius r
// around (cx,cy). The shorter overload puts the focus at the centre.
Gradient Gradient::radial(double fx, double fy, double cx, double cy, double r, std::vector<GradientStop> stops) {
    Gradient g;
    g.type = GradientType::Radial;
    g.x0 = fx, g.y0 = fy, g.r0 = 0, g.x1 = cx, g.y1 = cy, g.r1 = r;
    g.stops = std::move(stops);
    return g;
}

namespace {

double channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xff) / 255.0; }

// Colour through a colour transform, as 0..1 components.
void tinted(const ColorTransform& ct, std::uint32_t rgb, double alpha, double out[4]) {
    // Offsets are in 0..255 units and are scaled down to match the channels. Red 0x80 with
    // multiplier 0.5 and offset 51 gives 0.502*0.5 + 0.2, about 0.451. Clamping happens only here,
    // after the whole transform.
    out[0] = std::clamp(channel(rgb, 16) * ct.redMultiplier + ct.redOffset / 255.0, 0.0, 1.0);
    out[1] = std::clamp(channel(rgb, 8) * ct.greenMultiplier + ct.greenOffset / 255.0, 0.0, 1.0);
    out[2] = std::clamp(channel(rgb, 0) * ct.blueMultiplier + ct.blueOffset / 255.0, 0.0, 1.0);
    out[3] = std::clamp(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
}

// The caller owns the returned pattern and must destroy it. Stops are tinted one by one, so cairo
// blends between colours that are already transformed.
cairo_pattern_t* makePattern(const Gradient& g, const ColorTransform& ct) {
    cairo_pattern_t* p = g.type == GradientType::Linear
                             ? cairo_pattern_create_linear(g.x0, g.y0, g.x1, g.y1)
                             : cairo_pattern_create_radial(g.x0, g.y0, g.r0, g.x1, g.y1, g.r1);
    for (auto& s : g.stops) {
        double c[4];
        tinted(ct, s.rgb, s.alpha, c);
        cairo_pattern_add_color_stop_rgba(p, s.ratio, c[0], c[1], c[2], c[3]);
    }
    return p;
}

}  // namespace

// Recording goes through here, so version_ moves with each new command.
void Graphics::push(Command c) {
    ops_.push_back(c);
    ++version_;
}

// Grows the bounds by a square of half-size `pad` around the point. hasBounds_ marks the first
// point, because a box of zero width or height is valid here: a line from (0,0) to (10,0) without
// padding has height 0, and Rectangle::unite() would drop it as empty.
void Graphics::include(double x, double y, double pad) {
    Rectangle r{x - pad, y - pad, pad * 2, pad * 2};
    if (pad == 0) r = {x, y, 0, 0};
    if (!hasBounds_) {
        bounds_ = r;
        hasBounds_ = true;
        return;
    }
    double l = std::min(bounds_.x, r.x), t = std::min(bounds_.y, r.y);
    double rr = std::max(bounds_.right(), r.right()), b = std::max(bounds_.bottom(), r.bottom());
    bounds_ = {l, t, rr - l, b - t};
}

void Graphics::clear() {
    ops_.clear();
    gradients_.clear();
    customs_.clear();
    hasBounds_ = false;
    bounds_ = {};
    // Back to the state in which a replay starts, with no line. version_ is not reset but moves
    // on, so a cleared drawing never repeats an earlier number.
    lineWidth_ = 0;
    curX_ = curY_ = 0;
    ++version_;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    Command c{Op::BeginFill};
    c.rgb = rgb;
    c.v[0] = alpha;
    push(c);
}

void Graphics::beginGradientFill(const Gradient& g) {
    // The gradient is copied, and the command stores its index rather than a pointer, since the
    // vector may move its elements as it grows.
    gradients_.push_back(g);
    Command c{Op::BeginGradient};
    c.index = int(gradients_.size()) - 1;
    push(c);
}

void Graphics::endFill() { push({Op::EndFill}); }

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha, LineCap cap, LineJoin join) {
    Command c{Op::LineStyle};
    c.v[0] = thickness;
    c.v[1] = alpha;
    c.v[2] = double(int(cap));
    c.v[3] = double(int(join));
    c.rgb = rgb;
    // Only points recorded from now on are padded with this width; bounds already gathered stay as
    // they are.
    lineWidth_ = thickness;
    push(c);
}

void Graphics::lineGradientStyle(double thickness, const Gradient& g) {
    gradients_.push_back(g);
    Command c{Op::LineGradient};
    c.v[0] = thickness;
    c.index = int(gradients_.size()) - 1;
    lineWidth_ = thickness;
    push(c);
}

void Graphics::noLine() {
    lineWidth_ = 0;
    push({Op::NoLine});
}

void Graphics::moveTo(double x, double y) {
    Command c{Op::MoveTo};
    c.v[0] = x, c.v[1] = y;
    curX_ = x, curY_ = y;
    include(x, y, lineWidth_ / 2);
    push(c);
}

// The start point is included again because the line width may have changed since it was recorded,
// or because no moveTo() came before.
void Graphics::lineTo(double x, double y) {
    Command c{Op::LineTo};
    c.v[0] = x, c.v[1] = y;
    include(curX_, curY_, lineWidth_ / 2);
    include(x, y, lineWidth_ / 2);
    curX_ = x, curY_ = y;
    push(c);
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    Command c{Op::CurveTo};
    c.v[0] = cx, c.v[1] = cy, c.v[2] = x, c.v[3] = y;
    include(curX_, curY_, lineWidth_ / 2);
    // A Bézier curve stays within the hull of its end and control points, so including the control
    // point is enough. The bounds can be larger than the curve itself.
    include(cx, cy, lineWidth_ / 2);
    include(x, y, lineWidth_ / 2);
    curX_ = x, curY_ = y;
    push(c);
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Command c{Op::CubicTo};
    c.v[0] = c1x, c.v[1] = c1y, c.v[2] = c2x, c.v[3] = c2y, c.v[4] = x, c.v[5] = y;
    include(curX_, curY_, lineWidth_ / 2);
    include(c1x, c1y, lineWidth_ / 2);
    include(c2x, c2y, lineWidth_ / 2);
    include(x, y, lineWidth_ / 2);
    curX_ = x, curY_ = y;
    push(c);
}

// Leaves curX_ and curY_ alone. The shapes below return to their first point before closing, so
// the recorded position agrees with cairo's afterwards.
void Graphics::closePath() { push({Op::Close}); }

void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    lineTo(x, y);
    closePath();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    // The radius is limited to half the shorter side: a 100x20 box with radius 30 gets r = 10 and
    // fully round ends. A radius or side of zero or less falls through to the plain rectangle.
    double r = std::min({radius, w / 2, h / 2});
    if (r <= 0) return drawRect(x, y, w, h);
    // Quarter circles as cubic curves.
    const double k = 0.5522847498 * r;
    moveTo(x + r, y);
    lineTo(x + w - r, y);
    cubicCurveTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    lineTo(x + w, y + h - r);
    cubicCurveTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    cubicCurveTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    lineTo(x, y + r);
    cubicCurveTo(x, y + r - k, x + r - k, y, x + r, y);
    closePath();
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // Distance from an end point to its control point, as a fraction of the radius, that makes a
    // cubic curve follow a quarter circle closely. With rx = 50 the horizontal distance is about
    // 27.6.
    const double k = 0.5522847498;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    closePath();
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
    // Fewer than two points record nothing; two give a line out and back.
    if (points.size() < 2) return;
    moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    lineTo(points[0].x, points[0].y);
    closePath();
}

void Graphics::drawCustom(std::function<void(cairo_t*)> draw, Rectangle bounds) {
    customs_.push_back(std::move(draw));
    Command c{Op::Custom};
    c.index = int(customs_.size()) - 1;
    // Two opposite corners are enough to take in the whole box. The callable's own drawing is not
    // measured, so bounds() relies on what the caller passed.
    include(bounds.x, bounds.y);
    include(bounds.right(), bounds.bottom());
    push(c);
}

Rectangle Graphics::bounds() const { return hasBounds_ ? bounds_ : Rectangle{}; }

// Replays the commands, painting them or, for hit tests, testing the point against them.
struct Graphics::Replay {
    Replay(cairo_t* c, const ColorTransform& t, bool paint) : cr(c), ct(t), painting(paint) {}
    cairo_t* cr;
    // Held by reference, so the transform must outlive the replay.
    const ColorTransform& ct;
    bool painting;
    // Hit testing
    double hx = 0, hy = 0;
    bool hit = false;

    // Starts as None: a path recorded before any fill begins is stroked at most.
    enum class FillKind { None, Solid, Gradient } fill = FillKind::None;
    double fillColour[4] = {0, 0, 0, 1};
    cairo_pattern_t* fillPattern = nullptr;

    double lineWidth = 0;
    double lineColour[4] = {0, 0, 0, 1};
    cairo_pattern_t* linePattern = nullptr;
    cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND;
    cairo_line_join_t join = CAIRO_LINE_JOIN_ROUND;

    // Cairo holds its own reference to a pattern set as source, so releasing ours here does not
    // pull it from under the context.
    ~Replay() {
        if (fillPattern) cairo_pattern_destroy(fillPattern);
        if (linePattern) cairo_pattern_destroy(linePattern);
    }

    void setSource(bool forLine) {
        if (forLine) {
            // A line pattern wins whenever one is present, so a switch to a plain colour has to
            // drop it. For fills the kind decides, and a leftover fill pattern does no harm.
            if (linePattern) cairo_set_source(cr, linePattern);
            else cairo_set_source_rgba(cr, lineColour[0], lineColour[1], lineColour[2], lineColour[3]);
        } else if (fill == FillKind::Gradient && fillPattern) {
            cairo_set_source(cr, fillPattern);
        } else {
            cairo_set_source_rgba(cr, fillColour[0], fillColour[1], fillColour[2], fillColour[3]);
        }
    }

    // Ends the current path: fill it (if a fill is on), then stroke it (if a line is on).
    void flush() {
        if (fill != FillKind::None) {
            // Even-odd applies to painting and hit tests alike: a circle drawn inside a rectangle
            // within the same fill leaves a hole, and a point in that hole does not hit the fill.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (painting) {
                setSource(false);
                // The preserving calls keep the path so that the stroke can use it after the fill;
                // the new path at the end then discards it.
                cairo_fill_preserve(cr);
            } else if (!hit && cairo_in_fill(cr, hx, hy)) {
                hit = true;
            }
        }
        // A thickness of 0 draws no line at all, just like noLine().
        if (lineWidth > 0) {
            if (painting) {
                setSource(true);
                cairo_set_line_width(cr, lineWidth);
                cairo_set_line_cap(cr, cap);
                cairo_set_line_join(cr, join);
                cairo_stroke_preserve(cr);
            } else if (!hit) {
                cairo_set_line_width(cr, lineWidth);
                if (cairo_in_stroke(cr, hx, hy)) hit = true;
            }
        }
        cairo_new_path(cr);
    }
};

void Graphics::replay(Replay& r) const {
    cairo_t* cr = r.cr;
    const bool painting = r.painting;
    for (const Command& c : ops_) {
        // Only hit tests set this, so painting runs through the whole list.
        if (r.hit) break;
        switch (c.op) {
            case Op::BeginFill:
                // The flush must come before the new style is stored, otherwise the path gathered
                // so far would be filled with the colour meant for the next one.
                r.flush();
                r.fill = Replay::FillKind::Solid;
                tinted(r.ct, c.rgb, c.v[0], r.fillColour);
                break;
            case Op::BeginGradient:
                r.flush();
                if (r.fillPattern) cairo_pattern_destroy(r.fillPattern), r.fillPattern = nullptr;
                // Hit tests only need to know that there is a fill.
                if (painting) r.fillPattern = makePattern(gradients_[c.index], r.ct);
                r.fill = painting ? Replay::FillKind::Gradient : Replay::FillKind::Solid;
                break;
            case Op::EndFill:
                r.flush();
                r.fill = Replay::FillKind::None;
                break;
            case Op::LineStyle:
                r.flush();
                r.lineWidth = c.v[0];
                // Without this, setSource() would go on using the old gradient in place of
                // lineColour.
                if (r.linePattern) cairo_pattern_destroy(r.linePattern), r.linePattern = nullptr;
                tinted(r.ct, c.rgb, c.v[1], r.lineColour);
                // The enum values were stored as doubles, which hold small integers exactly. The
                // numbers follow the order of LineCap and LineJoin, so reordering either enum
                // means changing these tests too.
                r.cap = c.v[2] == 0 ? CAIRO_LINE_CAP_ROUND : c.v[2] == 1 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE;
                r.join = c.v[3] == 0 ? CAIRO_LINE_JOIN_ROUND : c.v[3] == 1 ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_BEVEL;
                break;
            case Op::LineGradient:
                r.flush();
                r.lineWidth = c.v[0];
                if (r.linePattern) cairo_pattern_destroy(r.linePattern), r.linePattern = nullptr;
                if (painting) r.linePattern = makePattern(gradients_[c.index], r.ct);
                break;
            case Op::NoLine:
                r.flush();
                r.lineWidth = 0;
                break;
            case Op::MoveTo: cairo_move_to(cr, c.v[0], c.v[1]); break;
            case Op::LineTo: cairo_line_to(cr, c.v[0], c.v[1]); break;
            case Op::CurveTo: {
                double x0, y0;
                // With no current point cairo would report (0,0) as the start, so the curve begins
                // at its control point instead.
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, c.v[0], c.v[1]);
                cairo_get_current_point(cr, &x0, &y0);
                // Quadratic to cubic.
                double c1x = x0 + 2.0 / 3.0 * (c.v[0] - x0), c1y = y0 + 2.0 / 3.0 * (c.v[1] - y0);
                double c2x = c.v[2] + 2.0 / 3.0 * (c.v[0] - c.v[2]), c2y = c.v[3] + 2.0 / 3.0 * (c.v[1] - c.v[3]);
                // For a start of (0,0), control (30,60) and end (60,0), the cubic control points
                // come out as (20,40) and (40,40).
                cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.v[2], c.v[3]);
                break;
            }
            case Op::CubicTo: cairo_curve_to(cr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
            case Op::Close: cairo_close_path(cr); break;
            case Op::Custom:
                // Paints the pending path first, so the custom drawing lands on top of it.
                r.flush();
                if (painting) {
                    cairo_save(cr);
                    customs_[c.index](cr);
                    cairo_restore(cr);
                    // cairo_restore() brings back the graphics state but not the path, so anything
                    // the callable left in the path is dropped here.
                    cairo_new_path(cr);
                } else {
                    r.hit = true;  // custom drawings count by the drawing's bounds
                }
                break;
        }
    }
    // Finishes a last path that no endFill() or style change has ended.
    r.flush();
}

void Graphics::render(cairo_t* cr, const ColorTransform& ct) const {
    cairo_save(cr);
    // The path is not part of what cairo_save() keeps, so one left over from the caller would
    // otherwise join the first shape.
    cairo_new_path(cr);
    Replay r{cr, ct, true};
    replay(r);
    cairo_restore(cr);
}

bool Graphics::hitTest(double x, double y) const {
    // Cheap rejection before any cairo object is made. All four edges count as inside, unlike
    // Rectangle::contains(), because a thin shape may have bounds of zero width or height.
    if (!hasBounds_ || x < bounds_.x || y < bounds_.y || x > bounds_.right() || y > bounds_.bottom()) return false;
    // Cairo's in-fill and in-stroke tests ignore the surface size, so one pixel is enough for a
    // drawing of any extent.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    ColorTransform id;
    bool hit = false;
    {
        // The inner block ends the replay, which refers to cr, before cr itself is destroyed.
        Replay r{cr, id, false};
        r.hx = x, r.hy = y;
        replay(r);
        hit = r.hit;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return hit;
}

}  // namespace platform
