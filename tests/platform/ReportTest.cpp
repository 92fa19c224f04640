/*
 * Builds a small stage and checks how scripted input finds its controls and how the state of the
 * application is reported. resolveClick turns a path of names into an object and a point or a
 * reason for failing; InputPlayer applies a parsed script frame by frame to the runtime, whose
 * listeners then show what really arrived. visibleControls lists what can be pressed, and
 * makeReport and makeTraceLine put such facts into JSON with a fixed key order. The fixture runs
 * frame 1 itself, so scripts are played from frame 2.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/InputScript.h"
#include "platform/Report.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

// Filled without an outline, so its bounds are exactly w by h; the centres and bounds expected
// below are worked out from that.
std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

// 100 x 40 with its top left at (x, y), so its centre lies at (x + 50, y + 20). Of the four
// display arguments just the first is given, and the clicks below must land on it all the same.
SimpleButtonPtr button(const std::string& name, double x, double y) {
    auto b = std::make_shared<SimpleButton>(box(100, 40), nullptr, nullptr, nullptr);
    b->setName(name);
    b->setPosition(x, y);
    return b;
}

// Draws nothing itself: without a child it has no area for the pointer to meet. The name is what
// the parts of a path are compared with.
SpritePtr sprite(const std::string& name, double x = 0, double y = 0) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    return s;
}

// A stage of 800 x 600 holding: screen (at 100, 50) > panel > okBtn (at 10.5, 20).
class ClickFixture : public ::testing::Test {
protected:
    // The resize is posted and a frame run before anything is added, so the stage has its size
    // when the tests look for what is on screen. That uses up frame 1.
    ClickFixture() : runtime(clock) {
        InputEvent resize{InputEvent::Kind::Resize};
        resize.width = 800;
        resize.height = 600;
        runtime.postInput(resize);
        runtime.runFrame();
        screen = sprite("screen", 100, 50);
        panel = sprite("panel");
        // The half pixel is deliberate: it shows how centres are printed and how bounds are
        // rounded out to whole pixels.
        ok = button("okBtn", 10.5, 20);
        stage().addChild(screen);
        screen->addChild(panel);
        panel->addChild(ok);
    }
    Stage& stage() { return *runtime.stage(); }
    // Plays `script` from frame 2 to `last`; returns the errors.
    std::vector<std::string> play(const char* script, std::uint64_t last) {
        // Parsed and checked first, because the player takes the script over by move and leaves
        // `parsed` without dependable content.
        InputScript parsed = InputScript::parse(script, "play.txt");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        InputPlayer player(std::move(parsed));
        std::vector<std::string> errors;
        for (std::uint64_t f = 2; f <= last; ++f) {
            // Input for frame f is applied before frame f runs, so that this run can already act
            // on it.
            player.apply(f, runtime, errors);
            runtime.runFrame();
        }
        // Fails the test if `last` is smaller than the script's last frame, which would leave
        // events unplayed and checks passing for nothing.
        EXPECT_EQ(player.remaining(), 0u);
        return errors;
    }

    // Must stay declared before runtime: members are built in this order and runtime is
    // constructed from the clock. They are destroyed in reverse, so the clock also outlives it.
    VirtualClock clock;
    Runtime runtime;
    // Shared handles to the tree's parts, so a test can hide, move or compare them without looking
    // them up by path.
    SpritePtr screen, panel;
    SimpleButtonPtr ok;
};

}  // namespace

TEST_F(ClickFixture, FindsEachPartBelowThePreviousOneAndAimsAtTheCentre) {
    // A part may lie several levels below the one before it: "screen/okBtn" skips the panel, and
    // "okBtn" alone starts from the stage.
    for (const char* path : {"screen/okBtn", "screen/panel/okBtn", "okBtn", "panel/okBtn"}) {
        SCOPED_TRACE(path);
        ClickTarget t = resolveClick(stage(), path);
        ASSERT_EQ(t.object, ok) << t.error;
        // Offset of the screen, offset of the button, half its size: 160.5 across, and 50 + 20 +
        // 20 = 90 down.
        EXPECT_DOUBLE_EQ(t.centre.x, 100 + 10.5 + 50);
        EXPECT_DOUBLE_EQ(t.centre.y, 50 + 20 + 20);
    }
}

TEST_F(ClickFixture, SearchesBreadthFirst) {
    // A deeper namesake on an earlier branch loses to the shallower one.
    auto early = sprite("early");
    auto deep = sprite("deep");
    auto deeper = button("okBtn", 400, 400);
    // Index 0 places this branch ahead of the screen, so a depth-first search would meet the
    // deeper button first and fail the test.
    stage().addChildAt(early, 0);
    early->addChild(deep);
    deep->addChild(deeper);
    auto shallow = button("okBtn", 600, 10);
    stage().addChild(shallow);
    EXPECT_EQ(resolveClick(stage(), "okBtn").object, shallow);
    // The first part confines the search to its own subtree, so the shallower button directly on
    // the stage does not count here.
    EXPECT_EQ(resolveClick(stage(), "early/okBtn").object, deeper);
    EXPECT_EQ(resolveClick(stage(), "screen/okBtn").object, ok);
}

TEST_F(ClickFixture, SaysWhyThereIsNothingToClick) {
    // As large as the stage, but not added until the case that needs it; on the stage from the
    // start it would cover the button in the other cases.
    auto cover = sprite("cover");
    cover->addChild(box(800, 600));
    auto clipped = sprite("clipped", 0, 300);
    // Shows x from 0 to 50 of its content, while its button begins at 200.
    clipped->setScrollRect(Rectangle{0, 0, 50, 50});
    clipped->addChild(button("farBtn", 200, 0));
    stage().addChild(clipped);
    // A window fixed on the screen, away from where its container stands.
    auto windowed = sprite("windowed", 0, 400);
    // The clip spans x 600 to 800 of the screen and the button 0 to 100, so they never meet,
    // although their heights overlap.
    windowed->setScreenClip(Rectangle{600, 0, 200, 600});
    windowed->addChild(button("awayBtn", 0, 0));
    stage().addChild(windowed);

    struct Case {
        const char* name;
        // Run just before the lookup, so the change affects its own case and not the building of
        // the table.
        std::function<void()> arrange;
        const char* path;
        std::string error;
    };
    // Messages repeat the path as the script wrote it: 'screen/okBtn', without the panel that was
    // skipped. When covered, the object named is the sprite 'cover' and not the nameless box
    // inside it.
    const Case cases[] = {
        {"missing child", [] {}, "screen/cancelBtn", "nothing named 'cancelBtn' below 'screen'"},
        {"missing first part", [] {}, "menu/okBtn", "nothing named 'menu'"},
        {"a leaf has nothing below", [] {}, "screen/okBtn/label", "nothing named 'label' below 'screen/okBtn'"},
        {"hidden ancestor", [&] { panel->setVisible(false); }, "screen/okBtn", "hidden"},
        {"hidden itself", [&] { ok->setVisible(false); }, "screen/okBtn", "hidden"},
        {"not mouse-enabled", [&] { ok->setMouseEnabled(false); }, "screen/okBtn", "does not take pointer events"},
        {"children kept from the pointer", [&] { panel->setMouseChildren(false); }, "screen/okBtn",
         "does not take pointer events"},
        {"off the stage", [&] { ok->setX(5000); }, "screen/okBtn", "not on screen"},
        {"outside its ancestor's scroll rectangle", [] {}, "clipped/farBtn", "not on screen"},
        {"outside its ancestor's screen clip", [] {}, "windowed/awayBtn", "not on screen"},
        {"covered", [&] { stage().addChild(cover); }, "screen/okBtn", "its centre (160.5, 90) is covered by 'cover'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ClickTarget t = resolveClick(stage(), c.path);
        EXPECT_EQ(t.object, nullptr);
        EXPECT_EQ(t.error, c.error);
        // Undoes whatever any case may have arranged, without asking which one ran, so that the
        // next starts from the fixture's state. A new kind of change in the table needs its
        // reversal here.
        panel->setVisible(true);
        panel->setMouseChildren(true);
        ok->setVisible(true);
        ok->setMouseEnabled(true);
        ok->setX(10.5);
        stage().removeChild(cover);
    }
}

TEST_F(ClickFixture, AScriptedClickIsARealPressAndRelease) {
    int clicks = 0, downs = 0;
    ok->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    ok->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++downs; });
    // Both bad lines are in frame 4 and both are reported, in file order: a path that is not found
    // is noted and the playing goes on.
    auto errors = play("3 click screen/okBtn\n4 click screen/nope\n4 press screen/nope\n", 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    // Each error gives the script's name and line, the frame, the command as written, then the
    // reason from resolveClick.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "play.txt:2: frame 4: click screen/nope: nothing named 'nope' below 'screen'",
                          "play.txt:3: frame 4: press screen/nope: nothing named 'nope' below 'screen'"}));
}

// What a drag from a control needs: the press, the moves and the end are one touch point,
// the first finger's, and the control feels the press as a mouse down.
TEST_F(ClickFixture, AScriptedPressIsTheFirstFingerAndItsMovesAndEndFollowIt) {
    int downs = 0;
    using Touch = std::tuple<std::string, int, bool, long, long>;  // type, touch point, first, x, y
    std::vector<Touch> touches;
    ok->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++downs; });
    // Listened for on the stage and not on the button, since the moves go to points well outside
    // the button, which ends at (210.5, 110).
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) {
        stage().on<TouchEvent>(type, [&touches](TouchEvent& e) {
            // Rounded to whole numbers so that touches compare exactly; lround takes halves away
            // from zero, so the press at 160.5 is expected as 161.
            touches.emplace_back(e.type(), e.touchPointID, e.isPrimaryTouchPoint, std::lround(e.stageX),
                                 std::lround(e.stageY));
        });
    }
    // The id 0 in the later lines is the finger the press put down. With another id they would not
    // continue the same touch.
    auto errors = play("3 press screen/panel/okBtn\n4 touch-move 0 400 300\n5 touch-move 0 500 310\n"
                       "6 touch-end 0 520 320\n",
                       6);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(downs, 1);
    const std::vector<Touch> expected = {{TouchEvent::TOUCH_BEGIN, 0, true, 161, 90},
                                         {TouchEvent::TOUCH_MOVE, 0, true, 400, 300},
                                         {TouchEvent::TOUCH_MOVE, 0, true, 500, 310},
                                         {TouchEvent::TOUCH_END, 0, true, 520, 320}};
    EXPECT_EQ(touches, expected);
    // The end must free the slot, or later clicks and presses would be refused because a finger is
    // held.
    EXPECT_TRUE(stage().touchSlots().empty());
}

// A click or press of a script is a pointer of its own: with the mouse button or a finger
// held it could not press the control (the mouse is busy; only the first finger presses
// buttons), so it is an error that says so, and the held pointer stays held.
TEST_F(ClickFixture, AClickOrPressWhileAPointerIsHeldIsAnErrorAndLeavesItHeld) {
    int clicks = 0, downs = 0;
    ok->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    ok->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++downs; });
    struct Case {
        const char* script;
        std::vector<std::string> errors;
        // A held mouse button counts as well as a finger: the first case leaves one slot taken
        // with no touch in it.
        std::size_t heldAfter;  // pointers still down at the end
        int clicks, downs;
    };
    // Holding pointers go down at (700, 500), far from the button, so they add nothing to its
    // counts. In the last case the first press is released out there and makes no click, while the
    // second ends on the button at (161, 90): one click, two downs.
    const Case cases[] = {
        {"3 mouse-down 700 500\n5 click screen/okBtn\n",
         {"play.txt:2: frame 5: click screen/okBtn: the mouse button is held; a click needs every finger and the "
          "mouse button up"},
         1, 0, 0},
        {"3 touch-begin 5 700 500\n5 click screen/okBtn\n",
         {"play.txt:2: frame 5: click screen/okBtn: finger 5 is held; a click needs every finger and the mouse "
          "button up"},
         1, 0, 0},
        {"3 touch-begin 0 700 500\n5 press screen/okBtn\n",
         {"play.txt:2: frame 5: press screen/okBtn: finger 0 is held; a press needs every finger and the mouse "
          "button up"},
         1, 0, 0},
        // The press's own finger is still down.
        {"3 press screen/okBtn\n5 click screen/okBtn\n",
         {"play.txt:2: frame 5: click screen/okBtn: finger 0 is held; a click needs every finger and the mouse "
          "button up"},
         1, 0, 1},
        // Held within the frame, before the click in file order.
        {"5 touch-begin 2 700 500\n5 click screen/okBtn\n",
         {"play.txt:2: frame 5: click screen/okBtn: finger 2 is held; a click needs every finger and the mouse "
          "button up"},
         1, 0, 0},
        // Released earlier in the click's own frame: it lands.
        {"3 mouse-down 700 500\n5 mouse-up 700 500\n5 click screen/okBtn\n", {}, 0, 1, 1},
        {"3 press screen/okBtn\n4 touch-end 0 700 500\n5 press screen/okBtn\n5 touch-end 0 161 90\n", {}, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The listeners stay attached and count into the same two variables throughout, so each
        // case has to start from zero.
        clicks = downs = 0;
        EXPECT_EQ(play(c.script, 5), c.errors);
        EXPECT_EQ(stage().touchSlots().size(), c.heldAfter);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(downs, c.downs);
        // Lifts every pointer a case may have left down: ids 0, 2 and 5 are the ones the scripts
        // use. A case with another id needs it added here.
        for (InputEvent::Kind up : {InputEvent::Kind::MouseUp, InputEvent::Kind::TouchEnd}) {
            for (std::int64_t id : {0, 2, 5}) runtime.postInput({up, id, 700, 500});
        }
        runtime.runFrame();
        // Stops the test at once, since a pointer still held would make the following cases fail
        // for the wrong reason.
        ASSERT_TRUE(stage().touchSlots().empty());
    }
}

TEST_F(ClickFixture, ListsTheControlsAPersonCouldPress) {
    auto handSprite = sprite("handy", 300, 300);
    handSprite->addChild(box(20, 20));
    // The hand alone makes this a control; `listening` below is one through its listener alone,
    // and `plain`, with neither, must not be listed.
    handSprite->setButtonMode(true);
    auto listening = sprite("listening", 400, 300);
    listening->addChild(box(20, 20));
    listening->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {});
    auto plain = sprite("plain", 500, 300);
    plain->addChild(box(20, 20));
    auto hidden = button("hiddenBtn", 0, 0);
    hidden->setVisible(false);
    auto locked = sprite("locked");
    // Keeps the pointer from the button inside, which is visible but could not be pressed, so it
    // must be missing from the list.
    locked->setMouseChildren(false);
    locked->addChild(button("lockedBtn", 0, 0));
    // A selector whose badge shows the hand too: one thing to press, listed once. What
    // reacts of its own inside a control is a control of its own.
    auto selector = sprite("selector", 600, 400);
    selector->setButtonMode(true);
    selector->addEventListener(MouseEvent::CLICK, [](Event&) {});
    auto badge = sprite("");
    badge->addChild(box(30, 30));
    // Has the hand but no listener of its own, so a press on it belongs to the selector around it.
    badge->setButtonMode(true);
    selector->addChild(badge);
    selector->addChild(button("innerBtn", 40, 0));
    auto grip = sprite("grip");
    grip->addChild(box(10, 10));
    grip->setButtonMode(true);
    // The difference from the badge: with its own listener the grip is listed too, although its
    // parent is a control already.
    grip->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {});
    handSprite->addChild(grip);
    // The order here sets the order expected below; okBtn comes first because the fixture added
    // its screen earlier.
    for (auto& o : std::vector<DisplayObjectPtr>{handSprite, listening, plain, hidden, locked, selector})
        stage().addChild(o);

    std::vector<ControlInfo> controls = visibleControls(stage());
    std::vector<std::string> paths;
    for (const ControlInfo& c : controls) paths.push_back(c.path);
    // A control comes directly before those inside it, and paths name all the levels, the panel
    // included, unlike the short forms a script may use.
    EXPECT_EQ(paths, (std::vector<std::string>{"screen/panel/okBtn", "handy", "handy/grip", "listening", "selector",
                                               "selector/innerBtn"}));
    // Ends the test here if the list is empty, as controls[0] would then read outside it.
    ASSERT_FALSE(controls.empty());
    // Whole pixels enclosing 110.5..210.5 x 70..110.
    EXPECT_DOUBLE_EQ(controls[0].bounds.x, 110);
    EXPECT_DOUBLE_EQ(controls[0].bounds.y, 70);
    // The left edge 110.5 goes down to 110 and the right edge 210.5 up to 211, hence 101 and not
    // 100.
    EXPECT_DOUBLE_EQ(controls[0].bounds.width, 101);
    EXPECT_DOUBLE_EQ(controls[0].bounds.height, 40);
}

TEST_F(ClickFixture, TheReportKeepsTheApplicationsKeysInItsOrder) {
    // ordered_json keeps keys as they were inserted; the default json type sorts them by name,
    // which would lose the order under test.
    nlohmann::ordered_json game = {{"screen", "map"},
                                   {"levelStates", {1, 2, 2}},
                                   {"extra", 1},
                                   {"level", {{"number", 1}, {"ended", false}, {"won", false}, {"frameTime", 0}}}};
    auto report = makeReport(200, {"oops"}, stage(), game);
    auto keysOf = [](const nlohmann::ordered_json& o) {
        std::vector<std::string> keys;
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        return keys;
    };
    // The report's own three keys come first, then the application's follow, 'extra' among them,
    // so no fixed list of known keys is applied.
    EXPECT_EQ(keysOf(report),
              (std::vector<std::string>{"frames", "errors", "controls", "screen", "levelStates", "extra", "level"}));
    // The application's own objects keep the order it gave.
    EXPECT_EQ(keysOf(report["level"]), (std::vector<std::string>{"number", "ended", "won", "frameTime"}));
    EXPECT_EQ(report["frames"], 200);
    EXPECT_EQ(report["errors"], nlohmann::ordered_json({"oops"}));
    EXPECT_EQ(report["controls"][0]["path"], "screen/panel/okBtn");
    EXPECT_EQ(report["controls"][0]["x"], 110);
    EXPECT_EQ(report["screen"], "map");
    EXPECT_EQ(report["levelStates"], nlohmann::ordered_json({1, 2, 2}));

    // A null value stands for an application with nothing to tell and must add no keys.
    auto fromNothing = makeReport(0, {}, stage(), nlohmann::json());
    EXPECT_EQ(keysOf(fromNothing), (std::vector<std::string>{"frames", "errors", "controls"}));

    nlohmann::ordered_json inLevel = {{"screen", "level"},
                                      {"hero", {{"x", 1.5}, {"y", 2}, {"hp", 500}, {"state", "normal"}}},
                                      {"music", {{"MenuMusic", 0.15}}},
                                      {"parts", 12},
                                      {"blocks", 2},
                                      {"sounds", {{{"name", "VlorkJump2SFX"}, {"volume", 0.64}}}}};
    // Compared as text, so key order and the form of numbers count as well: 2 must stay 2 and not
    // become 2.0. The frame is put before the application's keys.
    EXPECT_EQ(makeTraceLine(7, inLevel).dump(),
              R"({"frame":7,"screen":"level","hero":{"x":1.5,"y":2,"hp":500,"state":"normal"},)"
              R"("music":{"MenuMusic":0.15},"parts":12,"blocks":2,"sounds":[{"name":"VlorkJump2SFX","volume":0.64}]})");
    EXPECT_EQ(makeTraceLine(8, {{"screen", "map"}}).dump(), R"({"frame":8,"screen":"map"})");
}
