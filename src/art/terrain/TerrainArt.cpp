#include "art/terrain/TerrainArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "art/Style.h"
#include "art/terrain/TerrainSilhouettes.h"
#include "platform/Assets.h"
#include "platform/Shape.h"

namespace art {

namespace terrain {

namespace {

using platform::Point;

constexpr double CAP_DEPTH = 11;

// Draws with the art toolkit straight into a context: a piece's drawing is one custom drawing
// that clips itself to the outline and to the art's box.
template <class Draw>
void paint(cairo_t* cr, Draw&& draw) {
    platform::Graphics g;
    draw(g);
    g.render(cr, {});
}

// The colour each surface is filled with before its light and shade.
std::uint32_t baseOf(Surface surface) {
    switch (surface) {
        case Surface::Ice: return pal::Ice;
        case Surface::Snow: return pal::SnowShade;
        default: return pal::Slate;
    }
}

void pathOf(cairo_t* cr, const std::vector<Point>& pts) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
        else cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

double shoelace(const std::vector<Point>& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// The outline in the winding whose outward normal of an edge (dx, dy) is (dy, -dx).
std::vector<Point> positive(std::vector<Point> p) {
    if (shoelace(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

// A small repeatable noise source per piece.
struct Noise {
    std::uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

void bodyFill(cairo_t* cr, const std::vector<Point>& p, Surface surface) {
    paint(cr, [&](Graphics& g) {
        g.noLine();
        // Rock keeps more of its own tone than the game's smaller shapes: ground has to stand
        // out from the pale hills behind it.
        const bool rock = surface == Surface::Rock;
        g.beginGradientFill(softShade(baseOf(surface), boundsOf(p), rock ? 0.25 : 0.45, rock ? 0.3 : 0.2));
        g.drawPolygon(p);
        g.endFill();
    });
}

// Texture inside the outline (the caller clips to it): layered strata in rock, long glints
// in ice, soft drifts in snow.
void texture(cairo_t* cr, Surface surface, double minX, double maxX, double minY, double maxY, Noise& n) {
    const std::uint32_t base = baseOf(surface);
    paint(cr, [&](Graphics& g) {
        if (surface == Surface::Rock) {
            for (double y = minY + 22 + n.next() * 12; y < maxY; y += 24 + n.next() * 14) {
                std::vector<Point> stratum;
                double x = minX - 10, yy = y;
                stratum.push_back({x, yy});
                while (x < maxX + 10) {
                    x += 18 + n.next() * 30;
                    yy += (n.next() - 0.5) * 10;
                    stratum.push_back({x, yy});
                }
                mark(g, stratum, DETAIL, INK, 0.16, Curve::Sharp);
            }
            const int pebbles = int((maxX - minX) * (maxY - minY) / 2600);
            g.noLine();
            for (int i = 0; i < pebbles; ++i) {
                const double x = minX + n.next() * (maxX - minX), y = minY + 18 + n.next() * (maxY - minY);
                const double r = 2 + n.next() * 4;
                g.beginFill(n.next() < 0.5 ? lighter(base, 0.3) : darker(base, 0.5), 0.22);
                g.drawEllipse(x - 1.6 * r, y - r, 3.2 * r, 2 * r);
                g.endFill();
            }
        } else if (surface == Surface::Ice) {
            for (double x = minX - (maxY - minY); x < maxX; x += 34 + n.next() * 40) {
                const double len = 20 + n.next() * 60, y = minY + 16 + n.next() * (maxY - minY);
                const Point a{x + (y - minY), y};
                mark(g, {a, {a.x + len * 0.6, y - len * 0.8}}, 2 + n.next() * 3, pal::Snow, 0.45, Curve::Sharp);
            }
            const int glints = 1 + int((maxX - minX) / 160);
            for (int i = 0; i < glints; ++i)
                sparkle(g, {minX + n.next() * (maxX - minX), minY + 24 + n.next() * (maxY - minY) * 0.5},
                        4 + n.next() * 4, pal::Snow, 0.8);
        } else {
            for (double y = minY + 30; y < maxY; y += 30 + n.next() * 20) {
                std::vector<Point> drift;
                for (double x = minX - 10; x < maxX + 30; x += 20) drift.push_back({x, y + ((int(x) / 20) % 2 ? 6 : -6)});
                mark(g, drift, 2, pal::SnowDeep, 0.35);
            }
        }
        // Deeper parts lie in shadow, which leans to blue-grey rather than black.
        g.noLine();
        g.beginGradientFill(platform::Gradient::linear(
            0, minY + (maxY - minY) * 0.45, 0, maxY, {{0, pal::SlateDark, 0}, {1, pal::SlateDark, 0.38}}));
        g.drawRect(minX, minY, maxX - minX, maxY - minY);
        g.endFill();
    });
}

bool facesUp(const Point& a, const Point& b) {
    double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    return l > 0 && -dx / l < -0.42;  // outward normal (dy, -dx) points up enough
}

// Snow lying on every run of upward-facing edges above `lowest`; the caller clips to the
// outline.
void snowCaps(cairo_t* cr, const std::vector<Point>& p, Noise& n, double lowest) {
    std::size_t m = p.size();
    std::size_t start = 0;
    // Start the walk just after an edge that does not face up, so runs are not cut.
    for (std::size_t i = 0; i < m; ++i)
        if (!facesUp(p[i], p[(i + 1) % m])) {
            start = (i + 1) % m;
            break;
        }
    std::vector<std::vector<Point>> runs;
    std::vector<Point> run;
    for (std::size_t k = 0; k < m; ++k) {
        const Point& a = p[(start + k) % m];
        const Point& b = p[(start + k + 1) % m];
        if (facesUp(a, b) && std::max(a.y, b.y) < lowest) {
            if (run.empty()) run.push_back(a);
            run.push_back(b);
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    if (!run.empty()) runs.push_back(run);
    for (auto& r : runs) {
        // Sample the run and hang a wavy lower edge below it.
        std::vector<Point> top, bottom;
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            double dx = r[i + 1].x - r[i].x, dy = r[i + 1].y - r[i].y;
            int steps = std::max(1, int(std::hypot(dx, dy) / 7));
            for (int s = 0; s < steps; ++s) top.push_back({r[i].x + dx * s / steps, r[i].y + dy * s / steps});
        }
        top.push_back(r.back());
        double phase = n.next() * 6;
        for (std::size_t i = 0; i < top.size(); ++i) {
            double t = CAP_DEPTH + 3 * std::sin(phase + i * 0.55) + 2 * std::sin(phase * 2 + i * 1.3);
            if (n.next() < 0.06) t += 6;  // an icicle-like drip
            bottom.push_back({top[i].x, top[i].y + t});
        }
        std::vector<Point> cap;
        cap.push_back({top[0].x - 3, top[0].y - 3});
        for (auto& q : top) cap.push_back({q.x, q.y - 3});
        cap.push_back({top.back().x + 3, top.back().y - 3});
        for (std::size_t i = bottom.size(); i-- > 0;) cap.push_back(bottom[i]);
        paint(cr, [&](Graphics& g) {
            g.lineStyle(DETAIL, pal::SnowShade, 0.9);
            g.beginFill(pal::Snow);
            g.drawPolygon(cap);
            g.endFill();
        });
    }
}

void drawOutline(cairo_t* cr, const Outline& o, Noise& n, double capsAbove) {
    std::vector<Point> p = positive(o.points);
    const Rectangle box = boundsOf(p);
    bodyFill(cr, p, o.surface);
    cairo_save(cr);
    pathOf(cr, p);
    cairo_clip(cr);
    texture(cr, o.surface, box.x, box.right(), box.y, box.bottom(), n);
    snowCaps(cr, p, n, capsAbove);
    cairo_restore(cr);
    paint(cr, [&](Graphics& g) {
        outline(g);
        g.drawPolygon(p);
    });
}

// The hollow of the basin, between its rims and above its floor: deep water fills it below
// the level that any strip's surface reaches.
constexpr double BASIN_WATER_FROM = 150;

void basinWater(cairo_t* cr) {
    pathOf(cr, basinHollow());
    cairo_save(cr);
    cairo_clip(cr);
    paint(cr, [](Graphics& g) {
        g.beginGradientFill(platform::Gradient::linear(0, BASIN_WATER_FROM, 0, BASIN_WATER_FROM + 35,
                                                       {{0, pal::WaterDeep, 0}, {1, pal::WaterDeep, 0.95}}));
        g.drawRect(0, BASIN_WATER_FROM, 700, 400);
        g.endFill();
    });
    cairo_restore(cr);
}

}  // namespace

const std::vector<platform::Point>& basinHollow() {
    static const std::vector<Point> hollow = {{125, 81}, {86, 162}, {252, 347}, {314, 306},
                                              {377, 331}, {560, 208}, {561, 67}};
    return hollow;
}

std::shared_ptr<platform::MovieClip> makeTerrainClip(const std::string& bodyName) {
    const Silhouette* s = findSilhouette(bodyName);
    if (!s) return nullptr;
    // The drawing starts at the origin, so that a bitmap of the art's size from the origin
    // holds all of it; collision-only parts and anything left of or above the origin are cut.
    double w = 1, h = 1;
    for (auto& o : s->outlines)
        if (o.drawn)
            for (auto& q : o.points) w = std::max(w, q.x), h = std::max(h, q.y);
    w = std::ceil(w + LINE);
    h = std::ceil(h + LINE);
    auto shape = std::make_shared<platform::Shape>();
    const Silhouette* sil = s;
    std::string name = bodyName;
    shape->graphics().drawCustom(
        [sil, name, w, h](cairo_t* cr) {
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_clip(cr);
            Noise n{seedOf(name)};
            bool basin = name == "Terrain37";
            if (basin) basinWater(cr);
            // No snow lies under the basin's water.
            for (auto& o : sil->outlines)
                if (o.drawn) drawOutline(cr, o, n, basin ? BASIN_WATER_FROM - 30 : 1e9);
            cairo_restore(cr);
        },
        {0, 0, w, h});
    auto clip = std::make_shared<platform::MovieClip>();
    clip->addChild(shape);
    return clip;
}

std::shared_ptr<platform::MovieClip> makeWaterClip() {
    auto clip = std::make_shared<platform::MovieClip>();
    constexpr double LEFT = 80, RIGHT = 483, SURFACE = 68, DEPTH = 100;
    std::vector<std::shared_ptr<platform::Shape>> frames;
    for (int f = 0; f < WATER_FRAMES; ++f) {
        auto shape = std::make_shared<platform::Shape>();
        double phase = 2 * std::numbers::pi * f / WATER_FRAMES;
        auto surface = [phase](double x) {
            return SURFACE + 2.2 * std::sin(x / 21 + phase) + 1.1 * std::sin(x / 8.5 - 2 * phase);
        };
        std::vector<Point> crest;
        for (double x = LEFT; x <= RIGHT; x += 3) crest.push_back({x, surface(x)});
        std::vector<Point> body = crest;
        body.push_back({RIGHT, SURFACE + DEPTH});
        body.push_back({LEFT, SURFACE + DEPTH});
        Graphics& g = shape->graphics();
        g.noLine();
        g.beginGradientFill(platform::Gradient::linear(0, SURFACE - 3, 0, SURFACE + DEPTH,
                                                       {{0, pal::WaterLight, 0.95},
                                                        {0.35, pal::WaterDeep, 0.95},
                                                        {0.7, pal::WaterDeep, 0.9},
                                                        {1, pal::WaterDeep, 0}}));
        g.drawPolygon(body);
        g.endFill();
        // Foam on the crests and slow glints below.
        mark(g, crest, 2, pal::Frost, 0.95, Curve::Sharp);
        for (int i = 0; i < 7; ++i) {
            const double x = LEFT + 30 + i * 57 + 14 * std::sin(phase + i);
            const double y = SURFACE + 9 + (i % 3) * 6;
            mark(g, {{x, y}, {x + 16 + 6 * std::cos(phase + i * 2), y}}, 1.5, pal::IceLight, 0.45, Curve::Sharp);
        }
        clip->addChild(shape);
        frames.push_back(shape);
    }
    // Each frame's picture is drawn once; the poser shows one of them.
    clip->setPoser([frames](platform::MovieClip&, int frame) {
        for (int i = 0; i < int(frames.size()); ++i) frames[i]->setAlpha(i == frame - 1 ? 1 : 0);
    });
    clip->setTotalFrames(WATER_FRAMES);
    return clip;
}

}  // namespace terrain

void registerTerrainArt() {
    auto& registry = platform::AssetRegistry::instance();
    for (auto& s : terrain::terrainSilhouettes()) {
        std::string body = s.name;
        std::string clip = body + "MC";
        registry.add(clip, [body] { return terrain::makeTerrainClip(body); });
    }
    registry.add("WaterAnim1MC", [] { return terrain::makeWaterClip(); });
}

}  // namespace art
