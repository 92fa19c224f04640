/*
 * Checks the display tree, frame clips and bitmap copying through their results alone, with
 * nothing drawn. The tree and bitmap cases build objects and question them directly, since child
 * order, bounds and point conversion are answered at once. The clip cases need a PlatformFixture,
 * because clips advance when its frame() moves the virtual clock and runs the runtime. The objects
 * are held by shared pointers, and that ownership is itself tested by dropping a clip.
 */
#include <gtest/gtest.h>

#include "platform/BitmapData.h"
#include "platform/MovieClip.h"
#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "PlatformFixture.h"

using namespace platform;

namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(DisplayTree, ChildOrderAndReparenting) {
    auto parent = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    a->setName("a");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(a);  // already here: moves to the top
    EXPECT_EQ(parent->getChildIndex(a.get()), 1);
    EXPECT_EQ(parent->getChildByName("a"), a);

    other->addChild(a);  // taken out of its old container
    EXPECT_FALSE(parent->hasChild(a.get()));
    EXPECT_EQ(a->parent(), other.get());

    // Moving it back takes it out of the other container again and leaves the order a, b.
    parent->addChildAt(a, 0);
    EXPECT_EQ(parent->getChildAt(0), a);
    parent->setChildIndex(a, 5);  // clamped to the top
    EXPECT_EQ(parent->getChildIndex(a.get()), 1);

    // The parent holds this sprite by now, so accepting the call would close a loop in the tree.
    // Refusal is reported as null, and the two checks below show that the tree stays as it was.
    EXPECT_EQ(a->addChild(parent), nullptr) << "a container cannot hold its own ancestor";
    EXPECT_TRUE(parent->contains(a.get()));
    EXPECT_FALSE(a->contains(parent.get()));
}

TEST(DisplayTree, BoundsAndPointConversion) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    child->addChild(box(0, 0, 100, 50));
    root->addChild(child);
    child->setPosition(10, 20);
    child->setScale(2);

    EXPECT_DOUBLE_EQ(child->width(), 200);
    EXPECT_DOUBLE_EQ(child->height(), 100);
    Rectangle inRoot = child->getBounds(root.get());
    EXPECT_DOUBLE_EQ(inRoot.x, 10);
    EXPECT_DOUBLE_EQ(inRoot.y, 20);

    child->setRotation(90);
    // Scaling by 2 takes (10, 0) to (20, 0), the quarter turn takes that to (0, 20), and the
    // position (10, 20) gives (10, 40).
    Point p = child->localToGlobal({10, 0});
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 40, 1e-9);
    Point back = child->globalToLocal(p);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    child->setRotation(270);
    EXPECT_DOUBLE_EQ(child->rotation(), -90) << "rotation is kept within -180..180";

    child->setRotation(0);
    // The content is 100 wide, so a width of 50 is reached by replacing the old scale of 2 with 50
    // / 100.
    child->setWidth(50);
    EXPECT_DOUBLE_EQ(child->scaleX(), 0.5);
}

TEST(DisplayTree, ScrollRectShowsOnlyItsWindow) {
    auto root = std::make_shared<Sprite>();
    auto view = std::make_shared<Sprite>();
    view->addChild(box(0, 0, 500, 40));
    root->addChild(view);
    view->setPosition(100, 0);
    view->setScrollRect(Rectangle{200, 0, 100, 40});
    // The size comes from the window, not from the 500 px of content behind it.
    EXPECT_DOUBLE_EQ(view->width(), 100);
    // Content at x 250 of the view's own space shows 50 px right of its origin.
    Point p = view->localToGlobal({250, 10});
    // Window x 200 lands on the view's position 100, so 250 - 200 + 100 = 150.
    EXPECT_DOUBLE_EQ(p.x, 150);
}

TEST(MovieClip, FramesClampAndPlayingClipsAdvanceOncePerFrame) {
    PlatformFixture f;
    auto clip = std::make_shared<MovieClip>();
    auto part = std::make_shared<Sprite>();
    part->setName("part");
    clip->addChild(part);
    std::vector<int> posed;
    clip->setPoser([&](MovieClip& c, int frame) {
        posed.push_back(frame);
        c.getChildByName("part")->setX(frame * 10);
    });
    clip->setTotalFrames(5);
    EXPECT_TRUE(clip->isPlaying()) << "a clip of several frames plays from the start";

    // Frames count from 1 to the total, so 0 becomes 1 and 99 becomes 5; the poser then puts the
    // part at 5 * 10.
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_DOUBLE_EQ(part->x(), 50);
    EXPECT_FALSE(clip->isPlaying());

    clip->gotoAndPlay(4);
    f.frame();
    EXPECT_EQ(clip->currentFrame(), 5);
    f.frame();
    EXPECT_EQ(clip->currentFrame(), 1) << "a playing clip loops";
    EXPECT_EQ(clip->getChildByName("part"), part) << "named children are the same object in every frame";

    int scriptRuns = 0;
    clip->addFrameScript(3, [&] {
        ++scriptRuns;
        clip->stop();
    });
    // Two steps lead from frame 1 to frame 3, where the script stops the clip. The other three
    // frames must neither move it nor run the script again.
    f.frames(5);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(scriptRuns, 1);
}

TEST(MovieClip, ADroppedClipStopsPlayingQuietly) {
    PlatformFixture f;
    std::weak_ptr<MovieClip> weak;
    {
        auto clip = std::make_shared<MovieClip>();
        clip->setTotalFrames(3);
        weak = clip;
    }
    // Expiry proves that the runtime keeps no owning reference to a playing clip.
    EXPECT_TRUE(weak.expired());
    f.frames(3);  // must not touch the dead clip
}

TEST(BitmapData, CopyIntoAnOpaqueBitmapStaysOpaque) {
    BitmapData clear(4, 4, true, 0x00000000);
    clear.setPixel32(1, 1, 0x80ff0000);
    BitmapData opaque(4, 4, false, 0xff00ff00);
    opaque.copyPixels(clear, clear.rect(), {0, 0});
    // The shift leaves the alpha byte. The source pixel here has alpha 0, yet the opaque bitmap
    // must still report 255.
    EXPECT_EQ(opaque.getPixel32(0, 0) >> 24, 0xffu);
    EXPECT_EQ(opaque.getPixel32(1, 1) >> 24, 0xffu);
    BitmapData target(4, 4, true, 0xff00ff00);
    target.copyPixels(clear, clear.rect(), {0, 0});
    EXPECT_EQ(target.getPixel32(0, 0), 0u) << "a transparent bitmap takes the source's pixels as they are";
}
