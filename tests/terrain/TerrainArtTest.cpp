// The terrain clips are drawn from their silhouettes and stay on their collision outline.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/terrain/TerrainArt.h"
#include "art/terrain/TerrainSilhouettes.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"

namespace {

namespace at = art::terrain;

// Adds one closed outline to the current path without clearing it, so several outlines can be
// filled and stroked together. The caller starts with cairo_new_path.
void path(cairo_t* cr, const std::vector<platform::Point>& pts) {
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
        else cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

// Pixels are 32-bit with alpha in the top byte, so the shift leaves 0 to 255.
std::uint32_t alphaAt(const platform::BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }

class TerrainArt : public testing::Test {
protected:
    // Runs once before the first test of the suite, since the tests look their clips up by name in
    // the registry.
    static void SetUpTestSuite() { art::registerTerrainArt(); }
};

TEST_F(TerrainArt, EveryPieceHasItsClip) {
    int clips = 0;
    // Goes on past 37 so that a clip registered beyond the last piece is noticed.
    for (int n = 1; n <= 40; ++n) {
        std::string name = "Terrain" + std::to_string(n) + "MC";
        bool expected = n <= 37 && n != 2 && n != 6 && n != 32;
        EXPECT_EQ(platform::AssetRegistry::instance().has(name), expected) << name;
        clips += expected;
    }
    EXPECT_EQ(clips, 34);
    EXPECT_TRUE(platform::AssetRegistry::instance().has("WaterAnim1MC"));
}

// Drawn as the terrain factory draws it: a bitmap of the art's size from its origin.
TEST_F(TerrainArt, ArtHugsItsCollisionOutline) {
    for (auto& s : at::terrainSilhouettes()) {
        SCOPED_TRACE(s.name);
        auto clip = platform::createAsset(std::string(s.name) + "MC");
        ASSERT_NE(clip, nullptr);
        platform::Rectangle bounds = clip->getBounds(clip.get());
        // The bitmap below begins at the origin, so art left of or above it would be cut off.
        EXPECT_EQ(bounds.x, 0);
        EXPECT_EQ(bounds.y, 0);
        int w = int(std::ceil(bounds.width)), h = int(std::ceil(bounds.height));
        platform::BitmapData art(w, h, true, 0);
        art.draw(*clip);

        // Where art may be: the drawn outlines grown by 4 px (and the basin's water).
        platform::BitmapData allowed(w, h, true, 0), inside(w, h, true, 0);
        cairo_t* cr = cairo_create(allowed.surface());
        cairo_new_path(cr);
        for (auto& o : s.outlines)
            if (o.drawn) path(cr, o.points);
        if (std::string(s.name) == "Terrain37") path(cr, at::basinHollow());
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_destroy(cr);
        // Where art must be: the drawn outlines shrunk by 3 px.
        cr = cairo_create(inside.surface());
        cairo_new_path(cr);
        for (auto& o : s.outlines)
            if (o.drawn) path(cr, o.points);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill_preserve(cr);
        // With CLEAR the 6 px line erases instead of painting, taking 3 px off the filled area
        // inside the outline.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_destroy(cr);
        // Cairo drew straight into the surfaces, so the bitmaps are told of it before their pixels
        // are read.
        allowed.markChanged();
        inside.markChanged();

        int stray = 0, holes = 0, core = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Smoothed edges give partial alpha. Art counts as drawn from half alpha, and only
                // pixels wholly outside or wholly inside the masks are judged.
                bool drawn = alphaAt(art, x, y) >= 128;
                if (drawn && alphaAt(allowed, x, y) == 0) ++stray;
                if (alphaAt(inside, x, y) == 255) {
                    ++core;
                    holes += !drawn;
                }
            }
        EXPECT_EQ(stray, 0) << "pixels drawn more than 4 px outside the outline";
        // Integer division sets the allowance: a core of 50000 pixels permits 50 holes, and one
        // under 1000 permits none.
        EXPECT_LT(holes, core / 1000 + 1) << "the art leaves the outline unfilled";
    }
}

TEST_F(TerrainArt, CollisionOnlyWallsAreNotDrawn) {
    const at::Silhouette* s = at::findSilhouette("Terrain15");
    ASSERT_NE(s, nullptr);
    int hidden = 0;
    for (auto& o : s->outlines) hidden += !o.drawn;
    EXPECT_EQ(hidden, 2);
    auto clip = platform::createAsset("Terrain15MC");
    // Nothing of the art lies above its top edge, where only the walls reach.
    EXPECT_GE(clip->getBounds(clip.get()).y, 0);
}

TEST_F(TerrainArt, WaterLoopsOverItsSensorStrip) {
    auto water = platform::createAssetAs<platform::MovieClip>("WaterAnim1MC");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->totalFrames(), at::WATER_FRAMES);
    EXPECT_TRUE(water->isPlaying());
    platform::Rectangle b = water->getBounds(water.get());
    // The conversion to int cuts off fractions, so 1 is added to keep the last partly covered
    // column and row.
    platform::BitmapData first(int(b.right()) + 1, int(b.bottom()) + 1, true, 0);
    platform::BitmapData later(int(b.right()) + 1, int(b.bottom()) + 1, true, 0);
    // Stopping on a fixed frame makes the two pictures comparable, whatever the clip was playing.
    water->gotoAndStop(1);
    first.draw(*water);
    water->gotoAndStop(at::WATER_FRAMES / 3);
    later.draw(*water);
    int differ = 0;
    // This box lies within the Water1 sensor polygon and starts a few pixels below its slanting
    // top edge. It holds 395 * 19 = 7505 pixels, of which more than 100 must change between the
    // frames.
    for (int x = 84; x <= 478; ++x) {
        for (int y = 74; y <= 92; ++y) {
            EXPECT_GE(alphaAt(first, x, y), 200u) << x << "," << y;
            if (first.getPixel32(x, y) != later.getPixel32(x, y)) ++differ;
        }
        // One bad column is enough; going on could print thousands of failures.
        if (HasFailure()) break;
    }
    EXPECT_GT(differ, 100) << "the waves do not move";
}

}  // namespace
