// The level map: six snowy islands in a cold sea, the vlork's footprints leading through the
// 25 levels, bridges where the trail crosses the water. And the small clips of a level
// selector: its looks, its number badge and its two marks.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/Pose.h"
#include "art/backgrounds/Scenery.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"

namespace art::screens {

namespace {

using namespace scenery;
using platform::Gradient;
using platform::MovieClip;

// Where each level stands on the map, level 1 first.
constexpr std::array<Point, 25> SPOTS{{
    {150, 512}, {235, 540}, {320, 505}, {405, 530},                 // the first island
    {560, 520}, {645, 548}, {730, 512}, {830, 478},                 // the second
    {845, 385}, {770, 345}, {690, 372}, {605, 336},                 // the third
    {455, 352}, {370, 318}, {285, 352}, {175, 332},                 // the fourth
    {150, 226}, {218, 170}, {300, 150}, {385, 178}, {462, 140},     // the fifth
    {578, 162}, {662, 124}, {748, 158}, {838, 118},                 // the sixth
}};

// The range includes both ends. The seed fixes the outline and the decoration, and its remainder
// by 6 also picks the landmark, so a new seed may change all three.
struct Island {
    int first, last;  // the levels on it, from 1
    std::uint32_t seed;
};
// The ranges follow one another without gaps from 1 to 25. Where one ends and the next begins
// there is water, and drawTrail repeats those breaks in its own two lists, so regrouping the
// levels means changing all three places.
constexpr Island ISLANDS[] = {{1, 4, 61}, {5, 8, 62}, {9, 12, 63}, {13, 16, 64}, {17, 21, 65}, {22, 25, 66}};

// Half the width and height of a level's plate. The trail also uses the width to keep footprints
// off the plates.
constexpr double SPOT_RX = 28, SPOT_RY = 12;

// A Catmull-Rom curve through the points, as many short pieces.
std::vector<Point> curveThrough(const std::vector<Point>& pts, int perSpan = 16) {
    // Each span between two neighbours gives perSpan points, and the end is added once, so 25
    // points at 24 per span give 577. Fewer than two points come back unchanged.
    std::vector<Point> out;
    if (pts.size() < 2) return pts;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // The curve needs a neighbour on either side of the span. At the ends there is none, so
        // the end point itself is used twice.
        Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(pts.size() - 1, i + 2)];
        for (int k = 0; k < perSpan; ++k) {
            double t = double(k) / perSpan, t2 = t * t, t3 = t2 * t;
            auto c = [&](double a, double b, double cc, double d) {
                // At t = 0 only the 2 * b term is left and the result is b, which is why the curve
                // passes through the level spots themselves.
                return 0.5 * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 + (-a + 3 * b - 3 * cc + d) * t3);
            };
            out.push_back({c(p0.x, p1.x, p2.x, p3.x), c(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // t stops short of 1 in each span, and the next span supplies its start; after the last span
    // nothing does, so the last point is added here.
    out.push_back(pts.back());
    return out;
}

// Builds a wobbly ellipse around the island's levels. It takes 14 values from the dice, and
// drawMapArt relies on the same seed giving the same outline and leaving the dice at the same
// place.
std::vector<Point> islandOutline(const Island& is, Dice& dice) {
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (int n = is.first; n <= is.last; ++n) {
        Point p = SPOTS[std::size_t(n - 1)];
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    Point c{(l + r) / 2, (t + b) / 2};
    // The margin keeps the plates away from the shore. For levels 1 to 4 the spots span 255 by 35,
    // so the radii become 127.5 + 48 = 175.5 and 17.5 + 40 = 57.5.
    double rx = (r - l) / 2 + 48, ry = (b - t) / 2 + 40;
    std::vector<Point> pts;
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        double a = 360.0 * i / n;
        double k = dice.range(0.9, 1.08);
        // A radius of 1 gives a bare direction, which the next line stretches by rx and ry
        // separately.
        Point p = polar(c, 1, a);
        pts.push_back({c.x + (p.x - c.x) * rx * k, c.y + (p.y - c.y) * ry * k});
    }
    return pts;
}

// Paints from the bottom up: the shallows, the ice cliff, then the snow. The cliff is the same
// outline moved 14 px down, so once the snow lies over it only a strip along the lower shore
// shows.
void drawIsland(Graphics& g, const std::vector<Point>& shape) {
    std::vector<Point> shallow, cliff;
    Rectangle box = boundsOf(shape);
    Point c{box.x + box.width / 2, box.y + box.height / 2};
    for (auto& p : shape) {
        shallow.push_back({c.x + (p.x - c.x) * 1.14, c.y + (p.y - c.y) * 1.18 + 8});
        cliff.push_back({p.x, p.y + 14});
    }
    blob(g, shallow, pal::Ice, Finish::NoOutline);
    g.noLine();
    g.beginFill(pal::IceLight, 0.45);
    smoothClosed(g, shallow);
    g.endFill();
    outline(g);
    g.beginGradientFill(Gradient::linear(0, box.y, 0, box.bottom() + 14, {{0, pal::Ice}, {1, pal::IceDeep}}));
    smoothClosed(g, cliff);
    g.endFill();
    outline(g);
    g.beginGradientFill(softShade(pal::Snow, box, 0.2, 0.3));
    smoothClosed(g, shape);
    g.endFill();
    // Soft hollows in the snow.
    g.noLine();
    g.beginFill(pal::SnowShade, 0.5);
    g.drawEllipse(c.x - box.width * 0.3, c.y + box.height * 0.1, box.width * 0.5, box.height * 0.22);
    g.endFill();
}

// Measures to the level spots, not to the curve between them. Height counts 1.4 times, so the kept
// area is a flat oval: a margin of 48 reaches 48 px sideways but only about 34 up or down.
bool nearTrail(Point p, double margin) {
    for (auto& s : SPOTS)
        if (std::hypot(p.x - s.x, (p.y - s.y) * 1.4) < margin) return true;
    return false;
}

// Expects the dice as islandOutline left them and the outline that came from them. Trees, rocks
// and bushes are collected first and then drawn, followed by the landmark.
void decorateIsland(Graphics& g, const Island& is, const std::vector<Point>& shape, Dice& dice) {
    Depth d{pal::Sky, 0, 1};
    Rectangle box = boundsOf(shape);
    std::vector<std::pair<Point, int>> things;  // position and kind, drawn back to front
    for (int i = 0; i < 40; ++i) {
        // Values in braces are evaluated left to right, so x is always taken from the dice before
        // y.
        Point p{dice.range(box.x + 20, box.right() - 20), dice.range(box.y + 10, box.bottom() - 16)};
        // Only inside the island and off the trail.
        Point c{box.x + box.width / 2, box.y + box.height / 2};
        double nx = (p.x - c.x) / (box.width / 2), ny = (p.y - c.y) / (box.height / 2);
        // The limit of 0.72 keeps things within about 85% of the half-width and half-height, away
        // from the uneven shore. A rejected point takes no kind from the dice, so changing either
        // limit shifts everything drawn from the dice afterwards.
        if (nx * nx + ny * ny > 0.72 || nearTrail(p, 48)) continue;
        things.push_back({p, dice.below(10)});
    }
    // Lower on the map counts as nearer, so sorting by y lets near things overlap far ones.
    std::sort(things.begin(), things.end(), [](auto& a, auto& b) { return a.first.y < b.first.y; });
    int placed = 0;
    for (auto& [p, kind] : things) {
        // At most ten are drawn. As the list is sorted, those left out are the ones lowest on the
        // map.
        if (placed++ > 9) break;
        if (kind < 6) pine(g, p, dice.range(30, 46), d);
        else if (kind < 8) rock(g, dice, p, dice.range(20, 30), dice.range(10, 14), d);
        else bush(g, p, dice.range(22, 30), d);
    }
    // Each island has a landmark of its own, where the trail leaves the most room.
    Point c{box.x + box.width * 0.5, box.y + box.height * 0.5};
    // The centre is the fallback in case none of the 60 tries falls inside the oval.
    Point best = c;
    // Below any possible gap, so the first point that is accepted always replaces the centre.
    double room = -1;
    for (int i = 0; i < 60; ++i) {
        Point p{dice.range(box.x + 30, box.right() - 30), dice.range(box.y + 24, box.bottom() - 10)};
        double nx = (p.x - c.x) / (box.width / 2), ny = (p.y - c.y) / (box.height / 2);
        if (nx * nx + ny * ny > 0.6) continue;
        double gap = 1e9;
        // The room of a point is its distance to the nearest spot of the whole map, not only of
        // this island. The point with the largest such distance wins.
        for (auto& s2 : SPOTS) gap = std::min(gap, std::hypot(p.x - s2.x, (p.y - s2.y) * 1.5));
        if (gap > room) room = gap, best = p;
    }
    // The seeds 61 to 66 leave 1, 2, 3, 4, 5 and 0, so each island gets a case of its own and the
    // last one takes the default.
    switch (is.seed % 6) {
        case 1: igloo(g, best, 46, d); break;
        case 2: iceSpire(g, best, 16, 58, d, 0.05); break;
        case 3: crag(g, dice, best, 40, 48, d); break;
        case 4: igloo(g, best, 44, d); break;
        case 5:
            // A stand of old pines.
            pine(g, {best.x - 16, best.y - 4}, 58, d);
            pine(g, {best.x + 14, best.y - 2}, 66, d);
            // This pine stands lowest and is drawn last, in front of the other two.
            pine(g, {best.x, best.y + 8}, 50, d);
            break;
        default: iceSpire(g, best, 15, 52, d, -0.08); break;
    }
}

void drawSea(Graphics& g) {
    // The sea has its own fixed seed, so changes to the islands leave its ripples and floes as
    // they are.
    Dice dice(71);
    g.noLine();
    g.beginGradientFill(Gradient::radial(MAP_W / 2, MAP_H / 2, MAP_W * 0.75,
                                         {{0, pal::WaterLight}, {0.55, pal::Water}, {1, pal::WaterDeep}}));
    g.drawRect(0, 0, MAP_W, MAP_H);
    g.endFill();
    // Ripples and small floes on the open water.
    for (int i = 0; i < 90; ++i) {
        Point p{dice.range(10, MAP_W - 10), dice.range(10, MAP_H - 10)};
        double w = dice.range(10, 26);
        mark(g, {{p.x - w / 2, p.y}, {p.x, p.y - 2.5}, {p.x + w / 2, p.y}}, 1.6, pal::IceLight, 0.35);
    }
    Depth d{pal::Water, 0.15, 0.8};
    for (int i = 0; i < 24; ++i) {
        Point p{dice.range(20, MAP_W - 20), dice.range(30, MAP_H - 20)};
        // A floe too close to a level is dropped, not moved, so 24 is the upper limit and not the
        // count.
        if (nearTrail(p, 70)) continue;
        iceFloe(g, dice, p, dice.range(24, 50), dice.range(8, 14), d);
    }
}

// A plank bridge from a to b.
void drawBridge(Graphics& g, Point a, Point b) {
    // The ends must lie at least 11 px apart: below that planks is 0, and the loop divides by it.
    double len = std::hypot(b.x - a.x, b.y - a.y);
    Point u{(b.x - a.x) / len, (b.y - a.y) / len}, n{-u.y, u.x};
    const double half = 11;
    int planks = int(len / 11);
    for (int i = 0; i <= planks; ++i) {
        Point c = lerp(a, b, double(i) / planks);
        // Half a sine wave: no sag at the ends, 5 px in the middle. The ropes below use the same
        // curve so that they hang along with the planks.
        double sag = std::sin(double(i) / planks * 3.14159) * 5;
        Point p1{c.x + n.x * half, c.y + n.y * half + sag}, p2{c.x - n.x * half, c.y - n.y * half + sag};
        // A wider dark stroke under the coloured one leaves an outline of LINE on each side.
        mark(g, {p1, p2}, 6 + 2 * LINE, INK, 1, Curve::Sharp);
        mark(g, {p1, p2}, 6, i % 2 ? pal::Cocoa : mix(pal::Cocoa, pal::Honey, 0.3), 1, Curve::Sharp);
    }
    for (double side : {1.0, -1.0}) {
        std::vector<Point> rope;
        for (int i = 0; i <= 12; ++i) {
            Point c = lerp(a, b, i / 12.0);
            rope.push_back({c.x + n.x * half * side, c.y + n.y * half * side + std::sin(i / 12.0 * 3.14159) * 5 - 4});
        }
        mark(g, rope, 2.2, pal::CocoaDark);
    }
}

// The vlork's footprints along the trail on land; bridges where it crosses water.
void drawTrail(Graphics& g) {
    std::vector<Point> spots(SPOTS.begin(), SPOTS.end());
    // The 24 pieces per span are also what the span number below is divided by; the two must stay
    // equal or the water stretches shift.
    auto path = curveThrough(spots, 24);
    // travelled is the length of the trail up to the current piece and next the distance at which
    // the next print falls, so prints stay 15 px apart however long the pieces are.
    double step = 15, travelled = 0, next = SPOT_RX;
    bool left = true;
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1], b = path[i];
        double seg = std::hypot(b.x - a.x, b.y - a.y);
        // With travelled 25, next 28 and a piece 10 long, the print falls 0.3 of the way along and
        // next becomes 43. On entering a piece next is already beyond travelled, so a piece of
        // length zero skips the loop and is never divided by.
        while (next <= travelled + seg) {
            Point p = lerp(a, b, (next - travelled) / seg);
            // Moved on before the checks below, because their continue would otherwise repeat the
            // same print forever.
            next += step;
            if (nearTrail(p, SPOT_RX + 4)) continue;
            // Which stretch of the trail: prints on land, planks over water.
            std::size_t span = std::min<std::size_t>(23, (i - 1) / 24);
            // Spans count from 0, so span 3 joins levels 4 and 5. These are the five gaps between
            // islands that get a bridge further down.
            bool water = span == 3 || span == 7 || span == 11 || span == 15 || span == 20;
            if (water) continue;
            Point n{-(b.y - a.y) / seg, (b.x - a.x) / seg};
            double side = left ? 3.2 : -3.2;
            // Switched only when a print is really drawn, so left and right still alternate after
            // a gap.
            left = !left;
            g.noLine();
            g.beginFill(pal::SlateLight, 0.7);
            double ang = std::atan2(b.y - a.y, b.x - a.x);
            Point c{p.x + n.x * side, p.y + n.y * side};
            // A print is a small oval along the way.
            std::vector<Point> oval;
            // The oval is a polygon of 12 points so that it can be turned by ang: 4.6 px to each
            // end along the trail and 2.8 across it.
            for (int k = 0; k < 12; ++k) {
                double t = k * 3.14159 * 2 / 12;
                double x = std::cos(t) * 4.6, y = std::sin(t) * 2.8;
                oval.push_back({c.x + x * std::cos(ang) - y * std::sin(ang), c.y + x * std::sin(ang) + y * std::cos(ang)});
            }
            g.drawPolygon(oval);
            g.endFill();
        }
        travelled += seg;
    }
    // The last level of each island but the final one; the bridge leads to the level after it.
    for (int from : {4, 8, 12, 16, 21}) {
        Point a = SPOTS[std::size_t(from - 1)], b = SPOTS[std::size_t(from)];
        Point u{b.x - a.x, b.y - a.y};
        double len = std::hypot(u.x, u.y);
        u = {u.x / len, u.y / len};
        // Both ends are pulled in from the spots, more sideways than up and down. Levels 8 and 9
        // are the closest pair, about 94 px apart, and their bridge is left with about 14 px, so
        // there is little room to raise the 40 before drawBridge has too short a span.
        drawBridge(g, {a.x + u.x * 46, a.y + u.y * 40}, {b.x - u.x * 46, b.y - u.y * 40});
    }
}

// The islands are gone through twice so that trees and landmarks come after the trail and can
// stand in front of footprints and bridges.
void drawMapArt(Graphics& g) {
    drawSea(g);
    for (auto& is : ISLANDS) {
        Dice dice(is.seed);
        drawIsland(g, islandOutline(is, dice));
    }
    drawTrail(g);
    for (auto& is : ISLANDS) {
        Dice dice(is.seed);
        // Starting again from the same seed repeats the first pass's outline and moves the dice
        // past it, ready for decorateIsland.
        auto shape = islandOutline(is, dice);
        decorateIsland(g, is, shape, dice);
    }
    // A frosty vignette at the edges of the sea.
    g.noLine();
    g.beginGradientFill(Gradient::radial(MAP_W / 2, MAP_H / 2, MAP_W * 0.62,
                                         {{0.7, pal::Frost, 0}, {1, pal::Frost, 0.35}}));
    g.drawRect(0, 0, MAP_W, MAP_H);
    g.endFill();
}

// --- the look of one level on the map: playable, locked, completed ---

void drawPlate(Graphics& g, std::uint32_t rim, std::uint32_t top) {
    // Drawn around the level's spot as origin. The rim reaches down to y 30 and the top only to
    // 20, which leaves a visible edge of 10 px.
    groundShadow(g, {0, 12}, SPOT_RX * 2.4, SPOT_RY * 2.2, 0.3);
    outline(g);
    g.beginGradientFill(Gradient::linear(0, 0, 0, 20, {{0, rim}, {1, darker(rim, 0.3)}}));
    g.drawEllipse(-SPOT_RX, 0, SPOT_RX * 2, SPOT_RY * 2 + 6);
    g.endFill();
    blob(g, ellipse(-SPOT_RX, -4, SPOT_RX * 2, SPOT_RY * 2), top);
}

void drawFlag(Graphics& g, std::uint32_t cloth, bool star) {
    limb(g, {-20, 6}, {-20, -38}, 4, pal::Cocoa);
    std::vector<Point> flag{{-21, -38}, {-44, -33}, {-38, -28.5}, {-44, -24}, {-21, -24}};
    outline(g);
    shadedFill(g, cloth, boundsOf(flag));
    g.drawPolygon(flag);
    g.endFill();
    // The parameter star hides the function of that name, hence the full qualification.
    if (star) ::art::star(g, {-29, -31}, 4.5, 2, 5, pal::Cream, -90, Finish::NoOutline);
    blob(g, around(-20, -39, 3, 3), pal::Honey);
}

// The state is the frame number: 1 playable, 2 locked, anything else completed. levelLook names
// the shapes in the same order.
std::shared_ptr<platform::Shape> lookFrame(int state) {
    auto s = std::make_shared<platform::Shape>();
    Graphics& g = s->graphics();
    switch (state) {
        case 1:
            drawPlate(g, pal::Honey, pal::SnowLight);
            drawFlag(g, pal::Ember, false);
            break;
        case 2: {
            // A fixed seed gives the locked levels the same icicles.
            Dice dice(9);
            drawPlate(g, pal::SlateLight, pal::SnowShade);
            limb(g, {-20, 6}, {-20, -30}, 4, pal::SlateLight);
            // Frost has crept over a locked level.
            g.noLine();
            g.beginFill(pal::IceLight, 0.5);
            g.drawEllipse(-SPOT_RX * 0.8, -2, SPOT_RX * 1.6, SPOT_RY * 1.6);
            g.endFill();
            icicles(g, dice, {-SPOT_RX + 6, SPOT_RY * 2 + 2}, {SPOT_RX - 6, SPOT_RY * 2 + 2}, 8, Depth{});
            break;
        }
        default:
            drawPlate(g, pal::Pine, pal::SnowLight);
            drawFlag(g, pal::Honey, true);
            break;
    }
    return s;
}

// n must be from 1 to 25, as it indexes SPOTS without a check.
platform::MovieClipPtr levelLook(int n) {
    auto clip = posedClip(3);
    clip->setName("level" + std::to_string(n));
    std::array<std::shared_ptr<platform::Shape>, 3> looks;
    for (int i = 0; i < 3; ++i) {
        looks[std::size_t(i)] = lookFrame(i + 1);
        looks[std::size_t(i)]->setName(i == 0 ? "playable" : i == 1 ? "locked" : "completed");
        clip->addChild(looks[std::size_t(i)]);
    }
    // One look per frame; the others are moved aside by alpha, not hidden.
    clip->setPoser([looks](MovieClip&, int f) {
        for (int i = 0; i < 3; ++i) looks[std::size_t(i)]->setAlpha(i + 1 == f ? 1 : 0);
    });
    clip->gotoAndStop(1);
    Point p = SPOTS[std::size_t(n - 1)];
    clip->setPosition(p.x, p.y);
    return clip;
}

}  // namespace

platform::MovieClipPtr levelMap() {
    auto clip = std::make_shared<MovieClip>();
    auto art = std::make_shared<platform::Shape>();
    art->setName("mapArt");
    drawMapArt(art->graphics());
    // Exactly the map's size: the game scales the map by the screen's height over its own.
    art->setScrollRect(Rectangle{0, 0, MAP_W, MAP_H});
    clip->addChild(art);
    auto levels = std::make_shared<platform::Sprite>();
    levels->setName("levelsCont");
    // The levels are added in order, so child n - 1 of this container is level n.
    for (int n = 1; n <= 25; ++n) levels->addChild(levelLook(n));
    clip->addChild(levels);
    return clip;
}

// --- the selector's badge and marks ---

constexpr double BADGE_R = 15;

platform::MovieClipPtr levelNumBadge() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "bgCircleMC", [](Graphics& g) {
        blob(g, around(0, 0, BADGE_R, BADGE_R), pal::Cream);
        g.lineStyle(2, pal::Honey);
        g.drawCircle(0, 0, BADGE_R - 3.5);
        g.noLine();
    });
    auto selected = addShape(*clip, "bgCircleSelectedMC", [](Graphics& g) {
        glow(g, {0, 0}, BADGE_R * 2, pal::HoneyLight, 0.8);
        // One pixel larger than the plain circle, so it covers that one completely and showing it
        // is enough to mark the choice.
        blob(g, around(0, 0, BADGE_R + 1, BADGE_R + 1), pal::Honey);
        g.lineStyle(2, pal::Snow, 0.8);
        g.drawCircle(0, 0, BADGE_R - 3);
        g.noLine();
    });
    // A badge shows its plain circle until its level is chosen.
    selected->setVisible(false);
    auto num = std::make_shared<MovieClip>();
    num->setName("levelNumMC");
    num->addChild(ui::textField("levelNumTF", "1", 15, INK, true, platform::TextAlign::Center,
                                {-BADGE_R - 4, -11, 2 * BADGE_R + 8, 22}));
    clip->addChild(num);
    return clip;
}

platform::MovieClipPtr levelDisabledMark() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "lock", [](Graphics& g) { ui::iconLock(g, 15); });
    // The lock is the clip's only child, so index 0 is the shape just added.
    clip->getChildAt(0)->setPosition(6, -6);
    return clip;
}

platform::MovieClipPtr levelCompletedMark() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "star", [](Graphics& g) {
        glow(g, {0, 0}, 16, pal::HoneyLight, 0.8);
        ui::iconStar(g, 17);
    });
    clip->getChildAt(0)->setPosition(6, -6);
    return clip;
}

}  // namespace art::screens
