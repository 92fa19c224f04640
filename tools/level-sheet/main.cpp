// vlork-level-sheet N FILE [--scale S] [--crop X Y W H]
// Starts level N in the game, headless, and draws what its start built: the actors' art (hero,
// checkpoints, water) under the terrain picture, as in the game, and over them every terrain
// and water fixture, the checkpoint sensors, the hero's bodies, the bodies of the critters
// that the level's scripts spawn, the terrain picture's edge and the fall-off line y 1600.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "game/VlorkApplication.h"
#include "game/VlorkMain.h"
#include "game/actor/VlorkActor.h"
#include "game/actor/checkpoint/CheckPoint.h"
#include "game/manager/LevelManager.h"
#include "platform/Application.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "terrain/LevelScriptData.h"

namespace {

using vlork::CheckPoint;

// Components run from 0 to 1, as cairo takes them. Opacity is not part of the colour; the drawing
// helpers take it separately.
struct Colour {
    double r, g, b;
};

// Uses up the current path, since cairo_stroke clears it. The width is in user units, so on a
// sheet at scale 0.5 a width of 2 comes out one pixel wide.
void stroke(cairo_t* cr, Colour c, double alpha, double width) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The fill has to preserve the path, or stroke would have nothing left to outline. The outline is
// opaque whatever fillAlpha is.
void fillAndStroke(cairo_t* cr, Colour c, double fillAlpha, double width) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, fillAlpha);
    cairo_fill_preserve(cr);
    stroke(cr, c, 1, width);
}

// x and y give the left end of the text's baseline. The letters become a path that is stroked in
// white first and filled dark on top, which leaves a halo readable over any art. A path still
// pending from earlier drawing would be painted too, so callers finish theirs first.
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

// A fixture's shape as a path, in pixels, placed by a transform in metres.
void shapePath(cairo_t* cr, const b2Shape& shape, const b2Transform& at) {
    // Without a new sub-path, cairo_arc would draw a line from the previous shape's last point to
    // the start of this circle.
    cairo_new_sub_path(cr);
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 c = b2Mul(at, circle.m_p);
        cairo_arc(cr, c.x * 30, c.y * 30, circle.m_radius * 30, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        return;
    }
    // Shapes that are neither circles nor polygons add nothing to the path.
    if (shape.GetType() != b2Shape::e_polygon) return;
    const auto& poly = static_cast<const b2PolygonShape&>(shape);
    for (int i = 0; i < poly.m_count; ++i) {
        // The transform gives metres and the factor 30 turns them into pixels, so a vertex at 2 m
        // lands at 60.
        const b2Vec2 v = b2Mul(at, poly.m_vertices[i]);
        if (i == 0) cairo_move_to(cr, v.x * 30, v.y * 30);
        else cairo_line_to(cr, v.x * 30, v.y * 30);
    }
    cairo_close_path(cr);
}

// Only appends to the current path. The caller clears it first and paints it afterwards, so
// several bodies can share one stroke.
void bodyPath(cairo_t* cr, const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) shapePath(cr, *f->GetShape(), body.GetTransform());
}

// The box, in metres, starts inside out so that the first Combine replaces both corners. A body
// with no fixtures keeps the inverted box, which leaves the minimum and maximum taken in main
// unchanged.
b2AABB boundsOf(const b2Body& body) {
    b2AABB box;
    box.lowerBound.Set(1e9f, 1e9f);
    box.upperBound.Set(-1e9f, -1e9f);
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
    return box;
}

const char* kindName(int kind) {
    switch (kind) {
        case CheckPoint::TYPE_WIN: return "win";
        case CheckPoint::TYPE_DEFENSE: return "defence";
        case CheckPoint::TYPE_TRIGGER: return "trigger";
        case CheckPoint::TYPE_PATH_BUILD: return "build";
        case CheckPoint::TYPE_INFO: return "info";
        default: return "special";
    }
}

