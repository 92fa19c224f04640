#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "art/ArtLibrary.h"
#include "game/costume/ReadyVectorAnimation.h"
#include "game/costume/VectorAnimation.h"
#include "game/costume/VlorkMC_VectorAnimations.h"
#include "game/util/Randomizer.h"

using namespace vlork;
using Costume = VlorkMC_VectorAnimations;

namespace {

class CostumeTest : public ::testing::Test {
protected:
    // The stand-in clothing has pure colours that the tests can look for.
    void SetUp() override { GameHarness::registerStandInArt(true); }
    // Art is registered through free functions and not held by the fixture, so the real art has to
    // be put back for tests that run later in the same process.
    void TearDown() override { art::registerAllArt(); }
    // The clock stands before the runtime because members are initialised in this order and the
    // runtime is constructed from the clock.
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
};

std::vector<VectorAnimationPtr> animationsOf(const Costume& c) {
    return {c.standAnim, c.walkAnim, c.walkBlinkAnim, c.jumpAnim, c.hitAnim,
            c.koAnim,    c.stunnedAnim, c.iceCubedAnim, c.cautiousAnim};
}

// The pieces of clothing whose pure colour shows in a frame.
std::set<int> piecesShown(const platform::BitmapData& frame) {
    std::set<int> shown;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint32_t p = frame.getPixel32(x, y);
            // Pixels that are not fully opaque are skipped, so the comparison below sees solid
            // colour and no half-transparent edges.
            if ((p >> 24) != 0xff) continue;
            for (int piece = 0; piece < 4; ++piece)
                if ((p & 0xffffff) == GameHarness::STAND_IN_CLOTHING_COLOUR[piece]) shown.insert(piece);
        }
    return shown;
}

std::shared_ptr<platform::MovieClip> plainClip(int frames) {
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setTotalFrames(frames);
    return clip;
}

}  // namespace

TEST_F(CostumeTest, UnboughtClothingIsMissingFromEveryFrameOfEveryAnimation) {
    // The two alternating patterns show that each flag rules its own piece: {1, 0, 1, 0} must show
    // exactly the pieces 0 and 2.
    const std::array<int, 4> cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}};
    for (const auto& flags : cases) {
        std::set<int> expected;
        for (int piece = 0; piece < 4; ++piece)
            if (flags[std::size_t(piece)]) expected.insert(piece);
        Costume costume(flags);
        for (const auto& anim : animationsOf(costume)) {
            // An animation without frames would pass unnoticed, since the loop below would have
            // nothing to compare.
            ASSERT_GT(anim->totalFrames(), 0);
            for (const auto& bmp : anim->frames())
                ASSERT_EQ(piecesShown(*bmp->bitmapData()), expected)
                    << flags[0] << flags[1] << flags[2] << flags[3];
        }
    }
}

TEST_F(CostumeTest, BitmapSizesAndPlacesFollowTheScaledRectangles) {
    Costume costume({0, 0, 0, 0});
    struct Case {
        VectorAnimationPtr anim;
        int w, h;
        double x, y;
    };
    // Places are the offsets of a frame's top left corner. The standing frame is centred on x = 0,
    // as -31.5 is half of its width 63, while the knocked-out one is not: it reaches from -94.5 to
    // 73.5.
    const Case cases[] = {
        {costume.iceCubedAnim, 257, 241, -210, -105},
        {costume.standAnim, 63, 105, -31.5, -42},
        {costume.hitAnim, 63, 126, -31.5, -42},
        {costume.koAnim, 168, 105, -94.5, -42},
        {costume.stunnedAnim, 63, 105, -31.5, -48.3},
    };
    for (const Case& c : cases) {
        for (const auto& bmp : c.anim->frames()) {
            EXPECT_EQ(bmp->bitmapData()->width(), c.w);
            EXPECT_EQ(bmp->bitmapData()->height(), c.h);
            // The places are scaled fractions such as -48.3, which have no exact binary form,
            // hence the tolerance.
            EXPECT_NEAR(bmp->x(), c.x, 1e-9);
            EXPECT_NEAR(bmp->y(), c.y, 1e-9);
        }
    }
    EXPECT_EQ(costume.hitAnim->y(), -30);
    EXPECT_EQ(costume.currFrameId(), Costume::STAND_ANIM_FRAME);
    EXPECT_EQ(costume.currAnim(), costume.standAnim);
    EXPECT_EQ(costume.numChildren(), 1);
}

