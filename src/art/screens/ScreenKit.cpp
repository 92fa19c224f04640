/*
 * Draws the interface kit: panels with snow on their top edge, outlined text, buttons, icons and
 * the lettering of the game's name. An icon is a plain function taking a Graphics and a size and
 * drawing around the origin, so a button can carry whichever one it is handed. Both button kinds
 * go through makeButton, which has buttonFace build a face for up, over and down from one body
 * callback. The lettering starts as centre lines in letters(), which eachLetter scales and places;
 * drawWord turns them into rimmed strokes and drawWordCaps lays snow at the same mapped positions.
 * wordWidth repeats eachLetter's spacing sums, so the two have to change together.
 */
#include "art/screens/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Pose.h"
#include "platform/Shape.h"

namespace art::ui {

namespace {

using platform::Gradient;
using platform::Shape;
using platform::Sprite;

constexpr double kPi = std::numbers::pi;

// The callback runs once, before this returns, so callers may let it capture their locals by
// reference.
std::shared_ptr<Shape> shapeOf(const std::function<void(Graphics&)>& draw) {
    auto s = std::make_shared<Shape>();
    draw(s->graphics());
    return s;
}

// A polygon whose corners are rounded off by `r`.
void roundedPolygon(Graphics& g, const std::vector<Point>& pts, double r) {
    std::size_t n = pts.size();
    if (n < 3) return;
    // Steps from a corner toward its neighbour by `len`, but by no more than 45% of the edge, so
    // the cuts from an edge's two ends cannot cross. On an edge 10 long with len 6, each end gives
    // up 4.5 and 1 stays straight. Coincident points give t = 0 instead of a division by zero.
    auto cut = [&](Point corner, Point toward, double len) {
        double d = std::hypot(toward.x - corner.x, toward.y - corner.y);
        double t = d > 0 ? std::min(0.45, len / d) : 0;
        return lerp(corner, toward, t);
    };
    // The path starts just past corner 0 and the loop runs to i = n, where the modulo brings
    // corner 0 round again. That last curve ends exactly on this start point.
    Point start = cut(pts[0], pts[1], r);
    g.moveTo(start.x, start.y);
    for (std::size_t i = 1; i <= n; ++i) {
        Point c = pts[i % n], prev = pts[i - 1], next = pts[(i + 1) % n];
        Point a = cut(c, prev, r), b = cut(c, next, r);
        g.lineTo(a.x, a.y);
        // The corner itself is the control point, so the curve leaves and meets both edges without
        // a kink.
        g.curveTo(c.x, c.y, b.x, b.y);
    }
    g.closePath();
}

void filledRounded(Graphics& g, const std::vector<Point>& pts, double r, std::uint32_t colour) {
    outline(g);
    shadedFill(g, colour, boundsOf(pts));
    roundedPolygon(g, pts, r);
    g.endFill();
}

// Gives n + 1 points with both ends included. toDeg may be smaller than fromDeg, which walks the
// arc the other way: 180 to 360 with n = 16 steps by 11.25 degrees, 40 to -180 steps backwards.
std::vector<Point> arcPoints(Point c, double r, double fromDeg, double toDeg, int n = 24) {
    std::vector<Point> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(polar(c, r, fromDeg + (toDeg - fromDeg) * i / n));
    return pts;
}

// A thick light stroke with a dark rim, for icons built of lines.
void iconStroke(Graphics& g, const std::vector<Point>& pts, double w, std::uint32_t colour = pal::Cream) {
    // The dark stroke is wider by LINE on each side and has to come first; the light one then
    // covers its middle and leaves the rim.
    mark(g, pts, w + 2 * LINE, INK, 1, Curve::Sharp);
    mark(g, pts, w, colour, 1, Curve::Sharp);
}

// The gradient runs straight down between `top` and `bottom`, which are in the body's own
// coordinates. A body centred on the origin therefore passes minus and plus half its height.
Gradient buttonFill(std::uint32_t colour, double top, double bottom) {
    return Gradient::linear(0, top, 0, bottom,
                            {{0, lighter(colour, 0.3)}, {0.5, colour}, {1, mix(colour, pal::SlateDark, 0.25)}});
}

}  // namespace

// --- panels ---

namespace {

// The board of a panel, optionally with a window cut through it (its outline rims both edges).
void panelBoard(Graphics& g, const Rectangle& b, PanelTone tone, double radius, const Rectangle* window,
                double windowRadius) {
    bool night = tone == PanelTone::Night;
    outline(g);
    g.beginGradientFill(Gradient::linear(0, b.y, 0, b.bottom(),
                                         night ? std::vector<platform::GradientStop>{{0, pal::WaterLight},
                                                                                      {0.25, pal::Water},
                                                                                      {1, pal::WaterDeep}}
                                               : std::vector<platform::GradientStop>{{0, pal::Snow},
                                                                                      {0.3, pal::Frost},
                                                                                      {1, pal::IceLight}}));
    g.drawRoundRect(b.x, b.y, b.width, b.height, radius);
    // The window is added while the board's fill and outline are still open. That is what leaves
    // its area empty and rims its edge; after endFill it would be a separate shape and cut
    // nothing.
    if (window) g.drawRoundRect(window->x, window->y, window->width, window->height, windowRadius);
    g.endFill();
    g.lineStyle(2, night ? pal::IceLight : pal::Snow, night ? 0.3 : 0.9);
    // The inner line is inset by 6 on every side, so the radius shrinks by 6 too and the corners
    // stay parallel: 20 becomes 14. The floor of 2 keeps a small radius from reaching zero or
    // below.
    g.drawRoundRect(b.x + 6, b.y + 6, b.width - 12, b.height - 12, std::max(2.0, radius - 6));
    g.noLine();
}

// Snow lying along the top edge: a lumpy crest over the corners, drooping in scallops.
void snowCrest(Graphics& g, const Rectangle& b, double radius) {
    // The snow's depth is 12% of the panel's height up to 16: a board 106 high gets 12.72, one 160
    // high gets the full 16. The corner radius is held to a third of the height so the snow does
    // not run far down a low panel.
    double lip = std::min(16.0, b.height * 0.12);
    double r = std::min(radius, b.height / 3);
    int lumps = std::max(3, int(b.width / 90));
    // The points form one closed outline: up the left corner, along the crest to the right, down
    // the right corner, then back along the underside from right to left. They must be pushed in
    // that order or the outline crosses itself.
    std::vector<Point> snow{{b.x - 1.5, b.y + r * 0.95}, {b.x + 1, b.y + r * 0.25}, {b.x + r * 0.7, b.y - lip * 0.4}};
    for (int i = 1; i < lumps; ++i)
        snow.push_back({b.x + b.width * i / lumps, b.y - lip * (i % 2 ? 0.62 : 0.45)});
    snow.push_back({b.right() - r * 0.7, b.y - lip * 0.4});
    snow.push_back({b.right() - 1, b.y + r * 0.25});
    snow.push_back({b.right() + 1.5, b.y + r * 0.95});
    int drips = std::max(3, int(b.width / 60));
    // Walks leftwards and adds a shallow point, then the drip to its left. With b.width 486 there
    // are 8 divisions of 60.75 and so 7 drips; those with i = 1, 4 and 7 hang to 1.35 of the lip,
    // the others to 1.0.
    for (int i = 1; i < drips; ++i) {
        double x = b.right() - b.width * i / drips;
        snow.push_back({x + b.width / drips * 0.45, b.y + lip * 0.5});
        snow.push_back({x, b.y + lip * (i % 3 == 1 ? 1.35 : 1.0)});
    }
    snow.push_back({b.x + r * 0.6, b.y + lip * 0.55});
    blob(g, snow, pal::Snow);
    highlight(g, around(b.x + b.width * 0.22, b.y - lip * 0.1, b.width * 0.07, lip * 0.14), 0.9);
}

}  // namespace

// The shadow is the panel's own shape moved 2 right and 7 down, so it has to be drawn before the
// board, which covers all but the edge that sticks out.
void panelShadow(Graphics& g, const Rectangle& b, double radius) {
    g.noLine();
    g.beginFill(INK, 0.25);
    g.drawRoundRect(b.x + 2, b.y + 7, b.width, b.height, radius);
    g.endFill();
}

void panel(Graphics& g, const Rectangle& b, PanelTone tone, double radius) {
    panelShadow(g, b, radius);
    panelBoard(g, b, tone, radius, nullptr, 0);
    snowCrest(g, b, radius);
}

// Unlike panel(), this draws no shadow: panelShadow fills its whole rectangle and would darken
// whatever is seen through the window.
void framedPanel(Graphics& g, const Rectangle& b, const Rectangle& window, PanelTone tone, double radius,
                 double windowRadius) {
    panelBoard(g, b, tone, radius, &window, windowRadius);
    snowCrest(g, b, radius);
}

// The fill is translucent, so the panel beneath tints it. The dark strip along the top makes it
// look sunken; it is 6 high, or a third of the height where that is less, such as 4 in a well 12
// high.
void well(Graphics& g, const Rectangle& b, PanelTone tone, double radius) {
    bool night = tone == PanelTone::Night;
    g.lineStyle(DETAIL, INK, 0.6);
    g.beginFill(night ? pal::Night : pal::SnowShade, night ? 0.55 : 0.75);
    g.drawRoundRect(b.x, b.y, b.width, b.height, radius);
    g.endFill();
    g.noLine();
    g.beginFill(INK, 0.15);
    g.drawRoundRect(b.x + 2, b.y + 2, b.width - 4, std::min(6.0, b.height / 3), radius / 2);
    g.endFill();
}

// --- text ---

std::shared_ptr<platform::TextField> textField(const std::string& name, const std::string& text, double size,
                                               std::uint32_t colour, bool bold, platform::TextAlign align,
                                               const Rectangle& box) {
    auto tf = std::make_shared<platform::TextField>();
    tf->setName(name);
    platform::TextFormat f;
    f.size = size;
    f.color = colour;
    f.bold = bold;
    f.align = align;
    tf->setFormat(f);
    tf->setBoxSize(box.width, box.height);
    tf->setPosition(box.x, box.y);
    tf->setText(text);
    return tf;
}

// The outline is made of stacked copies of the text: one lowered shadow, twelve in a ring 30
// degrees apart, and the coloured one last so that it lies on top. The string is thus held by
// fourteen unnamed fields, and changing the wording means building a new sprite. The ring's radius
// is 9% of the text size but at least 2.
std::shared_ptr<Sprite> outlinedText(const std::string& text, double size, std::uint32_t fill, const Rectangle& box,
                                     platform::TextAlign align) {
    auto s = std::make_shared<Sprite>();
    double r = std::max(2.0, size * 0.09);
    auto copy = [&](double dx, double dy, std::uint32_t colour) {
        s->addChild(textField("", text, size, colour, true, align, {box.x + dx, box.y + dy, box.width, box.height}));
    };
    copy(0, r * 1.8, INK);
    for (int i = 0; i < 12; ++i) {
        double a = i * 30.0 * kPi / 180;
        copy(std::cos(a) * r, std::sin(a) * r, INK);
    }
    copy(0, 0, fill);
    s->setMouseChildren(false);
    return s;
}

// --- buttons ---

namespace {

enum class Press { Up, Over, Down };

// Builds one state's picture. Pressed, the body, icon and label each move down by the same 3 px,
// so a new part needs that offset too; hovered, the whole face grows by 5% about the origin. An
// empty icon or label is simply left out.
std::shared_ptr<Sprite> buttonFace(const std::function<void(Graphics&, std::uint32_t)>& body, std::uint32_t colour,
                                   const Icon& icon, double iconSize, const std::string& label, double labelSize,
                                   const Rectangle& labelBox, Press p) {
    auto face = std::make_shared<Sprite>();
    double dy = p == Press::Down ? 3 : 0;
    std::uint32_t c = p == Press::Over ? lighter(colour, 0.18) : p == Press::Down ? darker(colour, 0.12) : colour;
    auto bodyShape = shapeOf([&](Graphics& g) { body(g, c); });
    bodyShape->setY(dy);
    face->addChild(bodyShape);
    if (icon) {
        auto iconShape = shapeOf([&](Graphics& g) { icon(g, iconSize); });
        // Beside a label the icon's centre lies 0.9 of its size to the left of the text box; alone
        // it stays at the origin.
        iconShape->setX(label.empty() ? 0 : labelBox.x - iconSize * 0.9);
        iconShape->setY(dy);
        face->addChild(iconShape);
    }
    if (!label.empty()) {
        auto text = outlinedText(label, labelSize, pal::Cream, labelBox, platform::TextAlign::Left);
        // The label's place is already in labelBox, so the sprite itself carries only the press
        // offset.
        text->setY(dy);
        face->addChild(text);
    }
    if (p == Press::Over) face->setScale(1.05);
    return face;
}

platform::SimpleButtonPtr makeButton(const std::function<void(Graphics&, std::uint32_t)>& body,
                                     const std::function<void(Graphics&)>& hitArea, std::uint32_t colour,
                                     const Icon& icon, double iconSize, const std::string& label = "",
                                     double labelSize = 0, const Rectangle& labelBox = {}) {
    auto face = [&](Press p) { return buttonFace(body, colour, icon, iconSize, label, labelSize, labelBox, p); };
    // One hit shape serves all states. The sensitive area therefore stays put while the face drops
    // or grows, and the edge does not flicker in and out under the pointer.
    auto hit = shapeOf(hitArea);
    auto b = std::make_shared<platform::SimpleButton>(face(Press::Up), face(Press::Over), face(Press::Down), hit);
    return b;
}

}  // namespace

platform::SimpleButtonPtr roundButton(double r, std::uint32_t colour, const Icon& icon, double iconSize) {
    auto body = [r](Graphics& g, std::uint32_t c) {
        g.noLine();
        // The shadow belongs to the body callback, so it moves down together with the button when
        // pressed.
        g.beginFill(INK, 0.3);
        g.drawCircle(1, 4, r);
        g.endFill();
        outline(g);
        g.beginGradientFill(buttonFill(c, -r, r));
        g.drawCircle(0, 0, r);
        g.endFill();
        g.lineStyle(2, pal::Snow, 0.35);
        g.drawCircle(0, 0, r - 4);
        g.noLine();
        highlight(g, around(-r * 0.3, -r * 0.5, r * 0.42, r * 0.2), 0.35);
    };
    auto hit = [r](Graphics& g) {
        g.beginFill(pal::Snow);
        // The hit circle is 2 px larger than the face, taking in the outline around it.
        g.drawCircle(0, 0, r + 2);
        g.endFill();
    };
    return makeButton(body, hit, colour, icon, iconSize);
}

platform::SimpleButtonPtr pillButton(double w, double h, std::uint32_t colour, const Icon& icon, double iconSize,
                                     const std::string& label) {
    auto body = [w, h](Graphics& g, std::uint32_t c) {
        g.noLine();
        g.beginFill(INK, 0.3);
        g.drawRoundRect(-w / 2 + 2, -h / 2 + 6, w, h, h / 2);
        g.endFill();
        outline(g);
        g.beginGradientFill(buttonFill(c, -h / 2, h / 2));
        g.drawRoundRect(-w / 2, -h / 2, w, h, h / 2);
        g.endFill();
        g.lineStyle(2.5, pal::Snow, 0.35);
        // The light inner line is inset by 6 on each side, and its radius is reduced by the same 6
        // to follow the pill's ends. This needs a height above 12.
        g.drawRoundRect(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, h / 2 - 6);
        g.noLine();
        highlight(g, around(-w * 0.12, -h * 0.26, w * 0.3, h * 0.13), 0.35);
    };
    auto hit = [w, h](Graphics& g) {
        g.beginFill(pal::Snow);
        g.drawRoundRect(-w / 2, -h / 2, w, h, h / 2);
        g.endFill();
    };
    double labelSize = h * 0.4;
    // The text width is estimated, not measured: 0.72 of the letter size for each byte of the
    // label. With h = 104 the size is 41.6, and a label of four single-byte letters counts as
    // 119.8 wide.
    double textW = double(label.size()) * labelSize * 0.72;
    // Icon and text are centred as one group, with 1.9 icon sizes kept free for the icon. For text
    // 119.8 wide and an icon of 30, the group is 176.8 wide and starts at -88.4; the text starts
    // at -31.4 and buttonFace puts the icon at -58.4.
    double left = -(textW + iconSize * 1.9) / 2 + iconSize * 1.9;
    Rectangle labelBox{left, -labelSize * 0.72, textW + 10, labelSize * 1.6};
    return makeButton(body, hit, colour, icon, iconSize, label, labelSize, labelBox);
}

// --- icons ---

namespace {

// `s` is a scale and not the width: the stone spans 1.24 s across and reaches from 0.55 s above
// `c` to 0.68 s below it. The facet lines reuse the outline's corners, so moving a corner means
// moving them as well.
void gemAt(Graphics& g, Point c, double s) {
    auto P = [c](double x, double y) { return Point{c.x + x, c.y + y}; };
    std::vector<Point> gem{P(-s * 0.62, -s * 0.2), P(-s * 0.32, -s * 0.55), P(s * 0.32, -s * 0.55),
                           P(s * 0.62, -s * 0.2),  P(0, s * 0.68)};
    outline(g);
    g.beginGradientFill(Gradient::linear(c.x - s, c.y - s, c.x + s, c.y + s, {{0, lighter(pal::Ruby, 0.45)}, {0.5, pal::Ruby},
                                                         {1, mix(pal::Ruby, pal::BerryDark, 0.6)}}));
    g.drawPolygon(gem);
    g.endFill();
    mark(g, {P(-s * 0.62, -s * 0.2), P(s * 0.62, -s * 0.2)}, DETAIL, INK, 0.5, Curve::Sharp);
    mark(g, {P(-s * 0.2, -s * 0.2), P(0, s * 0.62), P(s * 0.2, -s * 0.2)}, DETAIL, INK, 0.35, Curve::Sharp);
    mark(g, {P(-s * 0.32, -s * 0.55), P(-s * 0.2, -s * 0.2), P(0, -s * 0.55), P(s * 0.2, -s * 0.2), P(s * 0.32, -s * 0.55)},
         DETAIL, INK, 0.35, Curve::Sharp);
    g.noLine();
    g.beginFill(pal::Snow, 0.7);
    g.drawPolygon({P(-s * 0.32, -s * 0.5), P(-s * 0.05, -s * 0.5), P(-s * 0.2, -s * 0.25)});
    g.endFill();
    sparkle(g, P(s * 0.42, -s * 0.52), s * 0.28, pal::Snow, 0.95);
}

}  // namespace

void iconPlay(Graphics& g, double s) {
    // The tip reaches farther from the origin than the back edge does, which puts the triangle's
    // centroid at about -0.06 s, so it looks centred on a button.
    filledRounded(g, {{-s * 0.42, -s * 0.62}, {s * 0.66, 0}, {-s * 0.42, s * 0.62}}, s * 0.22, pal::Cream);
}

void iconNext(Graphics& g, double s) { arrow(g, {0, 0}, s * 1.5, 0, pal::Cream); }

// Draws an arc with an arrowhead at its `toDeg` end; the order of the two angles sets the
// direction of travel.
void arcArrow(Graphics& g, Point c, double r, double fromDeg, double toDeg, double s) {
    iconStroke(g, arcPoints(c, r, fromDeg, toDeg), s * 0.26);
    Point end = polar(c, r, toDeg);
    // The heading is the tangent at the arc's end: 90 degrees ahead of the radius when the angle
    // grows, 90 behind when it falls. An arc ending at -180 after falling from 40 gives -270, the
    // same direction as 90.
    double along = toDeg + (toDeg > fromDeg ? 90 : -90);
    Point tip = polar(end, s * 0.36, along);
    // The head's two rear corners lie 0.3 s outside and inside the arc's end and 0.1 s back along
    // it, so the head overlaps the stroke and leaves no gap.
    Point back1 = polar(polar(end, s * 0.3, toDeg), s * 0.1, along + 180);
    Point back2 = polar(polar(end, s * 0.3, toDeg + 180), s * 0.1, along + 180);
    filledRounded(g, {back1, tip, back2}, s * 0.06, pal::Cream);
}

// A clockwise turn, its arrowhead at the end pointing on round the circle.
void iconRetry(Graphics& g, double s) { arcArrow(g, {0, 0}, s * 0.52, -70, 200, s); }

// Back over the top to the left, the arrowhead pointing down: one step taken back.
void iconUndo(Graphics& g, double s) { arcArrow(g, {s * 0.12, s * 0.2}, s * 0.52, 40, -180, s); }

void iconSweep(Graphics& g, double s) {
    // The handle runs down to the left; the bristles fan out from its end.
    const Point top{s * 0.62, -s * 0.66}, end{-s * 0.02, s * 0.02};
    iconStroke(g, {top, end}, s * 0.14);
    const double dir = std::atan2(end.y - top.y, end.x - top.x);
    // Turns a distance along the handle's line and one across it into a point, measured from the
    // handle's lower end. The head is laid out in this frame, so it turns with the handle if `top`
    // or `end` moves.
    auto at = [&](double along, double across) {
        return Point{end.x + std::cos(dir) * along - std::sin(dir) * across,
                     end.y + std::sin(dir) * along + std::cos(dir) * across};
    };
    filledRounded(g,
                  {at(-s * 0.06, -s * 0.15), at(-s * 0.06, s * 0.15), at(s * 0.62, s * 0.36),
                   at(s * 0.62, -s * 0.36)},
                  s * 0.08, pal::Honey);
    // Each line's offset grows from 0.6 k to 1.4 k on the way down, so the bristles spread with
    // the head; the middle one, k = 0, stays straight.
    for (double k : {-0.2, 0.0, 0.2}) mark(g, {at(s * 0.16, s * k * 0.6), at(s * 0.56, s * k * 1.4)}, DETAIL, INK, 0.6);
    mark(g, {at(s * 0.08, -s * 0.2), at(s * 0.08, s * 0.2)}, s * 0.08, pal::BerryDark, 1, Curve::Sharp);
    // Dust swept off to the side.
    for (int i = 0; i < 3; ++i)
        blob(g, around(s * (0.24 + i * 0.2), s * (0.6 - i * 0.12), s * 0.08, s * 0.06), pal::Cream, Finish::NoOutline);
}

void iconCheck(Graphics& g, double s) {
    iconStroke(g, {{-s * 0.52, -s * 0.02}, {-s * 0.14, s * 0.4}, {s * 0.58, -s * 0.46}}, s * 0.3);
}

void iconMap(Graphics& g, double s) {
    // The folds are at x = -0.25 s and 0.25 s. The shaded middle part and the two fold lines below
    // repeat these corners by hand, so all three must change with the sheet.
    std::vector<Point> sheet{{-s * 0.7, -s * 0.45}, {-s * 0.25, -s * 0.6}, {s * 0.25, -s * 0.45},
                             {s * 0.7, -s * 0.6},   {s * 0.7, s * 0.45},   {s * 0.25, s * 0.6},
                             {-s * 0.25, s * 0.45}, {-s * 0.7, s * 0.6}};
    filledRounded(g, sheet, s * 0.06, pal::Cream);
    g.noLine();
    g.beginFill(pal::SnowShade, 0.8);
    g.drawPolygon({{-s * 0.25, -s * 0.6}, {s * 0.25, -s * 0.45}, {s * 0.25, s * 0.6}, {-s * 0.25, s * 0.45}});
    g.endFill();
    mark(g, {{-s * 0.25, -s * 0.6}, {-s * 0.25, s * 0.45}}, DETAIL, INK, 0.6, Curve::Sharp);
    mark(g, {{s * 0.25, -s * 0.45}, {s * 0.25, s * 0.6}}, DETAIL, INK, 0.6, Curve::Sharp);
    // A dotted path to a mark.
    for (int i = 0; i < 4; ++i) {
        // The dots stand at x = -0.5, -0.26, -0.02 and 0.22 times s, ending short of the cross,
        // which starts at 0.36 s. The sine bends the row into a curve.
        Point p{-s * 0.5 + i * s * 0.24, s * 0.25 - std::sin(i * 1.1) * s * 0.22};
        blob(g, around(p.x, p.y, s * 0.05, s * 0.05), pal::Berry, Finish::Flat);
    }
    mark(g, {{s * 0.36, -s * 0.32}, {s * 0.56, -s * 0.12}}, s * 0.1, pal::Berry, 1, Curve::Sharp);
    mark(g, {{s * 0.56, -s * 0.32}, {s * 0.36, -s * 0.12}}, s * 0.1, pal::Berry, 1, Curve::Sharp);
}

void iconClose(Graphics& g, double s) {
    double k = s * 0.45;
    // Both dark bars come before both light ones. Calling iconStroke for one bar after the other
    // would lay the second bar's rim across the first where they meet.
    mark(g, {{-k, -k}, {k, k}}, s * 0.3 + 2 * LINE, INK, 1, Curve::Sharp);
    mark(g, {{k, -k}, {-k, k}}, s * 0.3 + 2 * LINE, INK, 1, Curve::Sharp);
    mark(g, {{-k, -k}, {k, k}}, s * 0.3, pal::Cream, 1, Curve::Sharp);
    mark(g, {{k, -k}, {-k, k}}, s * 0.3, pal::Cream, 1, Curve::Sharp);
}

void iconShop(Graphics& g, double s) {
    // The handle is drawn first so that the bag's top edge, slightly higher than the arc's ends,
    // covers them.
    iconStroke(g, arcPoints({0, -s * 0.22}, s * 0.3, 180, 360, 16), s * 0.13);
    filledRounded(g, {{-s * 0.62, -s * 0.24}, {s * 0.62, -s * 0.24}, {s * 0.54, s * 0.7}, {-s * 0.54, s * 0.7}},
                  s * 0.14, pal::Cream);
    gemAt(g, {0, s * 0.24}, s * 0.48);
}

void iconSoundOn(Graphics& g, double s) {
    filledRounded(g, {{-s * 0.7, -s * 0.22}, {-s * 0.38, -s * 0.22}, {-s * 0.02, -s * 0.55}, {-s * 0.02, s * 0.55},
                      {-s * 0.38, s * 0.22}, {-s * 0.7, s * 0.22}},
                  s * 0.06, pal::Cream);
    iconStroke(g, arcPoints({-s * 0.05, 0}, s * 0.32, -45, 45, 10), s * 0.12);
    iconStroke(g, arcPoints({-s * 0.05, 0}, s * 0.62, -45, 45, 14), s * 0.12);
}

void iconSoundOff(Graphics& g, double s) {
    // The speaker repeats iconSoundOn's points one for one, so swapping the two icons does not
    // make it jump. Change both together.
    filledRounded(g, {{-s * 0.7, -s * 0.22}, {-s * 0.38, -s * 0.22}, {-s * 0.02, -s * 0.55}, {-s * 0.02, s * 0.55},
                      {-s * 0.38, s * 0.22}, {-s * 0.7, s * 0.22}},
                  s * 0.06, pal::Cream);
    double k = s * 0.2;
    Point c{s * 0.4, 0};
    // As in iconClose, both rims go down before either coloured bar, which keeps the crossing
    // clean.
    mark(g, {{c.x - k, c.y - k}, {c.x + k, c.y + k}}, s * 0.14 + 2 * LINE, INK, 1, Curve::Sharp);
    mark(g, {{c.x + k, c.y - k}, {c.x - k, c.y + k}}, s * 0.14 + 2 * LINE, INK, 1, Curve::Sharp);
    mark(g, {{c.x - k, c.y - k}, {c.x + k, c.y + k}}, s * 0.14, pal::Berry, 1, Curve::Sharp);
    mark(g, {{c.x + k, c.y - k}, {c.x - k, c.y + k}}, s * 0.14, pal::Berry, 1, Curve::Sharp);
}

void iconGem(Graphics& g, double s) { gemAt(g, {0, 0}, s); }

void iconHeart(Graphics& g, double s) {
    outline(g);
    shadedFill(g, pal::Berry, {-s * 0.7, -s * 0.6, s * 1.4, s * 1.3});
    // The outline starts at the bottom tip and goes up the left side to the notch and down the
    // right. The right half's points are the left's with x negated, so an edit to one side needs
    // its mirror.
    g.moveTo(0, s * 0.65);
    g.cubicCurveTo(-s * 0.35, s * 0.35, -s * 0.75, s * 0.05, -s * 0.7, -s * 0.25);
    g.cubicCurveTo(-s * 0.65, -s * 0.62, -s * 0.15, -s * 0.72, 0, -s * 0.32);
    g.cubicCurveTo(s * 0.15, -s * 0.72, s * 0.65, -s * 0.62, s * 0.7, -s * 0.25);
    g.cubicCurveTo(s * 0.75, s * 0.05, s * 0.35, s * 0.35, 0, s * 0.65);
    g.closePath();
    g.endFill();
    highlight(g, around(-s * 0.36, -s * 0.3, s * 0.16, s * 0.11), 0.8);
}

void iconStar(Graphics& g, double s) {
    star(g, {0, s * 0.05}, s * 0.72, s * 0.34, 5, pal::Honey);
    highlight(g, around(-s * 0.14, -s * 0.16, s * 0.12, s * 0.08), 0.8);
}

void iconClock(Graphics& g, double s) {
    blob(g, around(0, 0, s * 0.62, s * 0.62), pal::Cream);
    mark(g, {{0, 0}, {0, -s * 0.4}}, s * 0.12, INK, 1, Curve::Sharp);
    mark(g, {{0, 0}, {s * 0.28, s * 0.12}}, s * 0.12, INK, 1, Curve::Sharp);
    blob(g, around(0, 0, s * 0.08, s * 0.08), pal::Berry, Finish::Flat);
}

void iconBlock(Graphics& g, double s) {
    roundBox(g, {-s * 0.6, -s * 0.55, s * 1.2, s * 1.1}, s * 0.16, pal::Cocoa);
    mark(g, {{-s * 0.45, -s * 0.4}, {s * 0.45, s * 0.4}}, s * 0.1, pal::CocoaDark, 0.7, Curve::Sharp);
    mark(g, {{-s * 0.6, 0}, {s * 0.6, 0}}, DETAIL, pal::CocoaDark, 0.7, Curve::Sharp);
    highlight(g, around(-s * 0.3, -s * 0.36, s * 0.18, s * 0.08), 0.5);
}

void iconPaw(Graphics& g, double s) {
    blob(g, around(0, s * 0.22, s * 0.38, s * 0.32), pal::Cocoa);
    for (int i = 0; i < 4; ++i) {
        // The toes lie at 200, 247, 294 and 341 degrees, an even fan above the pad.
        Point p = polar({0, s * 0.2}, s * 0.6, 200 + i * 47);
        blob(g, around(p.x, p.y, s * 0.15, s * 0.18), pal::Cocoa);
    }
}

void iconLock(Graphics& g, double s) {
    iconStroke(g, arcPoints({0, -s * 0.18}, s * 0.32, 180, 360, 16), s * 0.16, pal::SlateLight);
    // The two straight legs carry the arc's ends down to y = 0. The body starts at -0.08 s and is
    // drawn after them, so it hides where they stop.
    mark(g, {{-s * 0.32, -s * 0.18}, {-s * 0.32, 0}}, s * 0.16, pal::SlateLight, 1, Curve::Sharp);
    mark(g, {{s * 0.32, -s * 0.18}, {s * 0.32, 0}}, s * 0.16, pal::SlateLight, 1, Curve::Sharp);
    roundBox(g, {-s * 0.55, -s * 0.08, s * 1.1, s * 0.78}, s * 0.16, pal::Honey);
    blob(g, around(0, s * 0.2, s * 0.11, s * 0.11), pal::CocoaDark, Finish::Flat);
    mark(g, {{0, s * 0.24}, {0, s * 0.44}}, s * 0.1, pal::CocoaDark, 1, Curve::Sharp);
    highlight(g, around(-s * 0.25, s * 0.04, s * 0.18, s * 0.08), 0.6);
}

// --- strokes with a rim ---

double strokeLength(const std::vector<Point>& pts) {
    // Empty and single-point lists have no segment and give 0.
    double len = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) len += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    return len;
}

