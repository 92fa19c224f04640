/*
 * Exercises event dispatch and the per-frame runtime by having listeners append to a local list,
 * then comparing that list with an exact expected order or count. The first two tests dispatch
 * straight on display objects and need no runtime. The others build a fixture, put objects on its
 * stage, feed input records and run a frame before looking at the results, so an expectation holds
 * only after the frame call. Listeners capture the lists and counters by reference, which is why
 * those locals have to live as long as events can still arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/MovieClip.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/Sprite.h"
#include "PlatformFixture.h"

using namespace platform;

namespace {

// The rectangle is drawn from the local origin and the sprite is then moved, so a panel at 50, 50
// sized 50 by 50 covers 50 to 100 on both stage axes. The caller still has to add it to a parent.
std::shared_ptr<Sprite> panel(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x3366aa);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

InputEvent touch(InputEvent::Kind k, std::int64_t id, double x, double y) { return {k, id, x, y}; }

}  // namespace

TEST(Events, RemovingListenersDuringDispatchIsSafe) {
    auto a = std::make_shared<Sprite>();
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is
    // assigned only once the second listener is registered, before any dispatch.
    ListenerId second = 0;
    a->addEventListener("ping", [&](Event&) {
        calls.push_back("first");
        a->removeEventListener(second);  // removed before it runs: skipped
        a->addEventListener("ping", [&](Event&) { calls.push_back("late"); });
    });
    second = a->addEventListener("ping", [&](Event&) { calls.push_back("second"); });
    Event e("ping");
    a->dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    Event again("ping");
    a->dispatchEvent(again);
    // A removal counts at once but an addition waits for the next dispatch. The first listener
    // adds another "late" during this run too, yet only the one added by the previous dispatch is
    // heard.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

// The route from leaf to root has to be settled before listeners run: looking up the parent after
// the leaf's listener would find none, and mid and root would hear nothing.
TEST(Events, BubblingSurvivesTheTargetLeavingTheTree) {
    auto root = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    root->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> order;
    leaf->addEventListener("bang", [&](Event&) {
        order.push_back("leaf");
        // The local shared pointer still owns the leaf after this, so the target pointer that mid
        // compares stays valid.
        mid->removeChild(leaf);  // gone from the tree mid-dispatch
    });
    mid->addEventListener("bang", [&](Event& e) {
        order.push_back("mid");
        EXPECT_EQ(e.target(), leaf.get());
    });
    root->addEventListener("bang", [&](Event&) { order.push_back("root"); });
    Event e("bang", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "mid", "root"}));
}

// Listeners are registered in a different order from the expected one, clip first and input after
// the frame listeners, so the result reflects the frame's phases and not registration.
TEST(Runtime, FrameOrderIsInputTimersFrameEventsClipsTweens) {
    PlatformFixture f;
    std::vector<std::string> order;
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(10);
    // Parking on frame 1 before playing makes the next advance land on frame 2, where the script
    // sits.
    clip->gotoAndStop(1);
    clip->play();
    clip->addFrameScript(2, [&] { order.push_back("clip"); });

    auto offStage = std::make_shared<Sprite>();  // frame events reach objects off the display too
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("frame-b"); });
    f.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("frame-c"); });
    f.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { order.push_back("input"); });

    // The delay has to elapse within the single frame run below, and the repeat count of 1 allows
    // only one entry.
    auto timer = std::make_shared<Timer>(10, 1);
    timer->addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back("timer"); });
    timer->start();

    auto target = std::make_shared<Sprite>();
    Tweener::to(target, 1.0, {.props = {{"x", 100}}, .ease = Easing::linear, .onUpdate = [&] {
                                  // Consecutive updates collapse into one entry, so the expected
                                  // list doesn't depend on how often the callback runs.
                                  if (order.empty() || order.back() != "tween") order.push_back("tween");
                              }});

    f.input({InputEvent::Kind::KeyDown, 0, 0, 0, 65});
    f.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "frame-b", "frame-c", "clip", "tween"}));
    // The frame covers 0.025 of the tween's duration, and with linear easing 100 * 0.025 gives
    // 2.5.
    EXPECT_NEAR(target->x(), 2.5, 1e-9) << "a new tween steps by the elapsed time of the frame it was made in";
}

// Later children lie on top. The hidden panel is added last and covers both probe points, so it
// would win each of them if invisible objects were not skipped.
TEST(Runtime, HitTestingFindsTheTopmostVisibleEnabledObject) {
    PlatformFixture f;
    auto back = panel("back", 0, 0, 200, 200);
    auto front = panel("front", 50, 50, 50, 50);
    auto hidden = panel("hidden", 0, 0, 200, 200);
    hidden->setVisible(false);
    f.stage().addChild(back);
    f.stage().addChild(front);
    f.stage().addChild(hidden);

    EXPECT_EQ(f.stage().hitTarget(60, 60), front);
    EXPECT_EQ(f.stage().hitTarget(10, 10), back);
    EXPECT_EQ(f.stage().hitTarget(500, 500).get(), &f.stage()) << "empty space hits the surface itself";

    front->setMouseEnabled(false);
    EXPECT_EQ(f.stage().hitTarget(60, 60), back) << "a disabled object lets the pointer through";

    // A shape inside a container makes the container the target.
    auto holder = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0);
    shape->graphics().drawCircle(300, 300, 20);
    holder->addChild(shape);
    f.stage().addChild(holder);
    EXPECT_EQ(f.stage().hitTarget(300, 300), holder);
    // The point is about 25.5 from the centre (18 across and 18 down), beyond the radius of 20,
    // though the bounding box reaches to 320.
    EXPECT_NE(f.stage().hitTarget(318, 318), holder) << "the circle's shape decides, not its box";
}

TEST(Runtime, PointerEventsOverOutAndClickInOrder) {
    PlatformFixture f;
    auto button = panel("button", 0, 0, 100, 100);
    f.stage().addChild(button);
    std::vector<std::string> order;
    for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::ROLL_OVER, MouseEvent::MOUSE_DOWN,
                             MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_OUT,
                             MouseEvent::ROLL_OUT}) {
        // The type name is copied into the closure, while the shared list is captured by
        // reference.
        button->addEventListener(type, [&order, t = std::string(type)](Event&) { order.push_back(t); });
    }
    f.stage().addEventListener(TouchEvent::TOUCH_BEGIN, [&](Event&) { order.push_back("touchBegin@stage"); });
    f.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("mouseDown@stage"); });

    f.input(touch(InputEvent::Kind::TouchBegin, 77, 10, 10));
    f.input(touch(InputEvent::Kind::TouchEnd, 77, 12, 12));
    f.frame();
    // The press bubbles to the stage before the touch event is heard there. Release at 12, 12 is
    // still on the button, so it clicks despite the small move, and the lifted finger then leaves
    // the button within the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"mouseOver", "rollOver", "mouseDown", "mouseDown@stage",
                                               "touchBegin@stage", "mouseUp", "click", "mouseOut", "rollOut"}));

    // Down on the button, up elsewhere: no click.
    order.clear();
    f.input(touch(InputEvent::Kind::TouchBegin, 5, 10, 10));
    f.input(touch(InputEvent::Kind::TouchEnd, 5, 300, 300));
    f.frame();
    // Only clicks are counted, since the press itself still records other events.
    EXPECT_EQ(std::count(order.begin(), order.end(), "click"), 0);
}

// A control that goes from under a resting mouse is left within the frame, whether it hides,
// leaves the display, moves away or is covered; the mouse coming back over it enters again.
TEST(Runtime, AControlGoneFromUnderARestingMouseIsLeftInThatFrame) {
    PlatformFixture f;
    auto cover = panel("cover", 0, 0, 200, 200);
    const std::vector<std::pair<const char*, std::function<void(DisplayObject&)>>> ways = {
        {"hidden", [](DisplayObject& b) { b.setVisible(false); }},
        {"taken off", [](DisplayObject& b) { b.parent()->removeChild(&b); }},
        {"moved away", [](DisplayObject& b) { b.setX(400); }},
        {"covered", [&](DisplayObject&) { f.stage().addChild(cover); }},
    };
    // Each way gets a new button and list, while the cover is shared between rounds.
    for (const auto& [how, goAway] : ways) {
        SCOPED_TRACE(how);
        auto button = panel("button", 0, 0, 100, 100);
        f.stage().addChild(button);
        std::vector<std::string> order;
        for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OUT})
            button->addEventListener(type, [&order, t = std::string(type)](Event&) { order.push_back(t); });
        f.input({InputEvent::Kind::MouseMove, 0, 50, 50});
        f.frame();
        // A second frame without input must add nothing to the list.
        f.frame();
        EXPECT_EQ(order, (std::vector<std::string>{"mouseOver"})) << "resting over it changes nothing";
        goAway(*button);
        // No mouse input precedes this frame, so the out events can come only from checking again
        // what lies under the resting pointer.
        f.frame();
        EXPECT_EQ(order, (std::vector<std::string>{"mouseOver", "mouseOut", "rollOut"}));
        // Only the "taken off" case has already lost its parent here, and only the "covered" case
        // has given the cover one.
        if (button->parent()) f.stage().removeChild(button.get());
        if (cover->parent()) f.stage().removeChild(cover.get());
    }

    // A lifted finger hovers nothing: what appears under where it lifted is not entered.
    auto button = panel("button", 0, 0, 100, 100);
    int overs = 0;
    button->addEventListener(MouseEvent::MOUSE_OVER, [&](Event&) { ++overs; });
    f.input(touch(InputEvent::Kind::TouchBegin, 7, 50, 50));
    f.input(touch(InputEvent::Kind::TouchEnd, 7, 50, 50));
    f.frame();
    // Added after the lift, right where the finger was. A resting mouse would enter it on the next
    // frame.
    f.stage().addChild(button);
    f.frame();
    EXPECT_EQ(overs, 0);
}

TEST(Runtime, TouchPointsAreNumberedFromZeroAndFreedOnLift) {
    PlatformFixture f;
    std::vector<std::pair<std::string, int>> seen;
    auto record = [&](const char* type) {
        // The typed form hands over a TouchEvent, so the point number can be read without a cast.
        f.stage().on<TouchEvent>(type, [&seen, t = std::string(type)](TouchEvent& e) {
            seen.emplace_back(t, e.touchPointID);
        });
    };
    record(TouchEvent::TOUCH_BEGIN);
    record(TouchEvent::TOUCH_END);
    using K = InputEvent::Kind;
    f.input(touch(K::TouchBegin, 9001, 10, 10));  // device ids are arbitrary
    f.input(touch(K::TouchBegin, 4242, 20, 20));
    f.input(touch(K::TouchEnd, 9001, 10, 10));
    f.input(touch(K::TouchBegin, 555, 30, 30));  // takes the freed number 0
    f.input({K::MouseDown, 0, 40, 40});          // the mouse is a touch point like a finger
    f.input(touch(K::TouchMove, 31337, 0, 0));   // an unknown finger is ignored
    f.frame();
    using P = std::pair<std::string, int>;
    // The lowest free number is taken: 9001 gets 0 and 4242 gets 1, then 555 reuses 0 after the
    // lift. With 0 and 1 both held, the mouse gets 2.
    EXPECT_EQ(seen, (std::vector<P>{{"touchBegin", 0}, {"touchBegin", 1}, {"touchEnd", 0}, {"touchBegin", 0},
                                    {"touchBegin", 2}}));
}

TEST(Runtime, FocusNoticesAreEdgeTriggered) {
    PlatformFixture f;
    int deactivations = 0, activations = 0;
    f.stage().addEventListener(Event::DEACTIVATE, [&](Event&) { ++deactivations; });
    f.stage().addEventListener(Event::ACTIVATE, [&](Event&) { ++activations; });
    using K = InputEvent::Kind;
    // Repeated notices collapse, leaving lost, gained, lost: two deactivations and one activation.
    // The first loss counts because the runtime starts out active.
    for (K k : {K::FocusLost, K::FocusLost, K::FocusGained, K::FocusGained, K::FocusLost}) f.input({k});
    f.frame();
    EXPECT_EQ(deactivations, 2);
    EXPECT_EQ(activations, 1);
}

TEST(Runtime, SimpleButtonFollowsThePointer) {
    PlatformFixture f;
    auto up = panel("", 0, 0, 80, 30), over = panel("", 0, 0, 80, 30), down = panel("", 0, 0, 80, 30);
    auto button = std::make_shared<SimpleButton>(up, over, down, up);
    f.stage().addChild(button);
    using K = InputEvent::Kind;
    f.input({K::MouseMove, 0, 10, 10});
    f.frame();
    EXPECT_EQ(button->state(), SimpleButton::State::Over);
    EXPECT_TRUE(f.stage().wantsHandCursor());
    f.input({K::MouseDown, 0, 10, 10});
    f.frame();
    EXPECT_EQ(button->state(), SimpleButton::State::Down);
    // The child at index 0 is the panel of the current state, so a state change swaps the child as
    // well.
    EXPECT_EQ(button->getChildAt(0), down);
    f.input({K::MouseUp, 0, 10, 10});
    // At x 200 the pointer is well past the 80 wide panels, so the frame that handles both the
    // release and this move ends in Up instead of Over.
    f.input({K::MouseMove, 0, 200, 10});
    f.frame();
    EXPECT_EQ(button->state(), SimpleButton::State::Up);
}
