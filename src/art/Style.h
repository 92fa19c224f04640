#pragma once

// The one look of the game: a clean winter cartoon.
//
//   * Colours come from `pal` only. Snow and ice are cool (whites, blue-greys, cyans, deep
//     water blues); warmth is kept for the hero's clothing, gems and the interface.
//   * Every silhouette is outlined once, in LINE px of INK (a dark blue-grey, never black).
//     Marks inside a shape (mouths, stitches, stripes) use DETAIL.
//   * Fills are soft: `shadedFill` lights a shape from the upper left and lets it fall into
//     a slightly darker, cooler tone at the lower right. Add `highlight` for a glint and
//     `groundShadow` under things that stand.
//
// Typical use, inside a Shape's graphics:
//
//     art::blob(g, art::ellipse(-10, -10, 20, 20), art::pal::Berry);   // outlined, shaded
//     art::highlight(g, art::ellipse(-6, -7, 7, 4));
//     art::limb(g, {0, 0}, {0, 12}, 8, art::pal::Snow);                // rounded limb
//
// Shapes that are built from points use `smoothClosed`/`smoothOpen` (a Catmull-Rom curve
// through the points), so organic outlines are written as a handful of points.

#include <cstdint>
#include <vector>

#include "platform/Graphics.h"

namespace art {

using platform::Graphics;
using platform::Point;
using platform::Rectangle;

namespace pal {
// Snow
inline constexpr std::uint32_t Snow = 0xFFFFFF;
inline constexpr std::uint32_t SnowLight = 0xF3F8FC;
inline constexpr std::uint32_t SnowShade = 0xD3E0EE;
inline constexpr std::uint32_t SnowDeep = 0xA8BCD4;
// Blue-greys (rock, shadow, distant hills)
inline constexpr std::uint32_t SlateLight = 0x93A7BF;
inline constexpr std::uint32_t Slate = 0x62778F;
inline constexpr std::uint32_t SlateDark = 0x3E5068;
// Ice
inline constexpr std::uint32_t Frost = 0xE6F7FC;
inline constexpr std::uint32_t IceLight = 0xC4EEF8;
inline constexpr std::uint32_t Ice = 0x86D6EA;
inline constexpr std::uint32_t IceDeep = 0x45A9CC;
// Water and sky
inline constexpr std::uint32_t Sky = 0xBFE0F5;
inline constexpr std::uint32_t WaterLight = 0x3F94CA;
inline constexpr std::uint32_t Water = 0x23639E;
inline constexpr std::uint32_t WaterDeep = 0x153F6E;
inline constexpr std::uint32_t Night = 0x10264A;
// Evergreens
inline constexpr std::uint32_t Pine = 0x2F7C6E;
inline constexpr std::uint32_t PineDark = 0x1E5650;
// Warm accents: clothing, gems, interface
inline constexpr std::uint32_t Berry = 0xD8413F;
inline constexpr std::uint32_t BerryDark = 0xA02B36;
inline constexpr std::uint32_t Ember = 0xF0822F;
inline constexpr std::uint32_t Honey = 0xF6B83E;
inline constexpr std::uint32_t HoneyLight = 0xFFDF86;
inline constexpr std::uint32_t Cream = 0xFCEDCB;
inline constexpr std::uint32_t Cocoa = 0x8E5033;
inline constexpr std::uint32_t CocoaDark = 0x60321F;
inline constexpr std::uint32_t Rose = 0xF49AA8;
inline constexpr std::uint32_t Ruby = 0xE43462;
// Lines and eyes
inline constexpr std::uint32_t Ink = 0x24354C;
}  // namespace pal

// The outline of every silhouette, and the finer weight of marks inside shapes.
inline constexpr double LINE = 2.0;
inline constexpr double DETAIL = 1.3;
inline constexpr std::uint32_t INK = pal::Ink;

// --- colour ---
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);  // t = 0 gives a
std::uint32_t lighter(std::uint32_t c, double t = 0.4);         // toward snow white
std::uint32_t darker(std::uint32_t c, double t = 0.25);         // toward ink

// --- geometry ---
Rectangle ellipse(double x, double y, double w, double h);  // a box, as drawEllipse takes it
Rectangle around(double cx, double cy, double rx, double ry);
Rectangle boundsOf(const std::vector<Point>& pts);
Point polar(Point centre, double radius, double degrees);  // 0 = right, 90 = down

// --- pens and fills ---
void outline(Graphics& g, double weight = LINE, std::uint32_t colour = INK);
// The soft light of the game: lit at the upper left of `box`, shaded at the lower right.
platform::Gradient softShade(std::uint32_t base, const Rectangle& box, double light = 0.45, double dark = 0.2);
void shadedFill(Graphics& g, std::uint32_t base, const Rectangle& box);

// --- paths (no fill or pen of their own) ---
void smoothClosed(Graphics& g, const std::vector<Point>& pts);
void smoothOpen(Graphics& g, const std::vector<Point>& pts);

// --- finished shapes: shaded fill and outline ---
// Fine: shaded, outlined in the DETAIL weight, for shapes so small that LINE would swallow them.
enum class Finish { Shaded, Flat, NoOutline, Fine };
void blob(Graphics& g, const Rectangle& box, std::uint32_t colour, Finish f = Finish::Shaded);
void blob(Graphics& g, const std::vector<Point>& pts, std::uint32_t colour, Finish f = Finish::Shaded);
void roundBox(Graphics& g, const Rectangle& box, double radius, std::uint32_t colour, Finish f = Finish::Shaded);
// A capsule from a to b: arms, legs, stalks.
void limb(Graphics& g, Point a, Point b, double width, std::uint32_t colour, Finish f = Finish::Shaded);
// A circle with a scalloped edge: fur, pompoms, snow puffs, clouds.
void fluffy(Graphics& g, Point c, double r, int bumps, std::uint32_t colour, Finish f = Finish::Shaded,
            double bumpDepth = 0.18, double turnDegrees = 0);
// The same edge around an ellipse: fleece, fur coats.
void fluffy(Graphics& g, const Rectangle& box, int bumps, std::uint32_t colour, Finish f = Finish::Shaded,
            double bumpDepth = 0.18, double turnDegrees = 0);
// A star with rounded points.
void star(Graphics& g, Point c, double rOuter, double rInner, int points, std::uint32_t colour,
          double turnDegrees = -90, Finish f = Finish::Shaded);
// A chunky arrow pointing along `degrees`, centred on c, `length` long.
void arrow(Graphics& g, Point c, double length, double degrees, std::uint32_t colour, Finish f = Finish::Shaded);

// --- accents ---
void highlight(Graphics& g, const Rectangle& box, double alpha = 0.75);
void groundShadow(Graphics& g, Point centre, double width, double height, double alpha = 0.22);
// A four-pointed twinkle, for glints on ice and gems.
void sparkle(Graphics& g, Point c, double r, std::uint32_t colour = pal::Snow, double alpha = 1);
// A stroked line through points in the detail weight (mouths, stitches, cracks): a smooth
// curve, or straight pieces with sharp corners.
enum class Curve { Smooth, Sharp };
void mark(Graphics& g, const std::vector<Point>& pts, double weight = DETAIL, std::uint32_t colour = INK,
          double alpha = 1, Curve curve = Curve::Smooth);

}  // namespace art
