// vlork-level-sheet N FILE [--scale S] [--crop X Y W H]
// Draws level N as the game builds it (terrain bitmap, water clips) and marks over it every
// fixture, the checkpoint sensors, the hero's start shapes, the critter spawn bodies, the
// terrain bitmap's edge and the fall-off line y 1600.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/terrain/TerrainArt.h"
#include "game/pe/PhysicsData.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "terrain/TerrainLevels.h"

namespace {

using namespace terrain_test;

void box(cairo_t* cr, double cx, double cy, double hw, double hh) { cairo_rectangle(cr, cx - hw, cy - hh, 2 * hw, 2 * hh); }

void stroke(cairo_t* cr, double r, double g, double b, double a, double w) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size = 13) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.2, 1);
    cairo_fill(cr);
}

// The bodies of a critter kind around its spawn point, as circles and boxes.
void critter(cairo_t* cr, const Spawn& s) {
    double k = s.scale, m = s.mirrored ? -1 : 1;
    auto circle = [&](double x, double y, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    };
    cairo_new_path(cr);
    switch (s.kind) {
    case BEAR: circle(s.x, s.y, 48 * k); break;
    case POLAR_BEAR: circle(s.x, s.y, 45 * k); break;
    case FISH: circle(s.x, s.y, 28 * k); break;
    case PENGUIN:
        box(cr, s.x + m * 34 * k, s.y, 8 * k, 16 * k);
        circle(s.x + m * 10 * k, s.y, 18 * k);
        break;
    case RAM:
        box(cr, s.x, s.y, 35 * k, 26 * k);
        circle(s.x - m * 16 * k, s.y + 32 * k, 18 * k);
        circle(s.x + m * 30 * k, s.y + 32 * k, 18 * k);
        box(cr, s.x - m * 20 * k, s.y - 10 * k, 24 * k, 17 * k);
        break;
    case BEAVER:
        cairo_move_to(cr, s.x - m * 42, s.y - 5);
        cairo_line_to(cr, s.x - m * 2, s.y - 22);
        cairo_line_to(cr, s.x - m * 2, s.y + 22);
        cairo_line_to(cr, s.x - m * 42, s.y + 5);
        cairo_close_path(cr);
        break;
    default: break;
    }
    cairo_set_source_rgba(cr, 0.95, 0.45, 0.1, 0.35);
    cairo_fill_preserve(cr);
    stroke(cr, 0.8, 0.25, 0, 1, 1.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vlork-level-sheet N FILE [--scale S] [--crop X Y W H]\n");
        return 2;
    }
    int number = std::atoi(argv[1]);
    if (number < 1 || number > int(levelLayouts().size())) {
        std::fprintf(stderr, "vlork-level-sheet: no level %s\n", argv[1]);
        return 2;
    }
    std::string file = argv[2];
    double scale = 0.5;
    bool crop = false;
    double cx = 0, cy = 0, cw = 0, ch = 0;
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) scale = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--crop") && i + 4 < argc) {
            crop = true;
            cx = std::atof(argv[++i]), cy = std::atof(argv[++i]), cw = std::atof(argv[++i]), ch = std::atof(argv[++i]);
        }
    }
    const LevelLayout& level = levelLayout(number);
    art::registerTerrainArt();
    vlork::PhysicsData table;
    b2World world(b2Vec2(0, 10));

    // The area shown: the terrain bitmap, every piece's outline and the fall-off line.
    double minX = std::min(0.0, level.startX - 100), minY = -250, maxX = level.width, maxY = 1650;
    std::vector<b2Body*> bodies;
    for (auto& p : level.terrain) {
        b2Body* b = table.createBody(bodyNameOf(p.id), &world, b2_staticBody);
        if (!b) continue;
        b->SetTransform(b2Vec2(float(p.x / 30), float(p.y / 30)), 0);
        bodies.push_back(b);
        b2AABB box;
        box.lowerBound.Set(1e9f, 1e9f), box.upperBound.Set(-1e9f, -1e9f);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
        minX = std::min(minX, box.lowerBound.x * 30.0 - 20), maxX = std::max(maxX, box.upperBound.x * 30.0 + 20);
        minY = std::min(minY, box.lowerBound.y * 30.0 - 20), maxY = std::max(maxY, box.upperBound.y * 30.0 + 20);
    }
    for (auto& s : level.spawns) {
        minX = std::min(minX, s.x - 80), maxX = std::max(maxX, s.x + 80);
        minY = std::min(minY, s.y - 80);
    }
    if (crop) minX = cx, minY = cy, maxX = cx + cw, maxY = cy + ch;

    int W = int(std::ceil((maxX - minX) * scale)), H = int(std::ceil((maxY - minY) * scale));
    platform::BitmapData sheet(W, H, false, 0xffdde8f0);
    cairo_t* cr = cairo_create(sheet.surface());
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -minX, -minY);

    // Grid every 100 px.
    for (double x = std::floor(minX / 100) * 100; x <= maxX; x += 100) {
        cairo_move_to(cr, x, minY), cairo_line_to(cr, x, maxY);
        stroke(cr, 0.5, 0.6, 0.7, std::fmod(x, 500) == 0 ? 0.5 : 0.2, 1);
    }
    for (double y = std::floor(minY / 100) * 100; y <= maxY; y += 100) {
        cairo_move_to(cr, minX, y), cairo_line_to(cr, maxX, y);
        stroke(cr, 0.5, 0.6, 0.7, std::fmod(y, 500) == 0 ? 0.5 : 0.2, 1);
    }
    cairo_surface_flush(sheet.surface());

    // Water clips under the terrain bitmap, as in the game.
    for (auto& p : level.terrain) {
        if (p.id != 2001) continue;
        auto clip = platform::createAsset("WaterAnim1MC");
        if (clip)
            sheet.draw(*clip, platform::Matrix::scaling(scale, scale) *
                                  platform::Matrix::translation(p.x - minX, p.y - minY));
    }
    platform::BitmapData terrainBitmap(int(level.width), int(level.height), true, 0);
    for (auto& p : level.terrain) {
        if (p.id == 2001) continue;
        std::string name = bodyNameOf(p.id);
        auto clip = platform::createAsset(name + "MC");
        if (clip) terrainBitmap.draw(*clip, platform::Matrix::translation(p.x, p.y));
    }
    sheet.draw(terrainBitmap, platform::Matrix::scaling(scale, scale) * platform::Matrix::translation(-minX, -minY));
    cairo_surface_mark_dirty(sheet.surface());

    // Fixtures.
    for (b2Body* b : bodies)
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
            cairo_new_path(cr);
            for (int i = 0; i < poly->m_count; ++i) {
                b2Vec2 v = b->GetWorldPoint(poly->m_vertices[i]);
                if (i == 0) cairo_move_to(cr, v.x * 30, v.y * 30);
                else cairo_line_to(cr, v.x * 30, v.y * 30);
            }
            cairo_close_path(cr);
            if (f->IsSensor()) stroke(cr, 0, 0.3, 1, 0.9, 1.5);
            else stroke(cr, 0.9, 0.1, 0.5, 0.75, 1);
        }

    // The terrain bitmap's edge and the fall-off line.
    cairo_rectangle(cr, 0, 0, level.width, level.height);
    stroke(cr, 0.1, 0.2, 0.4, 0.8, 2);
    cairo_move_to(cr, minX, 1600), cairo_line_to(cr, maxX, 1600);
    stroke(cr, 0.9, 0, 0, 1, 3);
    label(cr, minX + 10, 1590, "y 1600");

    // Checkpoints.
    for (auto& c : level.checkpoints) {
        double r = 0.2, g = 0.7, b = 0.2;
        std::string name;
        cairo_new_path(cr);
        switch (c.kind) {
        case CP_WIN: box(cr, c.x, c.y, 40, 40), name = "win", r = 0.9, g = 0.7, b = 0; break;
        case CP_DEFENSE: box(cr, c.x, c.y, 40, 50), name = "defence", r = 0.8, g = 0, b = 0; break;
        case CP_TRIGGER: box(cr, c.x, c.y, 15, 200), name = "trigger", r = 0.5, g = 0.5, b = 0.5; break;
        case CP_PATH_BUILD: box(cr, c.x, c.y, 40, 40), name = "build", r = 0, g = 0.6, b = 0.3; break;
        default: cairo_arc(cr, c.x, c.y, 35, 0, 2 * M_PI), name = c.kind == CP_INFO ? "info" : "special"; break;
        }
        cairo_set_source_rgba(cr, r, g, b, 0.15);
        cairo_fill_preserve(cr);
        stroke(cr, r, g, b, 1, 2);
        label(cr, c.x - 18, c.y - (c.kind == CP_TRIGGER ? 205 : 45), name, 12);
    }

    // The hero's three bodies at its start.
    double sx = std::trunc(level.startX), sy = std::trunc(level.startY);
    cairo_new_path(cr);
    box(cr, sx, sy - 10, 14, 30);
    cairo_new_sub_path(cr);
    cairo_arc(cr, sx, sy + 12, 16, 0, 2 * M_PI);
    box(cr, sx, sy + 30, 17, 1);
    cairo_set_source_rgba(cr, 0.1, 0.4, 1, 0.4);
    cairo_fill_preserve(cr);
    stroke(cr, 0, 0.2, 0.8, 1, 1.5);
    label(cr, sx - 16, sy - 48, "start");

    for (auto& s : level.spawns) critter(cr, s);

    label(cr, minX + 10, minY + 24, "level " + std::to_string(number), 20);
    cairo_destroy(cr);
    sheet.markChanged();
    if (!sheet.writePng(file)) {
        std::fprintf(stderr, "vlork-level-sheet: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
