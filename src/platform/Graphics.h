#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

struct GradientStop {
    double ratio;       // 0..1 along the gradient
    std::uint32_t rgb;  // 0xRRGGBB
    double alpha = 1;
};

enum class GradientType { Linear, Radial };

struct Gradient {
    GradientType type = GradientType::Linear;
    std::vector<GradientStop> stops;
    // Linear: from (x0,y0) to (x1,y1). Radial: centre (x0,y0) radius r0 -> centre (x1,y1) radius r1.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r0 = 0, r1 = 0;

    static Gradient linear(double x0, double y0, double x1, double y1, std::vector<GradientStop> stops);
    static Gradient radial(double cx, double cy, double r, std::vector<GradientStop> stops);
    static Gradient radial(double fx, double fy, double cx, double cy, double r, std::vector<GradientStop> stops);
};

enum class LineCap { Round, Butt, Square };
enum class LineJoin { Round, Miter, Bevel };

// Vector drawing recorded as commands and replayed by the rasteriser. Paths are built
// between a fill begin and its end (or the next begin); strokes follow the line style
// set at the time each segment is drawn.
class Graphics {
public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void beginGradientFill(const Gradient& g);
    void endFill();
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1,
                   LineCap cap = LineCap::Round, LineJoin join = LineJoin::Round);
    void lineGradientStyle(double thickness, const Gradient& g);
    void noLine();  // later segments are not stroked

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void closePath();

    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);  // within the box
    void drawPolygon(const std::vector<Point>& points);
    // Free-form drawing for art that needs cairo directly; `bounds` must enclose it.
    void drawCustom(std::function<void(cairo_t*)> draw, Rectangle bounds);

    bool empty() const { return ops_.empty(); }
    Rectangle bounds() const;
    void render(cairo_t* cr, const ColorTransform& ct) const;
    bool hitTest(double x, double y) const;
    std::uint64_t version() const { return version_; }

private:
    struct Replay;
    void replay(Replay& r) const;

    enum class Op : std::uint8_t { BeginFill, BeginGradient, EndFill, LineStyle, LineGradient, NoLine,
                                   MoveTo, LineTo, CurveTo, CubicTo, Close, Custom };
    struct Command {
        Op op;
        double v[6] = {0, 0, 0, 0, 0, 0};
        std::uint32_t rgb = 0;
        int index = -1;  // gradient or custom slot
    };
    void push(Command c);
    void include(double x, double y, double pad = 0);

    std::vector<Command> ops_;
    std::vector<Gradient> gradients_;
    std::vector<std::function<void(cairo_t*)>> customs_;
    Rectangle bounds_;
    bool hasBounds_ = false;
    double lineWidth_ = 0;
    double curX_ = 0, curY_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace platform
