/*
 * Draws the breakable blocks, whole, cracked and in pieces, from a few numbers per material and
 * shape. registerBlockArt builds one shared, read-only Kind per spec, and the factories it
 * registers pass that Kind to blockClip or partClip. Both of these draw the face through drawFace,
 * which restarts its dice from the Kind's seed, so a piece carries the same texture the block had
 * at that spot. Cracks are derived from the outlines of the pieces, so body, parts and seed have
 * to be known before cracksOf runs. Some helpers record into a Graphics and others trace paths on
 * the cairo context; paint joins the two.
 */
#include "art/blocks/BlockArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "art/Pose.h"
#include "art/Style.h"
#include "art/backgrounds/Scenery.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Shape.h"

namespace art {

namespace {

using platform::Gradient;
using platform::MovieClip;
using platform::MovieClipPtr;
using Outline = std::vector<Point>;

// Frame 1 is the whole block; frames 2 and 3 each show a crack layer of their own.
constexpr int DAMAGE_FRAMES = 3;
// At 17 across, the gem is taller than a board (14 or 16), and blockClip gives boards none.
constexpr double GEM_RADIUS = 8.5;

// --- the body each kind is drawn from, at size factor 1 about its origin ---

struct Body {
    // The shape decides which of the sizes below count; those that don't apply stay 0.
    BlockShape shape;
    double halfWidth = 0, halfHeight = 0;  // boards and squares
    double radius = 0;                      // circles

    // The sizes are half extents, so a wooden board is 280 by 16 and an ice or stone one 280 by
    // 14. A triangle leaves the switch with all sizes at 0, because corners() holds its points as
    // constants.
    static Body of(BlockMaterial m, BlockShape s) {
        switch (s) {
            case BlockShape::Board: return {s, 140, m == BlockMaterial::Wood ? 8.0 : 7.0};
            case BlockShape::Square: return {s, 30, 30};
            case BlockShape::Circle: return {s, 0, 0, 30};
            case BlockShape::Triangle: break;
        }
        return {s};
    }
    // Corners run in order round the body, so toEdge can pair each with the next. Not meant for
    // circles: their half extents are 0 and all four points would fall on the origin, which is why
    // callers test for Circle first.
    Outline corners() const {
        if (shape == BlockShape::Triangle) return {{0, -40}, {40, 18}, {-40, 18}};
        return {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    }
    Rectangle box() const {
        if (shape == BlockShape::Circle) return around(0, 0, radius, radius);
        return boundsOf(corners());
    }
    // How far a point lies from the body's edge, inside or out.
    double toEdge(Point p) const {
        if (shape == BlockShape::Circle) return std::abs(std::hypot(p.x, p.y) - radius);
        const Outline c = corners();
        // Take the nearest point on each side in turn. Clamping t to 0..1 keeps that point on the
        // side itself rather than on its endless line. In the square, (25, 0) gives 5 and the
        // centre gives 30.
        double best = 1e9;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Point a = c[i], b = c[(i + 1) % c.size()];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        return best;
    }
    // Where a gem sits: the middle of what is solid.
    Point gemAt() const { return shape == BlockShape::Triangle ? Point{0, -1} : Point{0, 0}; }
};

// A line along which the block will break, in the body's coordinates.
struct Crack {
    std::vector<Point> path;  // from the end that lies on the body's edge
    // False when neither end reaches the body's edge; such a crack stays hidden at the first
    // damage stage.
    bool fromEdge;
};

// Everything a kind's clips are drawn from, made once per kind.
struct Kind {
    BlockMaterial material;
    Body body;
    // Outlines of the pieces in the body's own coordinates; the index here is one less than the
    // number in the clip's name.
    std::vector<Outline> parts;
    std::vector<Crack> cracks;
    // Fixes grain, speckles, crack jags and branches, so each redraw of a kind looks the same.
    std::uint32_t seed;
};
using KindPtr = std::shared_ptr<const Kind>;

// The main tone of a material. The fresh break of a piece, the lit side of stone and wood cracks
// and the gem's socket are derived from it too, so a change here moves them together.
std::uint32_t baseOf(BlockMaterial m) {
    switch (m) {
        case BlockMaterial::Wood: return mix(pal::Cocoa, pal::Honey, 0.42);
        case BlockMaterial::Ice: return pal::Ice;
        case BlockMaterial::Stone: return mix(pal::Slate, pal::SlateLight, 0.35);
    }
    return pal::Slate;
}

// --- drawing with the toolkit straight into a context ---

template <class Draw>
void paint(cairo_t* cr, Draw&& draw) {
    // The drawing is recorded first and then rendered, so the clip and transform set on the
    // context when paint is called apply to all of it.
    Graphics g;
    draw(g);
    g.render(cr, {});
}

// Only leaves a closed path on the context; the caller clips or strokes it. Both of those calls
// use the path up, so it has to be traced again for the next one.
void tracePolygon(cairo_t* cr, const Outline& p) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i == 0) cairo_move_to(cr, p[i].x, p[i].y);
        else cairo_line_to(cr, p[i].x, p[i].y);
    }
    cairo_close_path(cr);
}

