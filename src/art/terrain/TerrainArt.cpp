#include "art/terrain/TerrainArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "art/terrain/TerrainSilhouettes.h"
#include "platform/Assets.h"
#include "platform/Shape.h"

namespace art {

namespace terrain {

namespace {

using platform::Point;

// The game's winter palette, until the shared art toolkit's palette lands.
struct Rgb {
    double r, g, b;
};
constexpr Rgb hex(std::uint32_t c) { return {((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0}; }
constexpr Rgb OUTLINE = hex(0x27364a);
constexpr Rgb SNOW = hex(0xf6f9fd);
constexpr Rgb SNOW_SHADE = hex(0xc9d8e8);
constexpr Rgb ROCK_TOP = hex(0x7d8ca3), ROCK_BOTTOM = hex(0x4a5870);
constexpr Rgb ICE_TOP = hex(0xc8f0fa), ICE_BOTTOM = hex(0x5fb7d6);
constexpr Rgb SNOWBANK_TOP = hex(0xeef4fa), SNOWBANK_BOTTOM = hex(0xb7c9dd);
constexpr Rgb WATER_TOP = hex(0x3d8fc4), WATER_DEEP = hex(0x0f3d63);
constexpr double OUTLINE_WIDTH = 2.5;
constexpr double CAP_DEPTH = 11;

void setRgb(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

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

void bodyFill(cairo_t* cr, Surface surface, double top, double bottom) {
    Rgb a = ROCK_TOP, b = ROCK_BOTTOM;
    if (surface == Surface::Ice) a = ICE_TOP, b = ICE_BOTTOM;
    if (surface == Surface::Snow) a = SNOWBANK_TOP, b = SNOWBANK_BOTTOM;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Texture inside the outline (the caller clips to it): layered strata in rock, long glints
// in ice, soft drifts in snow.
void texture(cairo_t* cr, Surface surface, double minX, double maxX, double minY, double maxY, Noise& n) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (surface == Surface::Rock) {
        for (double y = minY + 22 + n.next() * 12; y < maxY; y += 24 + n.next() * 14) {
            cairo_new_path(cr);
            double x = minX - 10, yy = y;
            cairo_move_to(cr, x, yy);
            while (x < maxX + 10) {
                x += 18 + n.next() * 30;
                yy += (n.next() - 0.5) * 10;
                cairo_line_to(cr, x, yy);
            }
            setRgb(cr, OUTLINE, 0.16);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        int pebbles = int((maxX - minX) * (maxY - minY) / 2600);
        for (int i = 0; i < pebbles; ++i) {
            double x = minX + n.next() * (maxX - minX), y = minY + 18 + n.next() * (maxY - minY);
            double r = 2 + n.next() * 4;
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1.6, 1);
            cairo_arc(cr, 0, 0, r, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            setRgb(cr, n.next() < 0.5 ? ROCK_TOP : OUTLINE, 0.22);
            cairo_fill(cr);
        }
    } else if (surface == Surface::Ice) {
        for (double x = minX - (maxY - minY); x < maxX; x += 34 + n.next() * 40) {
            cairo_new_path(cr);
            double len = 20 + n.next() * 60, y = minY + 16 + n.next() * (maxY - minY);
            cairo_move_to(cr, x + (y - minY), y);
            cairo_line_to(cr, x + (y - minY) + len * 0.6, y - len * 0.8);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
            cairo_set_line_width(cr, 2 + n.next() * 3);
            cairo_stroke(cr);
        }
    } else {
        for (double y = minY + 30; y < maxY; y += 30 + n.next() * 20) {
            cairo_new_path(cr);
            cairo_move_to(cr, minX - 10, y);
            for (double x = minX; x < maxX + 20; x += 40)
                cairo_curve_to(cr, x + 10, y - 6, x + 30, y + 6, x + 40, y);
            setRgb(cr, SNOW_SHADE, 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    // Deeper parts lie in shadow.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, minY + (maxY - minY) * 0.45, 0, maxY);
    cairo_pattern_add_color_stop_rgba(g, 0, OUTLINE.r, OUTLINE.g, OUTLINE.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, OUTLINE.r, OUTLINE.g, OUTLINE.b, 0.38);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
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
        cairo_new_path(cr);
        cairo_move_to(cr, top[0].x - 3, top[0].y - 3);
        for (auto& q : top) cairo_line_to(cr, q.x, q.y - 3);
        cairo_line_to(cr, top.back().x + 3, top.back().y - 3);
        for (std::size_t i = bottom.size(); i-- > 0;) cairo_line_to(cr, bottom[i].x, bottom[i].y);
        cairo_close_path(cr);
        setRgb(cr, SNOW);
        cairo_fill_preserve(cr);
        setRgb(cr, SNOW_SHADE, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // A glint along the top.
        cairo_new_path(cr);
        for (std::size_t i = 0; i < top.size(); ++i) {
            if (i == 0) cairo_move_to(cr, top[i].x, top[i].y + 3);
            else cairo_line_to(cr, top[i].x, top[i].y + 3);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void drawOutline(cairo_t* cr, const Outline& o, Noise& n, double capsAbove) {
    std::vector<Point> p = positive(o.points);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (auto& q : p) {
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    pathOf(cr, p);
    bodyFill(cr, o.surface, minY, maxY);
    cairo_save(cr);
    cairo_clip(cr);
    texture(cr, o.surface, minX, maxX, minY, maxY, n);
    snowCaps(cr, p, n, capsAbove);
    cairo_restore(cr);
    pathOf(cr, p);
    setRgb(cr, OUTLINE);
    cairo_set_line_width(cr, OUTLINE_WIDTH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The hollow of the basin, between its rims and above its floor: deep water fills it below
// the level that any strip's surface reaches.
constexpr double BASIN_WATER_FROM = 150;

void basinWater(cairo_t* cr) {
    pathOf(cr, basinHollow());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, BASIN_WATER_FROM, 0, BASIN_WATER_FROM + 35);
    cairo_pattern_add_color_stop_rgba(g, 0, WATER_DEEP.r, WATER_DEEP.g, WATER_DEEP.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, WATER_DEEP.r, WATER_DEEP.g, WATER_DEEP.b, 0.95);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, BASIN_WATER_FROM, 700, 400);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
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
    w = std::ceil(w + OUTLINE_WIDTH);
    h = std::ceil(h + OUTLINE_WIDTH);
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
        shape->graphics().drawCustom(
            [phase](cairo_t* cr) {
                auto surface = [&](double x) {
                    return SURFACE + 2.2 * std::sin(x / 21 + phase) + 1.1 * std::sin(x / 8.5 - 2 * phase);
                };
                cairo_new_path(cr);
                cairo_move_to(cr, LEFT, surface(LEFT));
                for (double x = LEFT; x <= RIGHT; x += 3) cairo_line_to(cr, x, surface(x));
                cairo_line_to(cr, RIGHT, SURFACE + DEPTH);
                cairo_line_to(cr, LEFT, SURFACE + DEPTH);
                cairo_close_path(cr);
                cairo_pattern_t* g = cairo_pattern_create_linear(0, SURFACE - 3, 0, SURFACE + DEPTH);
                cairo_pattern_add_color_stop_rgba(g, 0, WATER_TOP.r, WATER_TOP.g, WATER_TOP.b, 0.95);
                cairo_pattern_add_color_stop_rgba(g, 0.35, WATER_DEEP.r, WATER_DEEP.g, WATER_DEEP.b, 0.95);
                cairo_pattern_add_color_stop_rgba(g, 0.7, WATER_DEEP.r, WATER_DEEP.g, WATER_DEEP.b, 0.9);
                cairo_pattern_add_color_stop_rgba(g, 1, WATER_DEEP.r, WATER_DEEP.g, WATER_DEEP.b, 0);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
                // Foam on the crests and slow glints below.
                cairo_new_path(cr);
                for (double x = LEFT; x <= RIGHT; x += 3) {
                    if (x == LEFT) cairo_move_to(cr, x, surface(x));
                    else cairo_line_to(cr, x, surface(x));
                }
                cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.95);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                for (int i = 0; i < 7; ++i) {
                    double x = LEFT + 30 + i * 57 + 14 * std::sin(phase + i);
                    double y = SURFACE + 9 + (i % 3) * 6;
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x + 16 + 6 * std::cos(phase + i * 2), y);
                    cairo_set_source_rgba(cr, 0.8, 0.93, 1, 0.45);
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke(cr);
                }
            },
            {LEFT, SURFACE - 6, RIGHT - LEFT, DEPTH + 6});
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