// Returns the start of the line up to `length`, measured along it. For (0,0), (10,0), (10,10) and
// a length of 15 the result is (0,0), (10,0), (10,5). A length beyond the end gives the whole
// line; zero or less gives an empty list.
std::vector<Point> strokePart(const std::vector<Point>& pts, double length) {
    std::vector<Point> out;
    if (pts.empty() || length <= 0) return out;
    out.push_back(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        double seg = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        // Only shorter segments are subtracted, so `length` is still above zero on each pass.
        // Using >= ends the line on a vertex it reaches exactly, without adding that point again
        // on the next segment.
        if (seg >= length) {
            out.push_back(lerp(pts[i - 1], pts[i], seg > 0 ? length / seg : 0));
            return out;
        }
        length -= seg;
        out.push_back(pts[i]);
    }
    return out;
}

// Draws the strokes as if written one after another: `reveal` is a length shared out in list
// order, and a negative value means all of it. With strokes 100 and 50 long and a reveal of 120,
// the first is whole and the second shows 20; a reveal of 0 draws nothing.
void rimmedStrokes(Graphics& g, const std::vector<Stroke>& strokes, double width, double rim, const Gradient& fill,
                   double reveal) {
    std::vector<std::vector<Point>> parts;
    double left = reveal < 0 ? 1e18 : reveal;
    for (auto& s : strokes) {
        if (left <= 0) break;
        auto part = strokePart(s.pts, left);
        left -= strokeLength(s.pts);
        // A stroke just begun shows as a dot.
        if (part.size() == 1) part.push_back({part[0].x + 0.01, part[0].y});
        parts.push_back(std::move(part));
    }
    // Reads the first point unchecked, so each stroke passed in needs at least one point.
    auto path = [&](const std::vector<Point>& pts) {
        g.moveTo(pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) g.lineTo(pts[i].x, pts[i].y);
    };
    // All the rims are drawn before any face. Where strokes touch, the later faces cover the rims
    // between them and the strokes read as one letter.
    g.lineStyle(width + 2 * rim, INK, 1, platform::LineCap::Round, platform::LineJoin::Round);
    for (auto& p : parts) path(p);
    g.lineGradientStyle(width, fill);
    for (auto& p : parts) path(p);
    g.noLine();
}

