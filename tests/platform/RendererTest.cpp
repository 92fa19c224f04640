#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/RendererTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

constexpr Rgb RED{255, 0, 0};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb WHITE{255, 255, 255};

// The limits leave room for filtering and antialiasing while still telling red, blue and white
// apart.
bool reddish(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool bluish(Rgb c) { return c.b > 200 && c.r < 60 && c.g < 60; }

// A red bar with a blue end on the left of its own space, centred on the origin, so that
// position, turn and mirroring can all be read from the picture.
std::shared_ptr<Shape> markedBar() {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(-20, -10, 40, 20);
    // Painted over the red, this leaves blue from -20 to -10 and red from -10 to 20.
    s->graphics().beginFill(0x0000ff);
    s->graphics().drawRect(-20, -10, 10, 20);
    s->graphics().endFill();
    return s;
}

std::shared_ptr<Shape> disc(double r, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    // Centred on its own origin, so the position of the shape is the centre of the disc and
    // turning does not move it.
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    return s;
}

}  // namespace

using RendererTest = HeadlessScene;

TEST_F(RendererTest, PlacesShapesThroughTheirTransform) {
    struct Case {
        const char* what;
        double x, y, scaleX, scaleY, rotation;
        double parentScaleX = 1;  // a non-uniform parent under a turned child makes a skew
    };
    const Case cases[] = {
        {"plain", 100, 75, 1, 1, 0},
        {"fractional position", 100.4, 75.6, 1, 1, 0},
        {"scaled", 80, 60, 2, 1.5, 0},
        {"quarter turn", 100, 75, 1, 1, 90},
        {"turned", 100, 75, 1, 1, 30},
        {"mirrored in x", 100, 75, -1, 1, 0},
        {"mirrored in y", 100, 75, 1, -1, 0},
        {"mirrored, scaled and turned", 100, 75, -1.5, 1, 45},
        {"skewed", 50, 75, 1, 1, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto parent = std::make_shared<Sprite>();
        // A scale of 2 also doubles the child's position, which is why the skewed case places its
        // bar at x 50 to have it centred at 100.
        parent->setScaleX(c.parentScaleX);
        auto bar = markedBar();
        bar->setPosition(c.x, c.y);
        bar->setScaleX(c.scaleX);
        bar->setScaleY(c.scaleY);
        bar->setRotation(c.rotation);
        parent->addChild(bar);
        stage->addChild(parent);

        auto f = frame();
        // The marker is the middle of the blue end and the other point lies well inside the red,
        // both away from edges that antialiasing would mix. Mirrored in x about 100, the marker
        // moves from 85 to 115.
        Point marker = bar->localToGlobal({-15, 0});
        Point body = bar->localToGlobal({8, 0});
        EXPECT_TRUE(bluish(rgbAt(*f, marker.x, marker.y))) << rgbAt(*f, marker.x, marker.y);
        EXPECT_TRUE(reddish(rgbAt(*f, body.x, body.y))) << rgbAt(*f, body.x, body.y);

        Rectangle want = bar->getBounds(stage.get());
        // The two points prove orientation, and this box proves size and placement. The 2 px
        // allowed cover soft edges and fractional positions.
        Rectangle ink = extentOf(*f, [](Rgb p) { return !isWhite(p); });
        EXPECT_NEAR(ink.x, want.x, 2);
        EXPECT_NEAR(ink.y, want.y, 2);
        EXPECT_NEAR(ink.right(), want.right(), 2);
        EXPECT_NEAR(ink.bottom(), want.bottom(), 2);
    }
}

TEST_F(RendererTest, HiddenSubtreesAndZeroScaleDrawNothing) {
    auto parent = std::make_shared<Sprite>();
    parent->addChild(filledRect(10, 10, 50, 50, 0xff0000));
    stage->addChild(parent);
    auto flat = filledRect(100, 10, 50, 50, 0x0000ff);
    stage->addChild(flat);

    parent->setVisible(false);
    flat->setScaleY(0);
    auto f = frame();
    // An empty extent means that not one pixel differs from the white background.
    EXPECT_TRUE(extentOf(*f, [](Rgb p) { return !isWhite(p); }).isEmpty());

    parent->setVisible(true);
    f = frame();
    // The subtree comes back unchanged, as hiding the parent did not alter the child.
    EXPECT_EQ(rgbAt(*f, 30, 30), RED);
}

TEST_F(RendererTest, TranslucentColourBlendsWithoutDarkening) {
    // Red at half strength over white is the pink (255, 128, 128), however the half comes about.
    struct Case {
        const char* what;
        double fillAlpha, objectAlpha, parentAlpha;
        int expectedGreen;
    };
    // The expected green is 255 * (1 - a), where a is the product of the three alphas: 0.5 gives
    // 127.5 and 0.5 * 0.5 = 0.25 gives 191.25.
    const Case cases[] = {
        {"object alpha", 1, 0.5, 1, 128},
        {"fill alpha", 0.5, 1, 1, 128},
        {"parent alpha", 1, 1, 0.5, 128},
        {"all three multiply", 0.5, 0.5, 1, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto parent = std::make_shared<Sprite>();
        parent->setAlpha(c.parentAlpha);
        auto square = filledRect(20, 20, 60, 60, 0xff0000, c.fillAlpha);
        square->setAlpha(c.objectAlpha);
        parent->addChild(square);
        stage->addChild(parent);
        auto f = frame();
        // Red and white both have full red, so that channel has to stay at 255 and the blend shows
        // in green and blue.
        EXPECT_TRUE(near(rgbAt(*f, 50, 50), {255, c.expectedGreen, c.expectedGreen}, 3)) << rgbAt(*f, 50, 50);
        EXPECT_EQ(rgbAt(*f, 10, 10), WHITE);
    }
}

TEST_F(RendererTest, AntialiasedEdgesHaveNoDarkFringe) {
    // Over white every mix of red and white keeps full red; a fringe from premultiplied pixels
    // blended as straight ones (or from black pulled in by filtering) lowers it.
    struct Case {
        const char* what;
        double scale, rotation, alpha, parentScaleX;
    };
    const Case cases[] = {
        {"unscaled", 1, 0, 1, 1},
        {"scaled between raster steps", 1.37, 0, 1, 1},
        {"turned", 1, 17, 1, 1},
        {"translucent", 1.2, 0, 0.6, 1},
        {"skewed", 1, 30, 1, 1.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto parent = std::make_shared<Sprite>();
        parent->setScaleX(c.parentScaleX);
        auto d = disc(25, 0xff0000);
        // Dividing by the parent's scale keeps the centre at x 60.3 on the stage in each case. The
        // fractions put the edge between pixels.
        d->setPosition(60.3 / c.parentScaleX, 70.6);
        d->setScale(c.scale);
        d->setRotation(c.rotation);
        d->setAlpha(c.alpha);
        parent->addChild(d);
        stage->addChild(parent);
        auto f = frame();
        int edgePixels = 0;
        for (int y = 0; y < f->height(); ++y) {
            for (int x = 0; x < f->width(); ++x) {
                Rgb p = rgbAt(*f, x, y);
                // An assertion ends the test at the first bad pixel, where an expectation could
                // report thousands.
                ASSERT_GE(p.r, 250) << "at " << x << "," << y << ": " << p;
                // Equal green and blue mean that the pixel is a mix of pure red and white with no
                // other tint.
                ASSERT_NEAR(p.g, p.b, 3) << "at " << x << "," << y << ": " << p;
                if (p.g > 20 && p.g < 235) ++edgePixels;
            }
        }
        // At alpha 0.6 the inside of the disc has green near 255 * 0.4 = 102 and would count as
        // edge, so the number proves something only for opaque discs.
        if (c.alpha == 1) {
            EXPECT_GT(edgePixels, 20);  // the edge was antialiased at all
        }
    }
}

TEST_F(RendererTest, ColourTransformsMultiplyAndOffset) {
    // Over black nothing is added from behind, so a half transparent square shows its colour times
    // 0.5.
    renderer->setBackgroundColour(0x000000);
    struct Case {
        const char* what;
        ColorTransform own;
        ColorTransform parent;
        Rgb expected;
    };
    // Offsets default to 0 and the alpha offset is not set, so a case names only what it changes.
    auto ct = [](double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0) {
        ColorTransform t;
        t.redMultiplier = rm, t.greenMultiplier = gm, t.blueMultiplier = bm, t.alphaMultiplier = am;
        t.redOffset = ro, t.greenOffset = go, t.blueOffset = bo;
        return t;
    };
    // The fill is 128 in each channel. Multiplying comes before the offset, so 128 * 0.5 + 100 =
    // 164, and 128 * 2 is cut to 255. Alpha applies last: (128 + 50) * 0.5 = 89. A child's
    // transform applies before its parent's: (128 + 100) * 0.5 = 114, where the other order would
    // give 164.
    const Case cases[] = {
        {"multipliers only", ct(1, 0.5, 0, 1), {}, {128, 64, 0}},
        {"multipliers and offsets", ct(0.5, 0.5, 0.5, 1, 100, 0, -20), {}, {164, 64, 44}},
        {"brightening past full", ct(2, 1, 1, 1), {}, {255, 128, 128}},
        {"offset then half alpha", ct(1, 1, 1, 0.5, 50), {}, {89, 64, 64}},
        {"child offset under a parent multiplier", ct(1, 1, 1, 1, 100), ct(0.5, 0.5, 0.5, 1), {114, 64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        auto parent = std::make_shared<Sprite>();
        parent->setColorTransform(c.parent);
        auto square = filledRect(20, 20, 60, 60, 0x808080);
        square->setColorTransform(c.own);
        parent->addChild(square);
        stage->addChild(parent);
        auto f = frame();
        EXPECT_TRUE(near(rgbAt(*f, 50, 50), c.expected, 3)) << rgbAt(*f, 50, 50);
        EXPECT_EQ(rgbAt(*f, 10, 10), (Rgb{0, 0, 0}));
    }
}

TEST_F(RendererTest, ScrollRectShowsOnlyItsWindowAtTheOrigin) {
    // Quadrants of 50 x 50: red, green / blue, yellow.
    auto quads = std::make_shared<Shape>();
    const std::uint32_t colours[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
    // The remainder picks the column and the quotient the row, so index 1 is green at the top
    // right and index 2 is blue at the bottom left.
    for (int i = 0; i < 4; ++i) {
        quads->graphics().beginFill(colours[i]);
        quads->graphics().drawRect((i % 2) * 50, (i / 2) * 50, 50, 50);
    }
    quads->graphics().endFill();
    auto window = std::make_shared<Sprite>();
    window->addChild(quads);
    window->setPosition(20, 30);
    // The window shows 40 to 70 across and 40 to 60 down. With its corner at (20, 30), the point
    // (50, 50) where the quadrants meet lands on (30, 40), so the four samples below fall one in
    // each colour.
    window->setScrollRect(Rectangle{40, 40, 30, 20});
    stage->addChild(window);

    auto f = frame();
    EXPECT_TRUE(near(rgbAt(*f, 25, 35), {255, 0, 0}, 2));
    EXPECT_TRUE(near(rgbAt(*f, 40, 35), {0, 255, 0}, 2));
    EXPECT_TRUE(near(rgbAt(*f, 25, 45), {0, 0, 255}, 2));
    EXPECT_TRUE(near(rgbAt(*f, 40, 45), {255, 255, 0}, 2));
    Rectangle ink = extentOf(*f, [](Rgb p) { return !isWhite(p); });
    // These are exact because position and window are whole pixels at scale 1.
    EXPECT_EQ(ink.x, 20);
    EXPECT_EQ(ink.y, 30);
    EXPECT_EQ(ink.width, 30);
    EXPECT_EQ(ink.height, 20);

    // An inner window reaching out of the outer one is cut by both.
    auto inner = std::make_shared<Sprite>();
    inner->addChild(filledRect(0, 0, 100, 100, 0x000000));
    inner->setPosition(60, 45);
    // On its own this would cover 40 to 80 across and 35 to 75 down on the stage. The outer window
    // ends at (50, 50), so that is where the black has to stop.
    inner->setScrollRect(Rectangle{0, 0, 40, 40});
    window->addChild(inner);
    f = frame();
    // Looks for black, a colour none of the quadrants has, to measure the inner sprite alone.
    ink = extentOf(*f, [](Rgb p) { return p.r < 10 && p.g < 10 && p.b < 10; });
    EXPECT_EQ(ink.x, 20 + 60 - 40);
    EXPECT_EQ(ink.y, 30 + 45 - 40);
    EXPECT_EQ(ink.right(), 50);
    EXPECT_EQ(ink.bottom(), 50);
    // Taken out so that the turned picture below holds the quadrants only.
    window->removeChild(inner);

    // Turned, the window cannot be an SDL clip rectangle; it is still cut exactly.
    window->setPosition(100, 30);
    window->setRotation(90);
    f = frame();
    ink = extentOf(*f, [](Rgb p) { return !isWhite(p); });
    // A quarter turn sends (x, y) to (-y, x), so the 30 x 20 window becomes 20 wide and 30 high
    // and lies to the left of its position: 80 to 100 across and 30 to 60 down.
    EXPECT_NEAR(ink.x, 80, 1);
    EXPECT_NEAR(ink.y, 30, 1);
    EXPECT_NEAR(ink.width, 20, 1);
    EXPECT_NEAR(ink.height, 30, 1);
    EXPECT_TRUE(near(rgbAt(*f, 95, 35), {255, 0, 0}, 2));  // the window's top-left is at the origin
}

// A strip of slots that slides with its panel while only a fixed window of the screen shows
// it: the window stays put, so what shows changes as the panel moves, and the pointer reaches
// the strip only inside the window.
TEST_F(RendererTest, AScreenClipStaysOnTheScreenWhileItsObjectMoves) {
    auto panel = std::make_shared<Sprite>();
    auto strip = std::make_shared<Sprite>();
    strip->addChild(filledRect(0, 0, 150, 40, 0xff0000));
    strip->setPosition(10, 20);
    strip->setScreenClip(Rectangle{40, 30, 60, 50});
    panel->addChild(strip);
    stage->addChild(panel);
    auto red = [](Rgb p) { return reddish(p); };

    struct Case {
        const char* what;
        double panelX, panelY;
        Rectangle shown;  // of the strip, on the screen
    };
    const Case cases[] = {
        {"at rest", 0, 0, {40, 30, 60, 30}},
        {"slid right", 50, 0, {60, 30, 40, 30}},
        {"slid down", 0, 30, {40, 50, 60, 30}},
        {"slid up out of the window", 0, -40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->setPosition(c.panelX, c.panelY);
        auto f = frame();
        Rectangle ink = extentOf(*f, red);
        EXPECT_EQ(ink.x, c.shown.x);
        EXPECT_EQ(ink.y, c.shown.y);
        EXPECT_EQ(ink.width, c.shown.width);
        EXPECT_EQ(ink.height, c.shown.height);
        // The pointer: just inside the window's edge on the strip, and the strip outside it.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(stage->hitTarget(c.shown.x + 1, c.shown.y + 1), strip);
            EXPECT_NE(stage->hitTarget(c.shown.x - 1, c.shown.y + 1), strip);
        }
        EXPECT_NE(stage->hitTarget(c.panelX + 15, c.panelY + 25), strip);
    }
}

TEST_F(RendererTest, CacheAsBitmapRasterisesTheSubtreeOnceUntilItChanges) {
    auto group = std::make_shared<Sprite>();
    auto a = filledRect(0, 0, 20, 20, 0xff0000);
    auto b = filledRect(30, 0, 20, 20, 0x0000ff);
    auto c = disc(10, 0x00ff00);
    c->setPosition(70, 10);
    group->addChild(a);
    group->addChild(b);
    group->addChild(c);
    group->setPosition(10, 10);
    group->setCacheAsBitmap(true);
    stage->addChild(group);

    // Reads the running total, which is not reset between frames; the numbers below add up through
    // the whole test.
    auto rasters = [&] { return renderer->stats().rasterisations; };
    frame();
    EXPECT_EQ(rasters(), 1u);  // one raster for the whole group, none for its children
    EXPECT_EQ(renderer->cachedTextureCount(), 1u);

    // Moving, turning and scaling the group reuse the raster while they go on.
    group->setPosition(60, 40);
    group->setRotation(10);
    // Each scale differs from the one before, so the group counts as still moving and its first
    // raster is stretched. The last value, 1.5, is the one it comes to rest at.
    for (double scale : {1.2, 1.4, 1.6, 1.5}) {
        group->setScale(scale);
        frame();
    }
    EXPECT_EQ(rasters(), 1u);
    auto f = frame();
    // This is the middle of the red square, found through the group's current transform, so it
    // shows that the reused raster is drawn in the right place.
    Point centre = group->localToGlobal({10, 10});
    EXPECT_TRUE(reddish(rgbAt(*f, centre.x, centre.y))) << rgbAt(*f, centre.x, centre.y);
    // Come to rest at the new scale, it is rasterised again there, once.
    for (int i = 0; i < 20; ++i) frame();
    // Twenty frames at an unchanged scale are long enough to bring one new raster, and the count
    // shows that it is not repeated.
    EXPECT_EQ(rasters(), 2u);

    // A child moving inside it is a change of the raster.
    group->setRotation(0);
    group->setScale(1);
    // The blue square moves from the top row to y 25 in the same frame in which the scale goes
    // back to 1, and one raster covers both changes.
    b->setY(25);
    f = frame();
    EXPECT_EQ(rasters(), 3u);
    // In the group the square now covers 30 to 50 across and 25 to 45 down. With the group at (60,
    // 40), its new middle is blue and its old one must be white again.
    EXPECT_TRUE(bluish(rgbAt(*f, 60 + 40, 40 + 35)));
    EXPECT_TRUE(isWhite(rgbAt(*f, 60 + 40, 40 + 10)));
    frame();
    EXPECT_EQ(rasters(), 3u);

    // Uncached, each child has its own texture.
    group->setCacheAsBitmap(false);
    frame();
    // The three children are rasterised separately now, which takes the total from 3 to 6.
    EXPECT_EQ(rasters(), 6u);
    EXPECT_EQ(renderer->cachedTextureCount(), 4u);  // the group's old one is still held
}

TEST_F(RendererTest, VectorContentFollowsScaleOnlyWhenItChangesNoticeably) {
    auto d = disc(20, 0xff0000);
    d->setPosition(100, 75);
    stage->addChild(d);
    frame();
    EXPECT_EQ(renderer->stats().rasterisations, 1u);

    d->setScale(1.01);  // same raster step
    d->setRotation(45);  // turning never re-rasterises
    d->setPosition(90, 70);
    frame();
    EXPECT_EQ(renderer->stats().rasterisations, 1u);

    // Doubling is far beyond the step that 1.01 stayed within, so a new raster is due; a radius of
    // 20 then draws 80 px wide.
    d->setScale(2);
    auto f = frame();
    EXPECT_EQ(renderer->stats().rasterisations, 2u);
    Rectangle ink = extentOf(*f, [](Rgb p) { return !isWhite(p); });
    EXPECT_NEAR(ink.width, 80, 2);

    d->graphics().beginFill(0x0000ff);  // new content
    d->graphics().drawRect(0, 0, 5, 5);
    frame();
    EXPECT_EQ(renderer->stats().rasterisations, 3u);

    d->setVisible(false);  // hidden content costs nothing
    // Clearing changes the content too, but with the disc hidden the count below has to stay at 3.
    d->graphics().clear();
    frame();
    EXPECT_EQ(renderer->stats().rasterisations, 3u);
}

TEST(RendererLifetime, TexturesGoWithTheirObjectOrTheirRenderer) {
    auto stage = std::make_shared<Stage>();
    auto shape = filledRect(0, 0, 10, 10, 0xff0000);
    stage->addChild(shape);
    {
        auto first = Renderer::headless(50, 50);
        first->render(*stage);
        EXPECT_EQ(first->cachedTextureCount(), 1u);
        auto other = filledRect(20, 20, 10, 10, 0x00ff00);
        stage->addChild(other);
        first->render(*stage);
        EXPECT_EQ(first->cachedTextureCount(), 2u);
        stage->removeChild(other);
        // The stage has let go already, so this drops the last reference. The count falls without
        // another render in between.
        other.reset();  // the object goes first
        EXPECT_EQ(first->cachedTextureCount(), 1u);
    }  // the renderer goes first; the shape still holds its cache entry

    // The shape's cache entry comes from a renderer that no longer exists. This one has to make
    // its own texture instead of using that entry, and its count starts from nothing.
    auto second = Renderer::headless(50, 50);
    second->setBackgroundColour(0xffffff);
    second->render(*stage);
    EXPECT_EQ(second->cachedTextureCount(), 1u);
    auto f = second->captureFrame();
    EXPECT_EQ(rgbAt(*f, 5, 5), RED);

    // A resized headless renderer starts over with a surface of the new size.
    second->resize(80, 60);
    second->render(*stage);
    f = second->captureFrame();
    EXPECT_EQ(f->width(), 80);
    EXPECT_EQ(f->height(), 60);
    EXPECT_EQ(rgbAt(*f, 5, 5), RED);
    // The count is 1 again and not 2, so the texture made before the resize is not counted beside
    // the new one.
    EXPECT_EQ(second->cachedTextureCount(), 1u);

    // Textures of objects not drawn for a long while are let go, and made again when needed.
    shape->setVisible(false);
    // The loop makes 480 renders without waiting, which stand for 12 s at 40 frames a second.
    for (int i = 0; i < 12 * 40; ++i) second->render(*stage);  // 12 s of frames
    EXPECT_EQ(second->cachedTextureCount(), 0u);
    shape->setVisible(true);
    second->render(*stage);
    EXPECT_EQ(rgbAt(*second->captureFrame(), 5, 5), RED);
    EXPECT_EQ(second->cachedTextureCount(), 1u);
}

TEST_F(RendererTest, BitmapDataDrawMatchesTheScreen) {
    // The same sprite drawn into a bitmap through a matrix and shown on the stage with the
    // equivalent transform look the same.
    auto art = std::make_shared<Sprite>();
    art->graphics().beginGradientFill(Gradient::radial(0, 0, 30, {{0, 0xffcc00}, {1, 0x3366ff}}));
    art->graphics().drawCircle(0, 0, 30);
    art->graphics().endFill();
    auto outline = std::make_shared<Shape>();
    outline->graphics().lineStyle(3, 0x000000);
    outline->graphics().drawPolygon({{-25, 20}, {0, -35}, {25, 20}});
    art->addChild(outline);

    // Two limits are needed: the mean difference per pixel catches a slight shift of colour
    // everywhere, and the share of pixels that are far off catches misplaced edges that a mean
    // over the whole picture would hide.
    struct Case {
        const char* what;
        double x, y, scale, rotation;
        double meanTolerance, farOffShare;
    };
    // The screen turns a raster that is already made, while the bitmap is drawn through the
    // matrix, so the second case gets wider limits than plain moving.
    const Case cases[] = {
        {"translated", 60, 50, 1, 0, 0.5, 0.001},
        {"scaled and turned", 100, 75, 1.5, 25, 3, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->removeChildren();
        art->setPosition(c.x, c.y);
        art->setScale(c.scale);
        art->setRotation(c.rotation);
        stage->addChild(art);
        auto screen = frame();

        // Starts transparent, so the alpha of each pixel tells how much of it the drawing covers.
        BitmapData drawn(WIDTH, HEIGHT, true);
        // The sprite's own matrix is handed over so that the bitmap has the same placement as the
        // stage, where the sprite is a direct child.
        drawn.draw(*art, art->transformMatrix());
        double total = 0;
        int farOff = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                std::uint32_t p = drawn.getPixel32(x, y);
                // Alpha is the top byte, scaled to 0..1 for the blend below; black at 0.5 over
                // white becomes 127.5.
                double a = (p >> 24) / 255.0;
                Rgb s = rgbAt(*screen, x, y), d = rgbOf(p);
                // The bitmap over white, as the screen has it.
                double dr = d.r * a + 255 * (1 - a), dg = d.g * a + 255 * (1 - a), db = d.b * a + 255 * (1 - a);
                // The mean over the three channels, so one channel off by 150 gives 50 and just
                // counts as far off.
                double diff = (std::abs(dr - s.r) + std::abs(dg - s.g) + std::abs(db - s.b)) / 3;
                total += diff;
                if (diff > 48) ++farOff;
            }
        }
        EXPECT_LT(total / (WIDTH * HEIGHT), c.meanTolerance);
        EXPECT_LT(double(farOff) / (WIDTH * HEIGHT), c.farOffShare);
    }
}

TEST_F(RendererTest, BitmapsShowTheirDataAfterItChanges) {
    auto data = std::make_shared<BitmapData>(2, 2, true, 0xffff0000);
    // One blue pixel at the top right breaks the symmetry, so swapped axes or a mirrored picture
    // would show.
    data->setPixel32(1, 0, 0xff0000ff);
    auto bitmap = std::make_shared<Bitmap>(data, false);
    bitmap->setPosition(10, 10);
    bitmap->setScale(20);  // unsmoothed: each data pixel a sharp block
    stage->addChild(bitmap);

    auto f = frame();
    // At scale 20 the first data pixel covers 10 to 30 and the blue one 30 to 50 across. The
    // samples at 29 and 30 sit on either side of that border, where smoothing would mix the
    // colours.
    EXPECT_EQ(rgbAt(*f, 12, 12), RED);
    EXPECT_EQ(rgbAt(*f, 29, 29), RED);
    EXPECT_EQ(rgbAt(*f, 30, 12), BLUE);
    EXPECT_EQ(rgbAt(*f, 49, 29), BLUE);
    EXPECT_EQ(renderer->stats().uploads, 1u);
    frame();
    // Unchanged data must not be sent again, so a second frame leaves the count alone.
    EXPECT_EQ(renderer->stats().uploads, 1u);

    // Written without telling the bitmap: the renderer sees the data's version.
    data->fillRect({0, 0, 2, 2}, 0xff00ff00);
    f = frame();
    EXPECT_EQ(renderer->stats().uploads, 2u);
    EXPECT_EQ(rgbAt(*f, 30, 12), (Rgb{0, 255, 0}));

    // Tinted with an offset, the pixels go through cairo, and still follow the data.
    ColorTransform warm;
    // An offset of 255 fills the red channel whatever the pixel holds: green turns yellow and
    // black turns red.
    warm.redOffset = 255;
    bitmap->setColorTransform(warm);
    f = frame();
    EXPECT_EQ(rgbAt(*f, 30, 12), (Rgb{255, 255, 0}));
    // The lower left data pixel shows at 10 to 30 across and 30 to 50 down. Written while the tint
    // is on, it proves that the tinted copy is made again when the data changes.
    data->setPixel32(0, 1, 0xff000000);
    f = frame();
    EXPECT_EQ(rgbAt(*f, 12, 32), (Rgb{255, 0, 0}));

    // A new data object at the same place is noticed too.
    bitmap->setColorTransform({});
    // Comparing versions alone would miss this whenever the new object had the same version as the
    // old, so the object itself has to be noticed as well.
    bitmap->setBitmapData(std::make_shared<BitmapData>(2, 2, false, 0xff0000ff));
    f = frame();
    EXPECT_EQ(rgbAt(*f, 12, 12), BLUE);
}

TEST_F(RendererTest, ScreenshotIsThePngOfTheLastFrame) {
    stage->addChild(filledRect(10, 20, 30, 40, 0x0000ff));
    // Rendered directly, since the screenshot needs a finished frame but the captured copy is not
    // wanted.
    renderer->render(*stage);
    auto path = std::filesystem::temp_directory_path() / "vlork-renderer-test-shot.png";
    // The rest of the test reads this file, so it cannot go on if saving fails.
    ASSERT_TRUE(renderer->saveScreenshot(path.string()));

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, so this is checked before the pixels are read.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), WIDTH);
    EXPECT_EQ(cairo_image_surface_get_height(png), HEIGHT);
    auto pixel = [&](int x, int y) {
        // Rows are a stride apart in bytes, which may be more than four times the width, so the
        // row is found in bytes before it is read as 32-bit pixels.
        const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
        return rgbOf(reinterpret_cast<const std::uint32_t*>(row)[x]);
    };
    EXPECT_EQ(pixel(20, 30), BLUE);
    EXPECT_EQ(pixel(5, 5), WHITE);
    // This frees the pixels the helper above reads, so it has to come after the last use of it.
    cairo_surface_destroy(png);
    std::filesystem::remove(path);

    // A folder that does not exist has to give false and not an exception, which would fail the
    // test.
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-dir/shot.png"));
}