void traceBody(cairo_t* cr, const Body& b) {
    if (b.shape == BlockShape::Circle) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, b.radius, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    } else {
        tracePolygon(cr, b.corners());
    }
}

// Adds the body's shape under whatever fill and line the caller has set: drawFace uses it to fill,
// strokeBody and the ice rim to stroke.
void fillBody(Graphics& g, const Body& b) {
    if (b.shape == BlockShape::Circle) g.drawCircle(0, 0, b.radius);
    else g.drawPolygon(b.corners());
}

// Lines across the body at `degrees`, `gap` apart, wavy by `wobble`: grain, strata, glints.
std::vector<std::vector<Point>> hatch(const Rectangle& box, double gap, double wobble, scenery::Dice& dice) {
    std::vector<std::vector<Point>> lines;
    // The spacing is rolled anew for each line. With a gap of 3.2 on a wooden board (y from -8 to
    // 8), the first line starts between -6.72 and -5.12 and none starts at 7.04 or below.
    for (double y = box.y + gap * dice.range(0.4, 0.9); y < box.bottom() - gap * 0.3; y += gap * dice.range(0.75, 1.25)) {
        std::vector<Point> line;
        const double phase = dice.range(0, 6.3), lean = dice.range(-0.4, 0.4);
        // Lines overrun the box by 4 on the left and end near or past its right side; drawFace's
        // clip trims them. Points are 20 apart on a board, while the 60 wide square would get 4.3
        // and is held at 6.
        for (double x = box.x - 4; x <= box.right() + 4; x += std::max(6.0, box.width / 14))
            line.push_back({x, y + lean * (x - box.x) / std::max(box.width, 1.0) * gap +
                                   wobble * std::sin(phase + x / 11)});
        lines.push_back(std::move(line));
    }
    return lines;
}

