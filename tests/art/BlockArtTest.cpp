/*
 * Checks the block art and its effects against the outlines and boxes they must fit. The suite
 * registers the art once, and the tests then create clips by name from the shared registry. Names
 * and outlines come from the same artSpecs() that the registration used. Extents are measured from
 * drawn pixels: drawnBox() rasterises a clip and expectInside() compares the result with the
 * allowed box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "art/ArtLibrary.h"
#include "art/Style.h"
#include "art/blocks/BlockArt.h"
#include "game/pe/BlockPartsCoords.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/MovieClip.h"

using namespace platform;

namespace {

class BlockArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art::registerAllArt();
        art::registerBlockArt(vlork::BlockPartsCoords::artSpecs());
    }

    // The box of the pixels an object draws at its current frame, in its own space, found at
    // twice the size within `within` (grown by a margin).
    static Rectangle drawnBox(const DisplayObject& o, const Rectangle& within) {
        // The margin lets paint outside `within` show up instead of being cropped away. Paint
        // reaching beyond even the margin is cut, but what remains still lies far enough out to
        // fail expectInside(). A box of 111 by 66 needs a bitmap of 270 by 180.
        const double scale = 2, margin = 12;
        BitmapData bmp(int(std::ceil((within.width + 2 * margin) * scale)),
                       int(std::ceil((within.height + 2 * margin) * scale)));
        // Puts the top left of `within` at pixel (24, 24), which is the margin at double size. The
        // return below undoes this: pixel 24 / 2 - 12 gives the corner again.
        bmp.draw(o, Matrix{scale, 0, 0, scale, (margin - within.x) * scale, (margin - within.y) * scale});
        const Rectangle px = bmp.opaqueBounds();
        if (px.isEmpty()) return {};
        return {px.x / scale - margin + within.x, px.y / scale - margin + within.y, px.width / scale,
                px.height / scale};
    }

    // Uses EXPECT for each side, so one run reports all the sides that stick out. The slack is in
    // the object's own units, which makes it one pixel of the doubled bitmap.
    static void expectInside(const Rectangle& drawn, const Rectangle& box, const std::string& what) {
        // Half a pixel of antialiasing at the doubled size.
        const double slack = 0.5;
        EXPECT_GE(drawn.x, box.x - slack) << what;
        EXPECT_GE(drawn.y, box.y - slack) << what;
        EXPECT_LE(drawn.right(), box.right() + slack) << what;
        EXPECT_LE(drawn.bottom(), box.bottom() + slack) << what;
    }
};

TEST_F(BlockArt, EveryBlockHasItsDamageLooksAndItsGemWhereLevelsGiveOne) {
    const auto specs = vlork::BlockPartsCoords::artSpecs();
    ASSERT_EQ(specs.size(), 12u);
    for (const auto& spec : specs) {
        const std::string name = art::blockArtStem(spec.material, spec.shape) + "MC";
        auto clip = createAssetAs<MovieClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GE(clip->totalFrames(), 3) << name;
        // The cast gives null both for a missing child and for one that is not a MovieClip. Boards
        // are therefore checked on the child itself, so that a gem of any type fails there.
        auto gem = std::dynamic_pointer_cast<MovieClip>(clip->getChildByName("gemMC"));
        if (spec.shape == art::BlockShape::Board) {
            EXPECT_EQ(clip->getChildByName("gemMC"), nullptr) << name;
        } else {
            ASSERT_NE(gem, nullptr) << name;
            EXPECT_GE(gem->totalFrames(), 1) << name;
        }
        // The cracks of the later looks change the picture.
        const Rectangle box = clip->getBounds(clip.get());
        // Both looks use the box measured once above, so their bitmaps have the same size and
        // origin and can be compared pixel by pixel. The offset leaves a border of one pixel: a
        // box starting at x -20 is shifted by 21. Each call moves the shared clip to another
        // frame, so it draws into a bitmap of its own.
        auto look = [&](int frame) {
            clip->gotoAndStop(frame);
            auto bmp = std::make_shared<BitmapData>(int(box.width) + 2, int(box.height) + 2);
            bmp->draw(*clip, Matrix::translation(1 - box.x, 1 - box.y));
            return bmp;
        };
        auto intact = look(1), cracked = look(3);
        int changed = 0;
        for (int y = 0; y < intact->height(); ++y)
            for (int x = 0; x < intact->width(); ++x) changed += intact->getPixel32(x, y) != cracked->getPixel32(x, y);
        EXPECT_GT(changed, 20) << name;
    }
}

TEST_F(BlockArt, EachPartIsDrawnWithinItsOutline) {
    std::size_t parts = 0;
    for (const auto& spec : vlork::BlockPartsCoords::artSpecs()) {
        const std::string stem = art::blockArtStem(spec.material, spec.shape);
        for (std::size_t k = 0; k < spec.parts.size(); ++k, ++parts) {
            // Part names count from 1 while the outlines count from 0, so spec.parts[0] belongs to
            // "Part1MC".
            const std::string name = stem + "Part" + std::to_string(k + 1) + "MC";
            auto part = createAsset(name);
            ASSERT_NE(part, nullptr) << name;
            Rectangle outline = art::boundsOf(spec.parts[k]);
            // Grows the outline by LINE on all four sides, leaving room for a line drawn along its
            // edge.
            outline = {outline.x - art::LINE, outline.y - art::LINE, outline.width + 2 * art::LINE,
                       outline.height + 2 * art::LINE};
            const Rectangle drawn = drawnBox(*part, outline);
            ASSERT_FALSE(drawn.isEmpty()) << name;
            expectInside(drawn, outline, name);
        }
        // The number after the last part must be unregistered: a block with four outlines may have
        // no "Part5MC".
        EXPECT_FALSE(AssetRegistry::instance().has(stem + "Part" + std::to_string(spec.parts.size() + 1) + "MC"));
    }
    EXPECT_EQ(parts, 55u);
}

// The effects are pre-rendered into fixed boxes; whatever lies outside is cut off.
TEST_F(BlockArt, EffectsStayInTheBoxesTheyArePreRenderedInto) {
    struct Effect {
        const char* name;
        // In the clip's own space, so the origin can lie inside it: {-62, -192, 101, 214} covers x
        // -62 to 39 and y -192 to 22.
        Rectangle box;
    };
    const Effect effects[] = {
        {"PoofAnimMC", {0, 0, 111, 66}},
        {"IceGemPoofAnimMC", {-62, -192, 101, 214}},
        {"StoneGemPoofAnimMC", {-62, -192, 101, 214}},
        {"WoodGemPoofAnimMC", {-62, -192, 101, 214}},
    };
    for (const Effect& e : effects) {
        auto clip = createAssetAs<MovieClip>(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_GT(clip->totalFrames(), 10) << e.name;
        bool drawsSomething = false;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            const Rectangle drawn = drawnBox(*clip, e.box);
            // Blank frames are allowed, but at least one frame must draw something, or an empty
            // clip would pass.
            if (drawn.isEmpty()) continue;
            drawsSomething = true;
            expectInside(drawn, e.box, std::string(e.name) + " frame " + std::to_string(f));
        }
        EXPECT_TRUE(drawsSomething) << e.name;
    }
}

TEST_F(BlockArt, AWaterSplashPlaysOnceAndHoldsItsLastFrame) {
    auto splash = createAssetAs<MovieClip>("WaterSplashMC");
    ASSERT_NE(splash, nullptr);
    ASSERT_GT(splash->totalFrames(), 1);
    splash->gotoAndPlay(1);
    // Twice the frame count tells holding from looping. A clip of 10 frames that looped would be
    // back on frame 1 after 20 steps, while one that stops stays on 10. With a single frame the
    // two would look alike, hence the check above.
    for (int i = 0; i < splash->totalFrames() * 2; ++i) MovieClip::advanceAllPlaying();
    EXPECT_EQ(splash->currentFrame(), splash->totalFrames());
    EXPECT_FALSE(splash->isPlaying());
}

}  // namespace
