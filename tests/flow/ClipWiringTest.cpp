/*
 * Checks how a ClipWiring waits for the children of a clip, or for a condition, and finishes once.
 * The fixture drives a Runtime from a virtual clock, so nothing happens between calls to frame(),
 * and each test adds children or changes a flag between frames to see what the next one does. The
 * last test looks at findChild by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/ClipWiring.h"
#include "platform/Clock.h"
#include "platform/MovieClip.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"

using vlork::ClipWiring;
using vlork::findChild;

namespace {

class ClipWiringTest : public ::testing::Test {
protected:
    // Moves the clock on by one frame's time before running the frame, so a test's time depends
    // only on how often it calls this.
    void frame() {
        clock.advance(platform::Runtime::FRAME_MS);
        runtime.runFrame();
    }
    static platform::SpritePtr child(platform::DisplayObjectContainer& parent, const char* name) {
        auto c = std::make_shared<platform::Sprite>();
        c->setName(name);
        parent.addChild(c);
        return c;
    }

    // Declared before runtime, which is built from it: members are initialised in the order of
    // their declaration.
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    std::shared_ptr<platform::MovieClip> clip = std::make_shared<platform::MovieClip>();
};

}  // namespace

TEST_F(ClipWiringTest, WiresEachChildOnceAsItAppearsAndFinishesOnceWhenAllAreThere) {
    std::vector<std::string> log;
    ClipWiring wiring(clip);
    wiring.await("a", [&](const platform::DisplayObjectPtr& c) { log.push_back("wire " + c->name()); })
        .awaitAll({"b", "box/c"}, [&](const std::vector<platform::DisplayObjectPtr>& cs) {
            log.push_back("wire " + cs[0]->name() + "+" + cs[1]->name());
        })
        .whileWaiting([&] { log.push_back("waiting"); })
        .finish([&] { log.push_back("finish"); });

    frame();
    child(*clip, "a");
    frame();
    child(*clip, "b");
    frame();  // "b" alone does not make the group
    auto box = child(*clip, "box");
    child(*box, "c");
    frame();
    frame();
    // Frame by frame: nothing is there; "a" is wired but the group is missing; "b" alone changes
    // nothing; "c" inside "box" completes the group and the finish follows at once, without
    // another "waiting". The fifth frame adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "wire a", "waiting", "waiting", "wire b+c", "finish"}));
    EXPECT_TRUE(wiring.done());
    EXPECT_FALSE(clip->hasEventListener(platform::Event::ENTER_FRAME));
}

TEST_F(ClipWiringTest, AClipWithoutItsChildrenKeepsWaitingOffTheDisplayAndAConditionHoldsTheFinish) {
    bool ready = false;
    int finished = 0;
    ClipWiring missing(clip);
    missing.await("never").finish([&] { ++finished; });
    auto other = std::make_shared<platform::Sprite>();
    ClipWiring waiting(other);
    // Waits on a sprite without children, so the condition alone decides; it is looked at again
    // each frame, and one frame after it turns true is enough.
    waiting.awaitCondition([&] { return ready; }).finish([&] { ++finished; });

    for (int i = 0; i < 50; ++i) frame();
    EXPECT_FALSE(missing.done());
    EXPECT_FALSE(waiting.done());
    ready = true;
    frame();
    EXPECT_TRUE(waiting.done());
    // The one finish is that of the condition; the wiring whose child never came has not run its
    // own.
    EXPECT_EQ(finished, 1);
}

TEST_F(ClipWiringTest, NoCheckRunsForAClipThatIsGoneOrAWiringThatIsGone) {
    int checks = 0;
    {
        ClipWiring wiring(clip);
        // Never true, so the wiring cannot finish by itself: only its end of scope can take the
        // listener off the clip.
        wiring.awaitCondition([&] { ++checks; return false; });
        frame();
        EXPECT_EQ(checks, 1);
    }
    frame();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(clip->hasEventListener(platform::Event::ENTER_FRAME));

    auto shortLived = std::make_shared<platform::Sprite>();
    ClipWiring orphan(shortLived);
    orphan.awaitCondition([&] { ++checks; return false; });
    // Drops the test's only reference while orphan still exists. If the wiring kept the clip
    // alive, the next frame would raise the count to 2.
    shortLived.reset();
    frame();
    EXPECT_EQ(checks, 1);
}

TEST(FindChild, PrefersDirectChildrenAndLooksThroughUnnamedGroups) {
    auto root = std::make_shared<platform::Sprite>();
    auto group = std::make_shared<platform::Sprite>();
    root->addChild(group);
    auto deep = std::make_shared<platform::Sprite>();
    deep->setName("btn");
    group->addChild(deep);
    EXPECT_EQ(findChild(*root, "btn"), deep);
    auto direct = std::make_shared<platform::Sprite>();
    direct->setName("btn");
    root->addChild(direct);
    // The direct child wins although it was added after the group that holds the other "btn".
    EXPECT_EQ(findChild(*root, "btn"), direct);
    // A path must resolve to its last part; finding "btn" alone is not enough.
    EXPECT_EQ(findChild(*root, "btn/none"), nullptr);
    EXPECT_EQ(findChild(*root, "a//b"), nullptr);
}