void woodTexture(Graphics& g, const Kind& k, scenery::Dice& dice) {
    const Body& b = k.body;
    const Rectangle box = b.box();
    if (b.shape == BlockShape::Circle) {
        // The end of a log: bark round the rim, growth rings about the pith.
        g.lineStyle(5, mix(pal::CocoaDark, pal::Cocoa, 0.45));
        g.drawCircle(0, 0, b.radius - 2);
        g.noLine();
        const Point pith{1.5, -1.5};
        // Rings stop below 26. With 0.5 of wobble and the pith about 2.1 off centre, the widest
        // still stays within 28.7 of the middle, inside the radius of 30. The 16 points at 22.5
        // degrees make one full turn.
        for (double r = 4.5; r < 26; r += dice.range(3.6, 5)) {
            std::vector<Point> ring;
            for (int i = 0; i < 16; ++i) ring.push_back(polar(pith, r + dice.range(-0.5, 0.5), i * 22.5));
            g.lineStyle(DETAIL, pal::CocoaDark, 0.32);
            smoothClosed(g, ring);
            g.noLine();
        }
        blob(g, around(pith.x, pith.y, 1.8, 1.6), pal::CocoaDark, Finish::NoOutline);
        highlight(g, around(-11, -13, 9, 4), 0.22);
        return;
    }
    for (auto& line : hatch(box, b.shape == BlockShape::Board ? 3.2 : 5.5, 0.7, dice))
        mark(g, line, DETAIL * 0.8, pal::CocoaDark, 0.3);
    // Knots, with the grain's rings round them.
    const int knots = b.shape == BlockShape::Board ? 3 : 1;
    for (int i = 0; i < knots; ++i) {
        // On a board the knots fall around -100, -5 and 90. As the scatter is only 15 either way,
        // they can't run into each other.
        const double x = b.shape == BlockShape::Board ? -100 + i * 95 + dice.range(-15, 15) : dice.range(-12, 12);
        const double y = b.shape == BlockShape::Board ? dice.range(-2, 2) : dice.range(-4, 10);
        blob(g, around(x, y, 3.2, 1.7), pal::CocoaDark, Finish::NoOutline);
        g.lineStyle(DETAIL * 0.8, pal::CocoaDark, 0.35);
        g.drawEllipse(x - 6, y - 3, 12, 6);
        g.noLine();
    }
    // A bevel: light along the top, shade along the bottom.
    g.beginFill(pal::Cream, 0.32);
    // The strip follows the box, not the outline, so on a triangle the clip leaves only the tip
    // lit.
    g.drawRect(box.x, box.y, box.width, std::min(3.0, box.height * 0.2));
    g.endFill();
    g.beginFill(pal::CocoaDark, 0.22);
    g.drawRect(box.x, box.bottom() - std::min(3.0, box.height * 0.2), box.width, 3);
    g.endFill();
    if (b.shape == BlockShape::Board) {
        for (double x : {-133.0, 133.0}) blob(g, around(x, 0, 1.6, 1.6), pal::SlateDark, Finish::NoOutline);
    } else {
        // Crate-like: a frame inset from the edge, nailed at its corners.
        Outline inset;
        // The frame is the outline shrunk about the origin. The square's corners move from 30 to
        // 23.4; the triangle's frame is also lowered by 2, which puts its base at 16.04, just
        // above the edge at 18.
        for (auto& c : b.corners()) inset.push_back({c.x * 0.78, c.y * 0.78 + (b.shape == BlockShape::Triangle ? 2 : 0)});
        g.lineStyle(DETAIL, pal::CocoaDark, 0.35);
        g.drawPolygon(inset);
        g.noLine();
        for (auto& c : inset) blob(g, around(c.x * 0.92, c.y * 0.92, 1.4, 1.4), pal::SlateDark, Finish::NoOutline);
    }
}

void iceTexture(Graphics& g, const Kind& k, scenery::Dice& dice) {
    const Rectangle box = k.body.box();
    // Long glints across the block, and a frosty rim.
    const double span = box.width + box.height;
    // One glint per 45 units of width plus height, at least two: an ice board (280 + 14) gets 6, a
    // square (60 + 60) gets 2. Each slants to the right as it rises, so the row begins one box
    // height left of the box to reach the lower left corner as well.
    for (int i = 0; i < std::max(2, int(span / 45)); ++i) {
        const double x = box.x + (i + dice.range(0.1, 0.6)) * span / std::max(2, int(span / 45)) - box.height;
        const double w = dice.range(3, 7);
        mark(g, {{x, box.bottom() + 2}, {x + box.height * 0.7 + 4, box.y - 2}}, w, pal::Snow, dice.range(0.25, 0.45),
             Curve::Sharp);
    }
    for (int i = 0; i < int(box.width * box.height / 500) + 2; ++i) {
        const double r = dice.range(0.6, 1.4);
        g.lineStyle(0.6, pal::Snow, 0.6);
        g.beginFill(pal::Frost, 0.35);
        g.drawCircle(dice.range(box.x + 4, box.right() - 4), dice.range(box.y + 3, box.bottom() - 3), r);
        g.endFill();
        g.noLine();
    }
    // The line is centred on the edge and the clip removes its outer half, leaving 2 units of
    // frost inside.
    g.lineStyle(4, pal::Frost, 0.55);
    fillBody(g, k.body);
    g.noLine();
    sparkle(g, {box.x + box.width * 0.22, box.y + std::min(5.0, box.height * 0.3)}, std::min(6.0, box.height * 0.45),
            pal::Snow, 0.95);
    highlight(g, around(box.x + box.width * 0.3, box.y + box.height * 0.22, box.width * 0.12, box.height * 0.08), 0.45);
}

