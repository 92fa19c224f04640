#include <gtest/gtest.h>

#include "platform/InputScript.h"
#include "platform/Report.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

SimpleButtonPtr button(const std::string& name, double x, double y) {
    auto b = std::make_shared<SimpleButton>(box(100, 40), nullptr, nullptr, nullptr);
    b->setName(name);
    b->setPosition(x, y);
    return b;
}

SpritePtr sprite(const std::string& name, double x = 0, double y = 0) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    return s;
}

// A stage of 800 x 600 holding: screen (at 100, 50) > panel > okBtn (at 10.5, 20).
class ClickFixture : public ::testing::Test {
protected:
    ClickFixture() : runtime(clock) {
        InputEvent resize{InputEvent::Kind::Resize};
        resize.width = 800;
        resize.height = 600;
        runtime.postInput(resize);
        runtime.runFrame();
        screen = sprite("screen", 100, 50);
        panel = sprite("panel");
        ok = button("okBtn", 10.5, 20);
        stage().addChild(screen);
        screen->addChild(panel);
        panel->addChild(ok);
    }
    Stage& stage() { return *runtime.stage(); }

    VirtualClock clock;
    Runtime runtime;
    SpritePtr screen, panel;
    SimpleButtonPtr ok;
};

}  // namespace

TEST_F(ClickFixture, FindsEachPartBelowThePreviousOneAndAimsAtTheCentre) {
    for (const char* path : {"screen/okBtn", "screen/panel/okBtn", "okBtn", "panel/okBtn"}) {
        SCOPED_TRACE(path);
        ClickTarget t = resolveClick(stage(), path);
        ASSERT_EQ(t.object, ok) << t.error;
        EXPECT_DOUBLE_EQ(t.centre.x, 100 + 10.5 + 50);
        EXPECT_DOUBLE_EQ(t.centre.y, 50 + 20 + 20);
    }
}

TEST_F(ClickFixture, SearchesBreadthFirst) {
    // A deeper namesake on an earlier branch loses to the shallower one.
    auto early = sprite("early");
    auto deep = sprite("deep");
    auto deeper = button("okBtn", 400, 400);
    stage().addChildAt(early, 0);
    early->addChild(deep);
    deep->addChild(deeper);
    auto shallow = button("okBtn", 600, 10);
    stage().addChild(shallow);
    EXPECT_EQ(resolveClick(stage(), "okBtn").object, shallow);
    EXPECT_EQ(resolveClick(stage(), "early/okBtn").object, deeper);
    EXPECT_EQ(resolveClick(stage(), "screen/okBtn").object, ok);
}

TEST_F(ClickFixture, SaysWhyThereIsNothingToClick) {
    auto cover = sprite("cover");
    cover->addChild(box(800, 600));
    auto clipped = sprite("clipped", 0, 300);
    clipped->setScrollRect(Rectangle{0, 0, 50, 50});
    clipped->addChild(button("farBtn", 200, 0));
    stage().addChild(clipped);
    // A window fixed on the screen, away from where its container stands.
    auto windowed = sprite("windowed", 0, 400);
    windowed->setScreenClip(Rectangle{600, 0, 200, 600});
    windowed->addChild(button("awayBtn", 0, 0));
    stage().addChild(windowed);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* path;
        std::string error;
    };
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
    InputPlayer player(InputScript::parse("3 click screen/okBtn\n4 click screen/nope\n", "play.txt"));
    std::vector<std::string> errors;
    for (std::uint64_t f = 2; f <= 4; ++f) {
        player.apply(f, runtime, errors);
        runtime.runFrame();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "play.txt:2: frame 4: click screen/nope: nothing named 'nope' below 'screen'");
    EXPECT_EQ(player.remaining(), 0u);
}

TEST_F(ClickFixture, ListsTheControlsAPersonCouldPress) {
    auto handSprite = sprite("handy", 300, 300);
    handSprite->addChild(box(20, 20));
    handSprite->setButtonMode(true);
    auto listening = sprite("listening", 400, 300);
    listening->addChild(box(20, 20));
    listening->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {});
    auto plain = sprite("plain", 500, 300);
    plain->addChild(box(20, 20));
    auto hidden = button("hiddenBtn", 0, 0);
    hidden->setVisible(false);
    auto locked = sprite("locked");
    locked->setMouseChildren(false);
    locked->addChild(button("lockedBtn", 0, 0));
    for (auto& o : std::vector<DisplayObjectPtr>{handSprite, listening, plain, hidden, locked}) stage().addChild(o);

    std::vector<ControlInfo> controls = visibleControls(stage());
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].path, "screen/panel/okBtn");
    // Whole pixels enclosing 110.5..210.5 x 70..110.
    EXPECT_DOUBLE_EQ(controls[0].bounds.x, 110);
    EXPECT_DOUBLE_EQ(controls[0].bounds.y, 70);
    EXPECT_DOUBLE_EQ(controls[0].bounds.width, 101);
    EXPECT_DOUBLE_EQ(controls[0].bounds.height, 40);
    EXPECT_EQ(controls[1].path, "handy");
    EXPECT_EQ(controls[2].path, "listening");
}

TEST_F(ClickFixture, TheReportHasItsFixedKeysInOrder) {
    nlohmann::json game = {{"screen", "map"}, {"levelStates", {1, 2, 2}}, {"extra", 1}};
    auto report = makeReport(200, {"oops"}, stage(), game);
    std::vector<std::string> keys;
    for (auto it = report.begin(); it != report.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "errors", "controls", "screen", "level", "hero", "totals",
                                              "checkpoints", "levelStates"}));
    EXPECT_EQ(report["frames"], 200);
    EXPECT_EQ(report["errors"], nlohmann::ordered_json({"oops"}));
    EXPECT_EQ(report["controls"][0]["path"], "screen/panel/okBtn");
    EXPECT_EQ(report["controls"][0]["x"], 110);
    EXPECT_EQ(report["screen"], "map");
    EXPECT_TRUE(report["level"].is_null());
    EXPECT_TRUE(report["hero"].is_null());
    EXPECT_EQ(report["levelStates"], nlohmann::ordered_json({1, 2, 2}));

    auto fromNothing = makeReport(0, {}, stage(), nlohmann::json());
    EXPECT_TRUE(fromNothing["screen"].is_null());
    EXPECT_TRUE(fromNothing["errors"].is_array());

    nlohmann::json inLevel = {{"screen", "level"},
                              {"hero", {{"x", 1.5}, {"y", 2}, {"hp", 500}, {"state", "normal"}}},
                              {"music", {{"MenuMusic", 0.15}}},
                              {"sounds", {{{"name", "VlorkJump2SFX"}, {"volume", 0.64}}}}};
    EXPECT_EQ(makeTraceLine(7, inLevel).dump(),
              R"({"frame":7,"screen":"level","hero":{"hp":500,"state":"normal","x":1.5,"y":2},)"
              R"("sounds":[{"name":"VlorkJump2SFX","volume":0.64}],"music":{"MenuMusic":0.15}})");
    EXPECT_EQ(makeTraceLine(8, {{"screen", "map"}}).dump(),
              R"({"frame":8,"screen":"map","hero":null,"sounds":null,"music":null})");
}