TEST_F(CostumeTest, OneShotAnimationsStayOnTheirLastFrameAndLoopingOnesWrap) {
    // Thirty frames are numbered 0 to 29, so 28 steps lead to frame 28 and the 29th step to the
    // last one.
    auto clip = plainClip(30);
    VectorAnimation once(*clip, {0, 0, 4, 4}, false);
    VectorAnimation loop(*clip, {0, 0, 4, 4}, true);
    for (int i = 0; i < 28; ++i) {
        once.nextFrame();
        loop.nextFrame();
    }
    EXPECT_EQ(once.currFrameNum(), 28);
    EXPECT_TRUE(once.isAtEnd());  // on the second-to-last frame
    once.nextFrame();
    loop.nextFrame();
    // isAtEnd() is false again on the last frame itself, so a caller has to ask while the
    // second-to-last frame is up.
    EXPECT_FALSE(once.isAtEnd());
    once.nextFrame();
    loop.nextFrame();
    EXPECT_EQ(once.currFrameNum(), 29);
    EXPECT_EQ(loop.currFrameNum(), 0);
    // The child is the very bitmap object held in the frame list, not a copy of it.
    EXPECT_EQ(once.getChildAt(0), once.frames().back());
    once.reset();
    EXPECT_EQ(once.getChildAt(0), once.frames().front());
}

TEST_F(CostumeTest, AReadyAnimationEndsOnItsLastFrameAndCopiesFramesIntoItsBuffer) {
    auto frames = std::make_shared<FrameList>();
    // Frame i is filled with opaque colour value i, so one pixel of the buffer tells which frame
    // was copied last: frame 29 reads 0xff00001d.
    for (int i = 0; i < 30; ++i) frames->push_back(std::make_shared<platform::BitmapData>(4, 4, true, 0xff000000u | i));
    ReadyVectorAnimation anim(frames, {0, 0, 4, 4}, false);
    EXPECT_EQ(anim.bitmapData()->getPixel32(1, 1), 0xff000000u);
    for (int i = 0; i < 28; ++i) anim.nextFrame();
    // Unlike VectorAnimation above, this type is not yet at its end on frame 28; it is so on frame
    // 29.
    EXPECT_FALSE(anim.isAtEnd());
    anim.nextFrame();
    EXPECT_TRUE(anim.isAtEnd());
    EXPECT_EQ(anim.currFrameNum(), 29);
    EXPECT_EQ(anim.bitmapData()->getPixel32(1, 1), 0xff00001du);
    anim.nextFrame();
    EXPECT_EQ(anim.currFrameNum(), 29);
}

TEST_F(CostumeTest, SetAnimKeepsOrRestartsAsEachAnimationAsks) {
    Costume costume({0, 0, 0, 0});
    costume.setAnim(Costume::JUMP_ANIM_FRAME);
    // Five steps move the animation off frame 0, so that keeping it and restarting it give
    // different numbers.
    for (int i = 0; i < 5; ++i) costume.currAnim()->nextFrame();
    costume.setAnim(Costume::JUMP_ANIM_FRAME);
    EXPECT_EQ(costume.jumpAnim->currFrameNum(), 5);
    costume.setAnim(Costume::HIT_ANIM_FRAME);
    for (int i = 0; i < 5; ++i) costume.currAnim()->nextFrame();
    costume.setAnim(Costume::HIT_ANIM_FRAME);
    EXPECT_EQ(costume.hitAnim->currFrameNum(), 0);
    EXPECT_EQ(costume.numChildren(), 1);

    // A fixed seed makes the random choice between the two walk clips repeatable; twenty calls are
    // enough for both to turn up.
    Randomizer::seed(3);
    std::set<VectorAnimation*> walks;
    costume.setAnim(Costume::WALK_ANIM_FRAME);
    costume.currAnim()->nextFrame();
    costume.currAnim()->nextFrame();
    const int frame = costume.currAnim()->currFrameNum();
    for (int i = 0; i < 20; ++i) {
        costume.setAnim(Costume::WALK_ANIM_FRAME);
        walks.insert(costume.currAnim().get());
        EXPECT_EQ(costume.currFrameId(), Costume::WALK_ANIM_FRAME);
    }
    EXPECT_EQ(walks.size(), 2u);  // either walk clip, chosen anew
    // Either clip may be the current one here. The larger number shows that one of them still
    // stands on the frame reached before the twenty calls and that neither has gone past it.
    EXPECT_EQ(std::max(costume.walkAnim->currFrameNum(), costume.walkBlinkAnim->currFrameNum()), frame);
}