void stoneTexture(Graphics& g, const Kind& k, scenery::Dice& dice) {
    const Body& b = k.body;
    const Rectangle box = b.box();
    const std::uint32_t base = baseOf(k.material);
    if (b.shape == BlockShape::Board)
        for (auto& line : hatch(box, 4.6, 0.4, dice)) mark(g, line, DETAIL * 0.8, INK, 0.14, Curve::Sharp);
    g.noLine();
    // One speck per 28 square units of the box, so the density is equal for all shapes: 140 on a
    // board, 128 on a square. Specks that land outside a circle or triangle are clipped away.
    for (int i = 0; i < int(box.width * box.height / 28); ++i) {
        const double r = dice.range(0.5, 1.3);
        g.beginFill(dice.chance(0.5) ? lighter(base, 0.5) : darker(base, 0.45), dice.range(0.25, 0.5));
        g.drawEllipse(dice.range(box.x, box.right()) - r, dice.range(box.y, box.bottom()) - r * 0.7, 2 * r, 1.4 * r);
        g.endFill();
    }
    // A few pits, each with light on its lower lip.
    for (int i = 0; i < std::max(2, int(box.width / 40)); ++i) {
        const Point c{dice.range(box.x + 6, box.right() - 6), dice.range(box.y + 3, box.bottom() - 3)};
        const double r = b.shape == BlockShape::Board ? 1.6 : dice.range(1.8, 3);
        g.beginFill(pal::SlateDark, 0.35);
        g.drawEllipse(c.x - r * 1.3, c.y - r, r * 2.6, r * 2);
        g.endFill();
        mark(g, {{c.x - r, c.y + r * 0.8}, {c.x + r, c.y + r * 0.8}}, 0.8, lighter(base, 0.6), 0.6, Curve::Sharp);
    }
    // Worn edges: light above and to the left, shade below and to the right.
    g.lineStyle(5, pal::Snow, 0.16);
    g.moveTo(box.x, box.bottom());
    g.lineTo(box.x, box.y);
    g.lineTo(box.right(), box.y);
    g.lineStyle(5, pal::SlateDark, 0.2);
    g.moveTo(box.right(), box.y);
    g.lineTo(box.right(), box.bottom());
    g.lineTo(box.x, box.bottom());
    g.noLine();
    if (b.shape == BlockShape::Circle) highlight(g, around(-10, -14, 8, 4), 0.28);
}

// The block's face: fill and texture, clipped to the body. The caller sets any further clip.
void drawFace(cairo_t* cr, const Kind& k) {
    const Body& b = k.body;
    const std::uint32_t base = baseOf(k.material);
    // The base fill goes down before the clip is set, as it already has the body's shape. Ice uses
    // see-through colours, the other materials an opaque shade of their base tone.
    paint(cr, [&](Graphics& g) {
        g.noLine();
        if (k.material == BlockMaterial::Ice) {
            const Rectangle box = b.box();
            // See-through: the ice lets the world show through, most of all at its lit side.
            g.beginGradientFill(Gradient::linear(box.x, box.y, box.right(), box.bottom(),
                                                 {{0, pal::IceLight, 0.72}, {0.5, pal::Ice, 0.72}, {1, pal::IceDeep, 0.85}}));
        } else {
            g.beginGradientFill(softShade(base, b.box(), 0.35, 0.25));
        }
        fillBody(g, b);
        g.endFill();
    });
    // cairo_clip can only narrow the current clip, so a cut set by partClip stays in force, and
    // the restore brings back exactly the caller's clip.
    cairo_save(cr);
    traceBody(cr, b);
    cairo_clip(cr);
    // A fresh dice on each call is what makes block and pieces match. Any extra roll in a texture
    // function shifts all the rolls after it, and so changes the look of the kind.
    scenery::Dice dice(k.seed);
    paint(cr, [&](Graphics& g) {
        switch (k.material) {
            case BlockMaterial::Wood: woodTexture(g, k, dice); break;
            case BlockMaterial::Ice: iceTexture(g, k, dice); break;
            case BlockMaterial::Stone: stoneTexture(g, k, dice); break;
        }
    });
    cairo_restore(cr);
}

void strokeBody(cairo_t* cr, const Body& b) {
    paint(cr, [&](Graphics& g) {
        outline(g);
        fillBody(g, b);
    });
}

// --- cracks: along the inner edges of the part outlines, so a block cracks where it breaks ---

