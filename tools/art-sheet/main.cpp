// vlork-art-sheet FILE.png [--costume] [--bare] [--blocks] [--scale S] [NAME...]
//
// Draws every registered art asset (or the named ones) into one PNG contact sheet: each
// asset under its name, clips as a strip of frames with their numbers (every frame of a
// short clip, evenly spaced frames of a long one). With --costume the hero's clips are drawn
// as the costume pre-renders them (scale, translation and bitmap rectangle), with the hero's
// physics box and wheel over them, to show that nothing is cut off and the feet are on the
// wheel's bottom. --scale draws plain assets at a fixed scale instead of fitting them to
// the sheet's row height. --bare hides the hero's clothing, as for a player who has bought
// none. --blocks draws each block kind instead: its damage looks with and without the gem at
// size factors 0.5, 1 and 2.1, then its part clips placed at the block's origin over a faint
// block, and the same parts drawn apart. Needs no window.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/VlorkArt.h"
#include "art/blocks/BlockArt.h"
#include "game/pe/BlockPartsCoords.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/MovieClip.h"

using namespace platform;

namespace {

bool gBare = false;

DisplayObjectPtr create(const std::string& name) {
    auto obj = createAsset(name);
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(obj); c && gBare)
        for (auto& piece : art::heroClothingNames())
            if (auto child = c->getChildByName(piece)) child->setVisible(false);
    return obj;
}

constexpr int SHEET_WIDTH = 1800;
constexpr int MARGIN = 16, GAP = 10, LABEL = 20, NUMBER = 14;
constexpr int MAX_SAMPLES = 12;

std::vector<int> sampleFrames(int total) {
    std::vector<int> frames;
    if (total <= 16) {
        for (int f = 1; f <= total; ++f) frames.push_back(f);
        return frames;
    }
    for (int k = 0; k < MAX_SAMPLES; ++k) {
        int f = 1 + int(std::lround(double(total - 1) * k / (MAX_SAMPLES - 1)));
        if (frames.empty() || frames.back() != f) frames.push_back(f);
    }
    return frames;
}

// One picture in the sheet: a frame of an asset, drawn by `paint` into a box of w x h.
struct Tile {
    double w, h;
    std::string caption;
    std::function<void(BitmapData&, cairo_t*, double x, double y)> paint;
};

struct Row {
    std::string title;
    std::vector<Tile> tiles;
};

