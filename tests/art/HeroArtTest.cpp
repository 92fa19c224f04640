/*
 * Creates the hero's clips and the two thumb strips by name and judges them by their children,
 * their frames and the pixels they draw. The pixel tests of the hero go through renderLikeCostume,
 * which applies a row of heroClipPlacements, so they measure clip and placement together. The art
 * is registered once, before the first test of the suite, and the lookups by name depend on that.
 * A clip is put on a frame with gotoAndStop before it is drawn, and its picture is then compared
 * with another or with the costume's rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "art/ArtLibrary.h"
#include "art/ThumbStrips.h"
#include "art/VlorkArt.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/MovieClip.h"

using namespace platform;

namespace {

class HeroArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art::registerAllArt(); }

    static MovieClipPtr clip(const std::string& name) { return createAssetAs<MovieClip>(name); }

    // The frame as the costume draws it: through the clip's placement, into a bitmap with a
    // margin of MARGIN px around the costume's own bitmap, so that art spilling out shows.
    static constexpr int MARGIN = 12;
    // The bitmap is larger than width x height by MARGIN on all four sides, so the costume's pixel
    // (0, 0) is the bitmap's (12, 12).
    struct Render {
        std::unique_ptr<BitmapData> bitmap;
        int width, height;  // of the costume's bitmap
    };
    static Render renderLikeCostume(MovieClip& c, const art::HeroClipPlacement& p) {
        const double s = art::HERO_COSTUME_SCALE;
        // int() cuts the fraction: a scaled width of 100.9 gives 100 columns, and art in the last
        // 0.9 px then counts as outside.
        int w = int(p.rect.width * s), h = int(p.rect.height * s);
        auto bd = std::make_unique<BitmapData>(w + 2 * MARGIN, h + 2 * MARGIN);
        // The translation is in bitmap pixels, after the scaling, so tx and ty are multiplied by s
        // as well: a clip point x lands at (x + tx) * s + 12.
        bd->draw(c, Matrix{s, 0, 0, s, p.tx * s + MARGIN, p.ty * s + MARGIN});
        return {std::move(bd), w, h};
    }
    static int alphaAt(const BitmapData& b, int x, int y) { return int(b.getPixel32(x, y) >> 24); }
};

// Lower bounds, not exact lengths. The keys also serve as the list of hero clips, and their number
// has to match the placement table.
const std::map<std::string, int> kMinimumFrames{
    {"VlorkStandAnimMC", 2},    {"VlorkWalkAnimMC", 2},     {"VlorkWalkWithBlinkAnimMC", 2},
    {"VlorkJumpAnimMC", 28},    {"VlorkHitAnim2MC", 26},    {"VlorkKO_AnimMC", 2},
    {"VlorkStunnedAnimMC", 94}, {"VlorkIceCubedAnimMC", 2}, {"VlorkCautiousAnimMC", 164},
};

TEST_F(HeroArt, RegistryAnswersEveryHeroClipAndBothThumbStrips) {
    for (auto& [name, frames] : kMinimumFrames) {
        EXPECT_TRUE(AssetRegistry::instance().has(name)) << name;
        EXPECT_NE(clip(name), nullptr) << name;
    }
    for (const char* name : {"ThumbControllerLeftMC", "ThumbControllerRightMC"}) EXPECT_NE(createAsset(name), nullptr) << name;
    EXPECT_EQ(art::heroClipPlacements().size(), kMinimumFrames.size());
}

TEST_F(HeroArt, EveryClipKeepsTheSameClothingChildrenThroughAllFramesAndHasEnoughFrames) {
    for (auto& [name, minimum] : kMinimumFrames) {
        SCOPED_TRACE(name);
        auto c = clip(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->totalFrames(), minimum);
        // Addresses noted before any stepping. A piece rebuilt on a later frame would still be
        // found by name but would be another object, without the visibility set on the first one.
        std::map<std::string, DisplayObject*> first;
        for (auto& piece : art::heroClothingNames()) {
            auto child = c->getChildByName(piece);
            ASSERT_NE(child, nullptr) << piece;
            first[piece] = child.get();
        }
        // Frame by frame as the costume steps it, then around the loop once more by playing.
        for (int f = 1; f <= c->totalFrames(); ++f) {
            c->gotoAndStop(f);
            ASSERT_EQ(c->currentFrame(), f);
            for (auto& [piece, obj] : first) ASSERT_EQ(c->getChildByName(piece).get(), obj) << piece << " frame " << f;
        }
        c->gotoAndPlay(1);
        // One step more than the clip has frames: 28 frames get 29 steps, so the jump from the
        // last frame back to the first is included.
        for (int k = 0; k < c->totalFrames() + 1; ++k) MovieClip::advanceAllPlaying();
        for (auto& [piece, obj] : first) EXPECT_EQ(c->getChildByName(piece).get(), obj) << piece;
        c->stop();
    }
}

TEST_F(HeroArt, HidingClothingRemovesItsPixelsAndStaysHiddenInEveryFrame) {
    const std::vector<std::vector<std::string>> pieces{{"earmuffFront", "earmuffBack"},
                                                       {"scarf", "scarfDrape1", "scarfDrape2"},
                                                       {"rightMitten", "leftMitten"},
                                                       {"rightBoot", "leftBoot"}};
    for (auto& p : art::heroClipPlacements()) {
        SCOPED_TRACE(p.clip);
        auto c = clip(p.clip);
        c->gotoAndStop(1);
        auto dressed = renderLikeCostume(*c, p);
        for (auto& piece : pieces) {
            for (auto& n : piece) c->getChildByName(n)->setVisible(false);
            auto bare = renderLikeCostume(*c, p);
            int changed = 0;
            for (int y = 0; y < dressed.bitmap->height(); ++y)
                for (int x = 0; x < dressed.bitmap->width(); ++x)
                    if (dressed.bitmap->getPixel32(x, y) != bare.bitmap->getPixel32(x, y)) ++changed;
            EXPECT_GT(changed, 20) << piece.front();
            // Shown again so that the next garment is compared with the fully dressed picture and
            // its count holds just its own pixels.
            for (auto& n : piece) c->getChildByName(n)->setVisible(true);
        }
        // Hidden once, before the frames are drawn: no frame brings a piece back.
        for (auto& n : art::heroClothingNames()) c->getChildByName(n)->setVisible(false);
        for (int f = 1; f <= c->totalFrames(); ++f) c->gotoAndStop(f);
        for (auto& n : art::heroClothingNames()) EXPECT_FALSE(c->getChildByName(n)->visible()) << n;
        // And the bare vlork is still there.
        c->gotoAndStop(1);
        auto bare = renderLikeCostume(*c, p);
        EXPECT_FALSE(bare.bitmap->opaqueBounds().isEmpty());
    }
}

TEST_F(HeroArt, EveryFrameFitsTheCostumeBitmapAndTheFeetStandOnTheWheel) {
    for (auto& p : art::heroClipPlacements()) {
        SCOPED_TRACE(p.clip);
        auto c = clip(p.clip);
        // Gathers entries such as " 12(30)", frame 12 with 30 pixels outside, so that one failure
        // names all the cut frames of a clip.
        std::string cutFrames;
        for (int f = 1; f <= c->totalFrames(); ++f) {
            c->gotoAndStop(f);
            auto r = renderLikeCostume(*c, p);
            int outside = 0;
            for (int y = 0; y < r.bitmap->height(); ++y)
                for (int x = 0; x < r.bitmap->width(); ++x) {
                    // Half-open on both axes: with a width of 100, columns 12 to 111 are inside.
                    bool inside = x >= MARGIN && x < MARGIN + r.width && y >= MARGIN && y < MARGIN + r.height;
                    // Antialiased fringes of a fraction of a pixel are not art that is cut off.
                    if (!inside && alphaAt(*r.bitmap, x, y) > 24) ++outside;
                }
            if (outside > 0) cutFrames += ' ' + std::to_string(f) + "(" + std::to_string(outside) + ")";
        }
        EXPECT_EQ(cutFrames, "") << "frames cut off (pixels outside)";
    }
    // Standing, the soles rest on the bottom of the wheel.
    for (const char* name : {"VlorkStandAnimMC", "VlorkWalkAnimMC", "VlorkCautiousAnimMC", "VlorkJumpAnimMC"}) {
        SCOPED_TRACE(name);
        auto& table = art::heroClipPlacements();
        // The result is dereferenced at once, so each name in this list needs a row in the table.
        auto& p = *std::find_if(table.begin(), table.end(), [&](auto& q) { return q.clip == name; });
        auto c = clip(name);
        // The jump is judged at its last frame. std::string makes this compare the text; two const
        // char* would compare addresses.
        c->gotoAndStop(name == std::string("VlorkJumpAnimMC") ? c->totalFrames() : 1);
        auto r = renderLikeCostume(*c, p);
        int lowest = -1;
        for (int y = 0; y < r.bitmap->height(); ++y)
            for (int x = 0; x < r.bitmap->width(); ++x)
                if (alphaAt(*r.bitmap, x, y) > 128) lowest = y;
        const double s = art::HERO_COSTUME_SCALE;
        // Undoes the drawing: lowest + 1 is the lower edge of the last solid row, MARGIN leads
        // back to the costume's bitmap, and the rect and costume offsets lead on to the scale of
        // HERO_FEET_Y. A lowest of 111 gives 100 before the offsets.
        double costumeY = lowest + 1 - MARGIN + p.rect.y * s + p.costumeY;
        EXPECT_NEAR(costumeY, art::HERO_FEET_Y, 2.5);
    }
}

TEST_F(HeroArt, ThumbStripsAre300PxTallAtTheirScreenEdges) {
    auto left = createAsset("ThumbControllerLeftMC");
    auto right = createAsset("ThumbControllerRightMC");
    Rectangle l = left->getBounds(left.get()), r = right->getBounds(right.get());
    EXPECT_DOUBLE_EQ(l.y, 0);
    EXPECT_DOUBLE_EQ(l.height, art::THUMB_STRIP_HEIGHT);
    EXPECT_DOUBLE_EQ(r.y, 0);
    EXPECT_DOUBLE_EQ(r.height, art::THUMB_STRIP_HEIGHT);
    EXPECT_GE(l.x, 0);
    EXPECT_NEAR(l.right(), art::THUMB_STRIP_WIDTH, 1);
    // The right strip's origin is the right screen edge: all of it lies to its left.
    EXPECT_LE(r.right(), 0);
    EXPECT_NEAR(r.x, -art::THUMB_STRIP_WIDTH, 1);
    // Drawn, they cover their zone and are see-through.
    BitmapData bd(100, 300);
    // Moves the strip's origin to the bitmap's right edge: column 95 is x = -5 of the strip and
    // column 5 is x = -95.
    bd.draw(*right, Matrix::translation(100, 0));
    EXPECT_EQ(bd.getPixel32(5, 150) >> 24, 0u);  // beyond its width nothing is drawn
    std::uint32_t alpha = bd.getPixel32(100 - 5, 20) >> 24;
    EXPECT_GT(alpha, 0u);
    EXPECT_LT(alpha, 255u);
}

}  // namespace