// Info checkpoints have no case here and share the default green with the special ones; only the
// label from kindName tells them apart.
Colour kindColour(int kind) {
    switch (kind) {
        case CheckPoint::TYPE_WIN: return {0.9, 0.7, 0};
        case CheckPoint::TYPE_DEFENSE: return {0.8, 0, 0};
        case CheckPoint::TYPE_TRIGGER: return {0.5, 0.5, 0.5};
        case CheckPoint::TYPE_PATH_BUILD: return {0, 0.6, 0.3};
        default: return {0.2, 0.7, 0.2};
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vlork-level-sheet N FILE [--scale S] [--crop X Y W H]\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, and the range check below then rejects it.
    const int number = std::atoi(argv[1]);
    if (number < 1 || number > vlork::LevelManager::NUM_LEVELS) {
        std::fprintf(stderr, "vlork-level-sheet: no level %s\n", argv[1]);
        return 2;
    }
    const std::string file = argv[2];
    double scale = 0.5;
    bool crop = false;
    double cx = 0, cy = 0, cw = 0, ch = 0;
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) {
            scale = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--crop") && i + 4 < argc) {
            crop = true;
            // The comma operator runs these left to right, which fixes the order X, Y, W, H. The
            // bound i + 4 < argc keeps all four reads inside argv.
            cx = std::atof(argv[++i]), cy = std::atof(argv[++i]), cw = std::atof(argv[++i]), ch = std::atof(argv[++i]);
        }
    }
    // Stated as a negated range so that NaN fails as well. Text that atof cannot parse gives 0 and
    // is refused too.
    if (!(scale > 0 && scale <= 4)) {
        std::fprintf(stderr, "vlork-level-sheet: the scale must lie in (0, 4]\n");
        return 2;
    }

    // The game on a headless runtime, the level started by its first frame.
    platform::VirtualClock clock;
    platform::Runtime runtime(clock);
    vlork::VlorkApplication app;
    platform::AppOptions options;
    options.headless = true;
    options.level = number;
    app.start(runtime, options);
    platform::InputEvent resize{platform::InputEvent::Kind::Resize};
    resize.width = 1024;
    resize.height = 768;
    // The resize is queued and the clock moved on by one frame before runFrame, so both are in
    // place when the only frame runs.
    runtime.postInput(resize);
    clock.advance(platform::Runtime::FRAME_MS);
    runtime.runFrame();
    vlork::VlorkMain& game = *app.game();
    const vlork::LevelManager& levels = *game.levelManager;
    if (!game.vlork() || !game.terrainSpriteBitmap) {
        std::fprintf(stderr, "vlork-level-sheet: level %d did not start\n", number);
        return 1;
    }

    // These pointers are borrowed from the game's actors, so the game must stay alive while they
    // are used.
    std::vector<const b2Body*> terrain, water;
    for (const vlork::ActorPtr& a : game.actors) {
        if (!a->body()) continue;
        if (a->type() == vlork::Actor::TYPE_TERRAIN) terrain.push_back(a->body());
        if (a->type() == vlork::Actor::TYPE_WATER) water.push_back(a->body());
    }
    const std::vector<terrain_test::CritterSpawn> spawns = terrain_test::critterSpawns(game);

    // The area shown: the terrain picture, every piece's outline, the spawn points and the
    // fall-off line.
    const platform::Point dim = levels.terrainDim(), start = levels.startPos();
    // The bounds are in game pixels. They begin with the picture at the origin, 250 pixels above
    // it and 50 below the line at 1600, and the loops below can only widen them.
    double minX = std::min(0.0, start.x - 100), minY = -250, maxX = dim.x, maxY = 1650;
    for (const auto* list : {&terrain, &water})
        for (const b2Body* b : *list) {
            const b2AABB box = boundsOf(*b);
            // Metres become pixels with a margin of 20: a left edge at -2 m gives -60 - 20 = -80.
            minX = std::min(minX, box.lowerBound.x * 30.0 - 20), maxX = std::max(maxX, box.upperBound.x * 30.0 + 20);
            minY = std::min(minY, box.lowerBound.y * 30.0 - 20), maxY = std::max(maxY, box.upperBound.y * 30.0 + 20);
        }
    for (const auto& s : spawns) {
        minX = std::min(minX, s.x - 80), maxX = std::max(maxX, s.x + 80);
        minY = std::min(minY, s.y - 80);
    }
    // A crop replaces the computed bounds entirely, and its numbers are game pixels, not sheet
    // pixels.
    if (crop) minX = cx, minY = cy, maxX = cx + cw, maxY = cy + ch;

    // Rounding up keeps a partly covered last pixel: a width of 801 at scale 0.5 gives 401.
    const int W = int(std::ceil((maxX - minX) * scale)), H = int(std::ceil((maxY - minY) * scale));
    platform::BitmapData sheet(W, H, false, 0xffdde8f0);
    const platform::Matrix toSheet =
        platform::Matrix::scaling(scale, scale) * platform::Matrix::translation(-minX, -minY);
    cairo_t* cr = cairo_create(sheet.surface());
    // Cairo applies the later call to points first, so they are shifted and then scaled: with minX
    // -100 and scale 0.5, x 0 lands at 50. Everything drawn through cr can therefore use game
    // coordinates.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -minX, -minY);

    // A grid every 100 px.
    for (double x = std::floor(minX / 100) * 100; x <= maxX; x += 100) {
        cairo_move_to(cr, x, minY), cairo_line_to(cr, x, maxY);
        // Lines at multiples of 500 are stronger. This holds left of the origin too, since
        // fmod(-500, 500) is -0, which equals 0.
        stroke(cr, {0.5, 0.6, 0.7}, std::fmod(x, 500) == 0 ? 0.5 : 0.2, 1);
    }
    for (double y = std::floor(minY / 100) * 100; y <= maxY; y += 100) {
        cairo_move_to(cr, minX, y), cairo_line_to(cr, maxX, y);
        stroke(cr, {0.5, 0.6, 0.7}, std::fmod(y, 500) == 0 ? 0.5 : 0.2, 1);
    }
    // Cairo needs a flush before a surface is changed outside this context, and
    // cairo_surface_mark_dirty afterwards, so that it does not work from stale contents.
    cairo_surface_flush(sheet.surface());

    // The actors' art, then the terrain picture over it, as the game layers them.
    sheet.draw(*game.mainSprite, toSheet);
    sheet.draw(*game.terrainSpriteBitmap->bitmapData(), toSheet);
    cairo_surface_mark_dirty(sheet.surface());

    cairo_new_path(cr);
    // All terrain outlines go into one path and one stroke, so lines that overlap do not build up
    // to a darker shade.
    for (const b2Body* b : terrain) bodyPath(cr, *b);
    stroke(cr, {0.9, 0.1, 0.5}, 0.75, 1);
    cairo_new_path(cr);
    for (const b2Body* b : water) bodyPath(cr, *b);
    stroke(cr, {0, 0.3, 1}, 0.9, 1.5);

    // The terrain picture's edge and the fall-off line.
    cairo_rectangle(cr, 0, 0, dim.x, dim.y);
    stroke(cr, {0.1, 0.2, 0.4}, 0.8, 2);
    cairo_move_to(cr, minX, 1600), cairo_line_to(cr, maxX, 1600);
    stroke(cr, {0.9, 0, 0}, 1, 3);
    label(cr, minX + 10, 1590, "y 1600");

    for (const vlork::ActorPtr& a : *levels.checkPointsArr()) {
        const auto* cp = dynamic_cast<const CheckPoint*>(a.get());
        if (!cp || !cp->body()) continue;
        cairo_new_path(cr);
        bodyPath(cr, *cp->body());
        fillAndStroke(cr, kindColour(cp->kind()), 0.15, 2);
        const b2AABB box = boundsOf(*cp->body());
        // The y axis points down, so lowerBound is the sensor's top edge and the label sits 5
        // pixels above it. The box is in metres and needs the factor 30, while centre() is used as
        // pixels already.
        label(cr, cp->centre().x - 18, box.lowerBound.y * 30 - 5, kindName(cp->kind()), 12);
    }

    const vlork::VlorkActor& hero = *game.vlork();
    cairo_new_path(cr);
    for (const b2Body* b : {hero.body(), hero.wheel(), hero.groundSensor()}) bodyPath(cr, *b);
    fillAndStroke(cr, {0.1, 0.4, 1}, 0.4, 1.5);
    label(cr, start.x - 16, start.y - 48, "start");

    for (const auto& s : spawns) {
        cairo_new_path(cr);
        // The centres are in pixels, so they are divided by 30 for the transform and shapePath
        // multiplies them back. The shapes are drawn unrotated.
        for (const terrain_test::PlacedShape& p : terrain_test::critterShapes(s))
            shapePath(cr, *p.shape, b2Transform(b2Vec2(p.centre.x / 30, p.centre.y / 30), b2Rot(0)));
        fillAndStroke(cr, {0.95, 0.45, 0.1}, 0.35, 1.5);
    }

    // Placed relative to minX and minY, so the title stays in the top left corner of a cropped
    // sheet too.
    label(cr, minX + 10, minY + 24, "level " + std::to_string(number), 20);
    cairo_destroy(cr);
    sheet.markChanged();
    if (!sheet.writePng(file)) {
        std::fprintf(stderr, "vlork-level-sheet: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