std::vector<Crack> cracksOf(const Body& body, const std::vector<Outline>& parts, std::uint32_t seed) {
    // Pieces of a circle have straight sides, whose middles lie inside the rim, hence the wider
    // limit. With both ends at radius 30, a side up to about 27 long stays within 3.2 of the rim
    // and counts as outer edge.
    const double onEdge = body.shape == BlockShape::Circle ? 3.2 : 2.6;
    std::vector<std::pair<Point, Point>> edges;
    auto near = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 3.5; };
    for (const Outline& p : parts)
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point a = p[i], b = p[(i + 1) % p.size()];
            // Five samples are needed because a cut right across the body has both ends on the
            // rim. From (-30, 0) to (30, 0) in the square the ends are 0 from the edge but the
            // middle is 30, so it is an inner edge.
            bool alongEdge = true;
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
                alongEdge = alongEdge && body.toEdge(lerp(a, b, t)) < onEdge;
            // Dropping sides shorter than 1 also keeps the division by len below away from zero.
            if (alongEdge || std::hypot(b.x - a.x, b.y - a.y) < 1) continue;
            // Neighbouring pieces meet along nearly the same line: one crack for both.
            const bool seen = std::any_of(edges.begin(), edges.end(), [&](auto& e) {
                return (near(e.first, a) && near(e.second, b)) || (near(e.first, b) && near(e.second, a));
            });
            if (!seen) edges.push_back({a, b});
        }
    // Mixing a constant into the seed gives the cracks rolls of their own, apart from the face
    // texture's.
    scenery::Dice dice(seed ^ 0x5bd1e995u);
    std::vector<Crack> cracks;
    for (auto [a, b] : edges) {
        // The path has to start at the rim, because partOf keeps the front of it. The ends are
        // swapped only if b alone is outside; with both or neither outside the order doesn't
        // matter.
        const bool aOut = body.toEdge(a) < 3.5, bOut = body.toEdge(b) < 3.5;
        if (bOut && !aOut) std::swap(a, b);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Point across{-(b.y - a.y) / len, (b.x - a.x) / len};
        Crack c{{}, aOut || bOut};
        // About one point per 4 units: a crack 30 long gets 7 steps and 8 points. The ends are
        // never jagged, so cracks that share a corner still meet there.
        const int steps = std::max(2, int(len / 4));
        for (int s = 0; s <= steps; ++s) {
            const double t = double(s) / steps, jag = (s == 0 || s == steps) ? 0 : dice.range(-1.1, 1.1);
            const Point q = lerp(a, b, t);
            c.path.push_back({q.x + across.x * jag, q.y + across.y * jag});
        }
        cracks.push_back(std::move(c));
    }
    return cracks;
}

// The first `share` of a path by length.
std::vector<Point> partOf(const std::vector<Point>& path, double share) {
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    // Needs a path with at least one point; those from cracksOf have three or more.
    std::vector<Point> out{path.front()};
    double left = total * share;
    for (std::size_t i = 1; i < path.size() && left > 0; ++i) {
        const double l = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // Whole segments are copied and the last is cut where the length runs out. For three
        // segments of 4 and a share of 0.5, 6 is to be spent: the first is kept whole and the
        // second cut at 2 / 4. A segment of length 0 takes the first branch and is never divided
        // by.
        out.push_back(l <= left ? path[i] : lerp(path[i - 1], path[i], left / l));
        left -= l;
    }
    return out;
}

// Draws the complete look of one damage stage, not an addition to the stage before. Stage 2 has
// the outer half of the cracks that start at the rim, in a thin line; stage 3 has all cracks at
// full length, thicker and with branches.
void drawCracks(cairo_t* cr, const Kind& k, int damage) {
    cairo_save(cr);
    traceBody(cr, k.body);
    cairo_clip(cr);
    const bool ice = k.material == BlockMaterial::Ice;
    const std::uint32_t dark = ice ? darker(pal::IceDeep, 0.35) : INK;
    const std::uint32_t lit = ice ? pal::Snow : lighter(baseOf(k.material), 0.55);
    const double weight = damage == 2 ? 1.3 : 1.8;
    scenery::Dice dice(k.seed ^ 0x27d4eb2du);
    paint(cr, [&](Graphics& g) {
        for (const Crack& c : k.cracks) {
            if (damage == 2 && !c.fromEdge) continue;
            const std::vector<Point> path = damage == 2 ? partOf(c.path, 0.5) : c.path;
            std::vector<Point> edge;
            // The light line lies 0.9 down and to the right and is drawn first, so the dark crack
            // covers part of it and seems cut into the surface.
            for (auto& q : path) edge.push_back({q.x + 0.9, q.y + 0.9});
            mark(g, edge, weight * 0.7, lit, 0.55, Curve::Sharp);
            mark(g, path, weight, dark, 0.85, Curve::Sharp);
            if (damage < 3) continue;
            // Hairline branches off the grown crack.
            for (std::size_t i = 1; i + 1 < path.size(); i += 3) {
                if (!dice.chance(0.55)) continue;
                const Point a = path[i], b = path[i + 1];
                const double heading = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
                const double turn = dice.chance(0.5) ? 40 : -40;
                const Point tip = polar(a, dice.range(3, 6), heading + turn);
                mark(g, {a, lerp(a, tip, 0.5), tip}, weight * 0.55, dark, 0.7, Curve::Sharp);
            }
        }
    });
    cairo_restore(cr);
}