// --- lettering ---

namespace {

constexpr double STROKE = 0.21;  // of the lettering's height
// The clear space between letters, as a share of the centre lines' height and not of the full
// height that STROKE refers to.
constexpr double GAP = 0.17;

// Coordinates run from x = 0 to `width` and from y = 0 at the top to 1 at the bottom, along the
// middle of the strokes. The order of `strokes` is the order in which they appear while the word
// is being written.
struct Letter {
    double width;  // in units of the centre lines' height
    std::vector<Stroke> strokes;
    std::vector<Point> caps;  // where snow settles on it
};

// `sweep` is relative to the start, and its sign gives the direction; with y pointing down, a
// positive one turns clockwise. From -90 by -360 with n = 40 this yields 41 points, starting and
// ending at the top.
std::vector<Point> ellipsePoints(Point c, double rx, double ry, double fromDeg, double sweep, int n) {
    std::vector<Point> pts;
    for (int i = 0; i <= n; ++i) {
        double a = (fromDeg + sweep * i / n) * kPi / 180;
        pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return pts;
}

// Built on the first call and then shared, so the returned reference stays valid. The vector's
// order is the order of the letters from left to right.
const std::vector<Letter>& letters() {
    static const std::vector<Letter> word = [] {
        std::vector<Letter> v;
        v.push_back({0.72, {{{{0, 0}, {0.36, 1}, {0.72, 0}}}}, {{0, 0}, {0.72, 0}}});
        v.push_back({0.5, {{{{0, 0}, {0, 1}, {0.5, 1}}}}, {{0, 0}}});
        v.push_back({0.78, {{ellipsePoints({0.39, 0.5}, 0.39, 0.5, -90, -360, 40)}}, {{0.39, 0}}});
        std::vector<Point> bowl{{0, 1}, {0, 0}, {0.3, 0}};
        // The bowl is part of the same stroke as the stem: up the stem, along the top to x = 0.3,
        // round a half ellipse that ends at y = 0.51, then back to the stem. The leg is a stroke
        // of its own, starting at that height.
        for (auto& p : ellipsePoints({0.3, 0.255}, 0.29, 0.255, -90, 180, 16)) bowl.push_back(p);
        bowl.push_back({0, 0.51});
        v.push_back({0.62, {{bowl}, {{{0.28, 0.51}, {0.62, 1}}}}, {{0.12, 0}}});
        v.push_back({0.62, {{{{0, 0}, {0, 1}}}, {{{0.6, 0}, {0.03, 0.58}}}, {{{0.21, 0.4}, {0.62, 1}}}},
                     {{0, 0}, {0.6, 0}}});
        return v;
    }();
    return word;
}

// Lays the letters out: centre lines in a box `height` tall at `at`.
template <class F>
void eachLetter(Point at, double height, F&& f) {
    // Strokes reach half their thickness beyond the centre lines, so these get a smaller box. For
    // a height of 150 the stroke is 31.5 and a unit 118.5; the centre lines run from 15.75 to
    // 134.25 below `at.y`, and the strokes fill the full 150.
    double w = STROKE * height, unit = height - w;
    double x = at.x + w / 2;
    for (auto& l : letters()) {
        // `x` is copied so the mapping keeps this letter's position. The rest is held by
        // reference, so `f` must not store the mapping beyond the call.
        auto map = [&, x](Point p) { return Point{x + p.x * unit, at.y + w / 2 + p.y * unit}; };
        f(l, map);
        // Adding w makes up for the half strokes on the facing sides of two letters, leaving GAP *
        // unit clear between them: 20.1 at a height of 150.
        x += (l.width + GAP) * unit + w;
    }
}

}  // namespace

// Adds up the letters with the gaps between them and takes off the one after the last. At a height
// of 150 the widths total 3.24 units, which gives 383.9 + 5 * 31.5 + 4 * 20.1, about 622. Rims and
// the lowered side are not counted.
double wordWidth(double height) {
    double w = STROKE * height, unit = height - w;
    double total = w;
    for (auto& l : letters()) total += l.width * unit + w + GAP * unit;
    return total - w - GAP * unit;
}

// `progress` goes by length of line over the whole word, not by letter: 0 or less shows nothing, 1
// or more everything.
void drawWord(Graphics& g, Point at, double height, double progress) {
    std::vector<Stroke> strokes, depth;
    // The side is a copy of each stroke set lower and a little to the right; at a height of 150
    // that is 10.5 down and 3.15 across.
    double drop = height * 0.07;
    eachLetter(at, height, [&](const Letter& l, auto map) {
        for (auto& s : l.strokes) {
            Stroke mapped, lowered;
            for (auto& p : s.pts) {
                Point q = map(p);
                mapped.pts.push_back(q);
                lowered.pts.push_back({q.x + drop * 0.3, q.y + drop});
            }
            strokes.push_back(std::move(mapped));
            depth.push_back(std::move(lowered));
        }
    });
    double total = 0;
    for (auto& s : strokes) total += strokeLength(s.pts);
    // The lowered copies have the same lengths as the faces, so one reveal value cuts both at the
    // same point of the writing.
    double reveal = progress >= 1 ? -1 : total * std::max(0.0, progress);
    double w = STROKE * height, rim = std::max(LINE, height * 0.035);
    // The letters' deep side first, then their faces.
    rimmedStrokes(g, depth, w, rim,
                  Gradient::linear(0, at.y, 0, at.y + height, {{0, pal::IceDeep}, {1, pal::WaterDeep}}), reveal);
    rimmedStrokes(g, strokes, w, rim,
                  Gradient::linear(0, at.y, 0, at.y + height,
                                   {{0, pal::Snow}, {0.45, pal::Frost}, {0.75, pal::IceLight}, {1, pal::Ice}}),
                  reveal);
    // A glint along the upper left of each written stroke.
    double left = reveal < 0 ? 1e18 : reveal;
    for (auto& s : strokes) {
        // Spends the revealed length stroke by stroke just as rimmedStrokes does, so the glint
        // stops where the face stops. With nothing revealed the part is empty and the loop ends at
        // once.
        auto part = strokePart(s.pts, std::min(left, strokeLength(s.pts)));
        left -= strokeLength(s.pts);
        if (part.size() < 2) break;
        std::vector<Point> shine;
        for (auto& p : part) shine.push_back({p.x - w * 0.18, p.y - w * 0.18});
        mark(g, shine, w * 0.16, pal::Snow, 0.75, Curve::Sharp);
        if (left <= 0) break;
    }
}

// Has to follow drawWord on the same Graphics with the same `at` and `height`, or the caps miss
// the letters or lie under them. An `amount` below 1 shows the caps still falling.
void drawWordCaps(Graphics& g, Point at, double height, double amount) {
    if (amount <= 0) return;
    double w = STROKE * height;
    eachLetter(at, height, [&](const Letter& l, auto map) {
        for (auto& c : l.caps) {
            Point p = map(c);
            // The height above the resting place: for an amount of 0.5 and a height of 150 it is
            // 30, and from 1 upwards it is 0.
            double fall = (1 - std::min(1.0, amount)) * height * 0.4;
            double cw = w * 1.25, ch = w * 0.55;
            // The stroke's upper edge is 0.5 w above its centre line and the cap rests at 0.42 w,
            // so the snow overlaps the edge and does not float on it.
            Point top{p.x, p.y - w * 0.42 - fall};
            blob(g,
                 {{top.x - cw / 2, top.y + ch * 0.35},
                  {top.x - cw * 0.35, top.y - ch * 0.3},
                  {top.x + cw * 0.05, top.y - ch * 0.55},
                  {top.x + cw * 0.42, top.y - ch * 0.2},
                  {top.x + cw / 2, top.y + ch * 0.4},
                  {top.x + cw * 0.2, top.y + ch * 0.75},
                  {top.x - cw * 0.15, top.y + ch * 0.5}},
                 pal::Snow);
            highlight(g, around(top.x - cw * 0.15, top.y - ch * 0.12, cw * 0.16, ch * 0.12), 0.9);
        }
    });
}

}  // namespace art::ui