void text(cairo_t* cr, double x, double y, const std::string& s, double size, double r, double g, double b,
          bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// A plain asset: every sampled frame at one scale, in a box that fits all of them.
Row assetRow(const std::string& name, double fixedScale) {
    Row row{name, {}};
    auto obj = create(name);
    if (!obj) return row;
    auto clip = std::dynamic_pointer_cast<MovieClip>(obj);
    std::vector<int> frames = clip ? sampleFrames(clip->totalFrames()) : std::vector<int>{1};
    Rectangle box;
    for (int f : frames) {
        if (clip) clip->gotoAndStop(f);
        box = box.unite(obj->getBounds(obj.get()));
    }
    if (box.isEmpty()) box = {0, 0, 1, 1};
    double scale = fixedScale > 0 ? fixedScale : std::clamp(170.0 / std::max(box.height, 1.0), 0.25, 3.0);
    scale = std::min(scale, (SHEET_WIDTH - 2.0 * MARGIN) / box.width);
    for (int f : frames) {
        Tile t{box.width * scale + 8, box.height * scale + 8, clip ? std::to_string(f) : "", {}};
        t.paint = [obj, clip, f, box, scale](BitmapData& sheet, cairo_t* cr, double x, double y) {
            if (clip) clip->gotoAndStop(f);
            Matrix m{scale, 0, 0, scale, x + 4 - box.x * scale, y + 4 - box.y * scale};
            sheet.draw(*obj, m);
            // The origin, faintly.
            cairo_set_source_rgba(cr, 0.85, 0.15, 0.2, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, m.tx - 4, m.ty);
            cairo_line_to(cr, m.tx + 4, m.ty);
            cairo_move_to(cr, m.tx, m.ty - 4);
            cairo_line_to(cr, m.tx, m.ty + 4);
            cairo_stroke(cr);
        };
        row.tiles.push_back(std::move(t));
    }
    return row;
}

// A hero clip as the costume pre-renders it, at twice the size, with the physics over it.
Row costumeRow(const art::HeroClipPlacement& p) {
    Row row{p.clip + "  (costume)", {}};
    auto clip = std::dynamic_pointer_cast<MovieClip>(create(p.clip));
    if (!clip) return row;
    const double s = art::HERO_COSTUME_SCALE, zoom = 2;
    int bw = int(p.rect.width * s), bh = int(p.rect.height * s);
    for (int f : sampleFrames(clip->totalFrames())) {
        Tile t{bw * zoom + 2, bh * zoom + 2, std::to_string(f), {}};
        t.paint = [clip, f, p, s, zoom, bw, bh](BitmapData& sheet, cairo_t* cr, double x, double y) {
            clip->gotoAndStop(f);
            BitmapData frame(bw, bh);
            frame.draw(*clip, Matrix{s, 0, 0, s, p.tx * s, p.ty * s});
            sheet.draw(frame, Matrix{zoom, 0, 0, zoom, x + 1, y + 1});
            cairo_save(cr);
            cairo_translate(cr, x + 1, y + 1);
            cairo_scale(cr, zoom, zoom);
            cairo_set_line_width(cr, 0.5);
            cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.6);
            cairo_rectangle(cr, 0, 0, bw, bh);
            cairo_stroke(cr);
            // Costume space inside the bitmap.
            cairo_translate(cr, -p.rect.x * s, -p.rect.y * s - p.costumeY);
            cairo_set_source_rgba(cr, 0.9, 0.2, 0.2, 0.7);
            cairo_rectangle(cr, -14, -40, 28, 60);
            cairo_stroke(cr);
            cairo_arc(cr, 0, 12, 16, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_set_source_rgba(cr, 0.1, 0.5, 0.1, 0.8);
            cairo_move_to(cr, -24, art::HERO_FEET_Y);
            cairo_line_to(cr, 24, art::HERO_FEET_Y);
            cairo_stroke(cr);
            cairo_restore(cr);
        };
        row.tiles.push_back(std::move(t));
    }
    return row;
}

// A block kind: its looks at three size factors, then its parts over it and apart.
std::vector<Row> blockRows(const std::string& stem) {
    std::vector<Row> rows;
    Row looks{stem + "MC", {}};
    for (double scale : {0.5, 1.0, 2.1})
        for (int look = 1; look <= 4; ++look) {
            auto clip = std::dynamic_pointer_cast<MovieClip>(create(stem + "MC"));
            if (!clip) return rows;
            auto gem = clip->getChildByName("gemMC");
            if (look == 4 && !gem) continue;
            clip->gotoAndStop(look == 4 ? 1 : look);
            if (gem) gem->setVisible(look < 4);
            Rectangle box = clip->getBounds(clip.get());
            Tile t{box.width * scale + 8, box.height * scale + 8,
                   (look < 4 ? std::to_string(look) : std::string("1, no gem")) + "  x" + std::to_string(scale).substr(0, 3),
                   {}};
            t.paint = [clip, box, scale](BitmapData& sheet, cairo_t*, double x, double y) {
                sheet.draw(*clip, Matrix{scale, 0, 0, scale, x + 4 - box.x * scale, y + 4 - box.y * scale});
            };
            looks.tiles.push_back(std::move(t));
        }
    rows.push_back(std::move(looks));
    std::vector<DisplayObjectPtr> parts;
    for (int k = 1; AssetRegistry::instance().has(stem + "Part" + std::to_string(k) + "MC"); ++k)
        parts.push_back(create(stem + "Part" + std::to_string(k) + "MC"));
    auto block = create(stem + "MC");
    const Rectangle box = block->getBounds(block.get());
    const double zoom = stem.find("Board") != std::string::npos ? 2.5 : 4;
    Row pieces{stem + "Part1MC ... Part" + std::to_string(parts.size()) + "MC", {}};
    for (double apart : {0.0, 0.25}) {
        const double pad = apart > 0 ? 0.3 : 0.05;
        const double w = box.width * (1 + 2 * pad), h = box.height * (1 + 2 * pad);
        Tile t{w * zoom, h * zoom, apart > 0 ? "apart" : "over the block", {}};
        t.paint = [=](BitmapData& sheet, cairo_t*, double x, double y) {
            const double ox = x + (w / 2 - box.x - box.width / 2) * zoom, oy = y + (h / 2 - box.y - box.height / 2) * zoom;
            ColorTransform faint;
            faint.alphaMultiplier = apart > 0 ? 0 : 0.3;
            sheet.draw(*block, Matrix{zoom, 0, 0, zoom, ox, oy}, &faint);
            for (auto& part : parts) {
                const Rectangle b = part->getBounds(part.get());
                const double cx = (b.x + b.width / 2) * apart, cy = (b.y + b.height / 2) * apart * 2;
                sheet.draw(*part, Matrix{zoom, 0, 0, zoom, ox + cx * zoom, oy + cy * zoom});
            }
        };
        pieces.tiles.push_back(std::move(t));
    }
    rows.push_back(std::move(pieces));
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vlork-art-sheet FILE.png [--costume] [--bare] [--scale S] [NAME...]\n");
        return 2;
    }
    art::registerAllArt();
    art::registerBlockArt(vlork::BlockPartsCoords::artSpecs());
    std::string out = argv[1];
    bool costume = false, blocks = false;
    double fixedScale = 0;
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--costume") costume = true;
        else if (a == "--bare") gBare = true;
        else if (a == "--blocks") blocks = true;
        else if (a == "--scale" && i + 1 < argc) fixedScale = std::atof(argv[++i]);
        else names.push_back(a);
    }
    if (names.empty() && !blocks) names = AssetRegistry::instance().names();

    std::vector<Row> rows;
    if (blocks) {
        names.clear();
        for (auto& spec : vlork::BlockPartsCoords::artSpecs())
            for (auto& row : blockRows(art::blockArtStem(spec.material, spec.shape))) rows.push_back(std::move(row));
    }
    for (auto& n : names) {
        if (!AssetRegistry::instance().has(n)) {
            std::fprintf(stderr, "vlork-art-sheet: no art named \"%s\"\n", n.c_str());
            continue;
        }
        if (costume) {
            auto& table = art::heroClipPlacements();
            auto it = std::find_if(table.begin(), table.end(), [&](auto& p) { return p.clip == n; });
            if (it != table.end()) {
                rows.push_back(costumeRow(*it));
                continue;
            }
        }
        rows.push_back(assetRow(n, fixedScale));
    }

    // Lay the tiles out in lines, wrapping at the sheet's width.
    struct Placed {
        const Tile* tile;
        double x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, double>> titles;
    double y = MARGIN;
    for (auto& row : rows) {
        double x = MARGIN, lineH = 0;
        for (auto& t : row.tiles) {
            if (x + t.w > SHEET_WIDTH - MARGIN && x > MARGIN) {
                x = MARGIN;
                y += lineH + NUMBER + GAP;
                lineH = 0;
            }
            placed.push_back({&t, x, y});
            x += t.w + GAP;
            lineH = std::max(lineH, t.h);
        }
        y += lineH + NUMBER;
        titles.push_back({row.title, y + LABEL - 4});
        y += LABEL + GAP * 2;
    }
    int height = int(std::ceil(y + MARGIN));

    BitmapData sheet(SHEET_WIDTH, std::max(height, 64), false, 0xFFE9EFF5);
    cairo_t* cr = cairo_create(sheet.surface());
    for (auto& p : placed) {
        // A soft checker shows what is transparent and keeps white snow visible.
        for (int cy = 0; cy < int(p.tile->h); cy += 12)
            for (int cx = 0; cx < int(p.tile->w); cx += 12) {
                bool dark = ((cx + cy) / 12) % 2;
                cairo_set_source_rgb(cr, dark ? 0.70 : 0.76, dark ? 0.78 : 0.83, dark ? 0.86 : 0.90);
                cairo_rectangle(cr, p.x + cx, p.y + cy, std::min(12.0, p.tile->w - cx), std::min(12.0, p.tile->h - cy));
                cairo_fill(cr);
            }
    }
    cairo_surface_flush(sheet.surface());
    sheet.markChanged();
    for (auto& p : placed) {
        p.tile->paint(sheet, cr, p.x, p.y);
        if (!p.tile->caption.empty())
            text(cr, p.x + 2, p.y + p.tile->h + NUMBER - 3, p.tile->caption, 11, 0.25, 0.3, 0.4);
    }
    for (auto& [title, ty] : titles) text(cr, MARGIN, ty, title, 15, 0.12, 0.18, 0.3, true);
    cairo_destroy(cr);
    sheet.markChanged();
    if (!sheet.writePng(out)) {
        std::fprintf(stderr, "vlork-art-sheet: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu assets\n", out.c_str(), rows.size());
    return 0;
}