// --- clips ---

std::shared_ptr<platform::Shape> customShape(const std::string& name, Rectangle bounds,
                                             std::function<void(cairo_t*)> draw) {
    auto s = std::make_shared<platform::Shape>();
    s->setName(name);
    s->graphics().drawCustom(std::move(draw), bounds);
    return s;
}

// Pushes all four sides out by `by`, which makes room for the half of an outline that lies outside
// the body. A 60 by 60 box at (-30, -30) grown by 2 becomes 64 by 64 at (-32, -32).
Rectangle grown(Rectangle r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

void drawSetGem(Graphics& g, Point c, std::uint32_t setting) {
    const double r = GEM_RADIUS;
    // Set into the block: a socket in the block's own tone, a golden bezel, then the stone.
    blob(g, around(c.x, c.y, r + 3, r + 2.4), darker(setting, 0.35), Finish::NoOutline);
    // The three layers shrink toward the stone: the socket is 11.5 by 10.9 in half size, the bezel
    // 10.1 by 9.7, and the gem has radius 8.5.
    blob(g, around(c.x, c.y, r + 1.6, r + 1.2), pal::Honey, Finish::Fine);
    drawGem(g, c, r);
}

// Stacks face, crack layers and gem in that order, so no crack runs over the gem.
MovieClipPtr blockClip(const KindPtr& k) {
    auto clip = posedClip(DAMAGE_FRAMES);
    const Rectangle bounds = grown(k->body.box(), LINE);
    clip->addChild(customShape("face", bounds, [k](cairo_t* cr) {
        drawFace(cr, *k);
        strokeBody(cr, k->body);
    }));
    std::vector<std::shared_ptr<platform::Shape>> looks;
    for (int damage = 2; damage <= DAMAGE_FRAMES; ++damage) {
        looks.push_back(customShape("cracks" + std::to_string(damage), bounds,
                                    [k, damage](cairo_t* cr) { drawCracks(cr, *k, damage); }));
        clip->addChild(looks.back());
    }
    if (k->body.shape != BlockShape::Board) {
        // The gem is a clip of its own with a fixed name, so it can be reached apart from the
        // face.
        auto gem = std::make_shared<MovieClip>();
        gem->setName("gemMC");
        addShape(*gem, "gem", [k](Graphics& g) { drawSetGem(g, k->body.gemAt(), baseOf(k->material)); });
        clip->addChild(gem);
    }
    // looks[0] belongs to frame 2 and looks[1] to frame 3, so frame 1 hides both. The poser holds
    // the shapes and not the clip, which would otherwise keep itself alive.
    clip->setPoser([looks](MovieClip&, int frame) {
        for (std::size_t i = 0; i < looks.size(); ++i) looks[i]->setAlpha(frame == int(i) + 2 ? 1 : 0);
    });
    return clip;
}

// A piece of the block: its face cut along the outline, outlined inside the cut.
MovieClipPtr partClip(const KindPtr& k, std::size_t part) {
    auto clip = std::make_shared<MovieClip>();
    const Outline& o = k->parts[part];
    // A part's outline may reach past the body; the intersection limits the bounds to what can be
    // seen.
    const Rectangle bounds = boundsOf(o).intersect(grown(k->body.box(), LINE));
    clip->addChild(customShape("piece", bounds, [k, part](cairo_t* cr) {
        const Outline& p = k->parts[part];
        // Two clips in a row leave only what lies in both the part and the body. The matching
        // restore also drops the line join, colour and width set below.
        cairo_save(cr);
        tracePolygon(cr, p);
        cairo_clip(cr);
        traceBody(cr, k->body);
        cairo_clip(cr);
        drawFace(cr, *k);
        // The fresh break is lighter than the weathered face; the ink goes on the inner half
        // of a line twice the weight, so nothing spills past the outline.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const std::uint32_t lit = lighter(baseOf(k->material), 0.5);
        cairo_set_source_rgba(cr, ((lit >> 16) & 255) / 255.0, ((lit >> 8) & 255) / 255.0, (lit & 255) / 255.0, 0.45);
        // Half of this line lies inside the cut, and the ink drawn next covers LINE of it, so 1.5
        // units of the light break remain visible.
        cairo_set_line_width(cr, 2 * LINE + 3);
        tracePolygon(cr, p);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, ((INK >> 16) & 255) / 255.0, ((INK >> 8) & 255) / 255.0, (INK & 255) / 255.0);
        cairo_set_line_width(cr, 2 * LINE);
        tracePolygon(cr, p);
        cairo_stroke(cr);
        // Where the part's outline runs outside the body, the strokes above miss the visible rim.
        // This one inks the rim, with the colour and width still set.
        traceBody(cr, k->body);
        cairo_stroke(cr);
        cairo_restore(cr);
    }));
    return clip;
}

// The seed depends on the name alone, so renaming a stem changes that kind's texture and cracks.
// The product wraps round as unsigned numbers do, and the cast gives the same result whether char
// is signed or not.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

}  // namespace

void drawGem(Graphics& g, Point c, double r) {
    Outline cut;
    // Six corners 60 degrees apart, starting at the top. The top and bottom ones (i = 0 and 3) lie
    // at full radius and the others at 0.92 of it: 8.5 and 7.82 for a set gem.
    for (int i = 0; i < 6; ++i) cut.push_back(polar(c, r * (i % 3 == 0 ? 1.0 : 0.92), i * 60 - 90));
    outline(g, DETAIL);
    g.beginGradientFill(softShade(pal::Ruby, boundsOf(cut), 0.5, 0.3));
    g.drawPolygon(cut);
    g.endFill();
    Outline table;
    // Uses the same angles as the outer cut, so table[i] and cut[i] face each other and the facet
    // lines below don't cross.
    for (int i = 0; i < 6; ++i) table.push_back(polar({c.x, c.y - r * 0.1}, r * 0.48, i * 60 - 90));
    g.lineStyle(0.8, pal::BerryDark, 0.7);
    g.beginFill(lighter(pal::Ruby, 0.3));
    g.drawPolygon(table);
    g.endFill();
    for (int i = 0; i < 6; ++i) mark(g, {table[i], cut[i]}, 0.8, pal::BerryDark, 0.6, Curve::Sharp);
    g.noLine();
    highlight(g, around(c.x - r * 0.35, c.y - r * 0.45, r * 0.28, r * 0.16), 0.9);
    sparkle(g, {c.x + r * 0.45, c.y - r * 0.55}, r * 0.55, pal::Snow, 0.95);
}

// The tables are indexed by the enum values, so their order must follow the enums, and a new
// material or shape needs an entry here. The stem is both the start of the clip names and the
// source of the seed.
std::string blockArtStem(BlockMaterial material, BlockShape shape) {
    static const char* const materials[] = {"Wood", "Ice", "Stone"};
    static const char* const shapes[] = {"Board", "Triangle", "Square", "Circle"};
    return std::string(materials[int(material)]) + shapes[int(shape)];
}

void registerBlockArt(const std::vector<BlockArtSpec>& specs) {
    auto& registry = platform::AssetRegistry::instance();
    for (const BlockArtSpec& spec : specs) {
        const std::string stem = blockArtStem(spec.material, spec.shape);
        auto kind = std::make_shared<Kind>();
        kind->material = spec.material;
        kind->body = Body::of(spec.material, spec.shape);
        // The outlines are copied, so the specs may go once this function returns, while the
        // factories still share the Kind.
        kind->parts = spec.parts;
        kind->seed = seedOf(stem);
        kind->cracks = cracksOf(kind->body, kind->parts, kind->seed);
        KindPtr k = kind;
        // Names look like WoodBoardMC for the block and WoodBoardPart1MC for its first piece:
        // pieces count from 1 in names but from 0 in partClip.
        registry.add(stem + "MC", [k] { return blockClip(k); });
        for (std::size_t i = 0; i < k->parts.size(); ++i)
            registry.add(stem + "Part" + std::to_string(i + 1) + "MC", [k, i] { return partClip(k, i); });
    }
}

}  // namespace art
