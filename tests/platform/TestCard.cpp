/*
 * Draws a fixed picture into one sprite and keeps its text lines up to date from events. start
 * builds the tree, adds it to the stage and registers the listeners; after that a resize runs
 * layout, key and touch events store a text and call showStatus, and every frame runs showInfo.
 * These methods and statusText use pointers that start sets, so start must come first. The stage
 * listeners capture this, so their ids are kept for the destructor to remove.
 */
#include "TestCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Runtime.h"
#include "platform/Shape.h"

namespace platform {

namespace {

// One palette for the card; the game's own art has its own.
constexpr std::uint32_t INK = 0x23313f;
constexpr std::uint32_t MUTED = 0x5b6b7a;
constexpr std::uint32_t PAPER_TOP = 0xfbf7ee;
constexpr std::uint32_t PAPER_BOTTOM = 0xe7dcc6;
constexpr std::uint32_t BUTTON_TOP = 0x4aa3df;
constexpr std::uint32_t BUTTON_BOTTOM = 0x2b6cb0;

// Used both as the clip's length and as the divisor in its poser, so the bounce still fills the
// whole clip when this changes.
constexpr int CLIP_FRAMES = 12;
constexpr double BUTTON_W = 200, BUTTON_H = 64;

// The field is returned without text; each caller sets that itself.
TextFieldPtr makeText(const std::string& name, double x, double y, double w, double h, TextFormat format) {
    auto t = std::make_shared<TextField>();
    t->setName(name);
    t->setPosition(x, y);
    t->setBoxSize(w, h);
    t->setFormat(format);
    return t;
}

// Everything here is drawn in the card's own coordinates, since the shape is never moved from the
// card's origin. The figures are spaced by hand, so a change in one's size may make it run into
// the next.
std::shared_ptr<Shape> makeShapes() {
    auto s = std::make_shared<Shape>();
    s->setName("shapes");
    Graphics& g = s->graphics();

    // A sun: radial gradient with a rim.
    g.lineStyle(3, 0xb5540f);
    g.beginGradientFill(Gradient::radial(92, 190, 110, 210, 60,
                                         {{0, 0xfff3b0}, {0.55, 0xffb627}, {1, 0xe86a17}}));
    g.drawCircle(110, 210, 56);
    g.endFill();

    // A cut gem: a hexagon in a linear gradient, with a lighter facet.
    std::vector<Point> hexagon;
    for (int i = 0; i < 6; ++i) {
        // Starts at 30 degrees and goes on in steps of 60, which puts a corner straight up and one
        // straight down. For i = 1 the angle is 90 degrees and the point is (270, 268); for i = 4
        // it is 270 degrees and the point is (270, 152).
        double a = std::numbers::pi / 3 * i + std::numbers::pi / 6;
        hexagon.push_back({270 + 58 * std::cos(a), 210 + 58 * std::sin(a)});
    }
    g.lineStyle(3, 0x1b4f8a);
    g.beginGradientFill(Gradient::linear(230, 160, 310, 260, {{0, 0x8fe3ff}, {1, 0x2d7dd2}}));
    g.drawPolygon(hexagon);
    g.endFill();
    g.noLine();
    g.beginFill(0xffffff, 0.45);
    // Three of these points are upper corners of the hexagon, rounded to whole numbers. They do
    // not follow the 58 used above, so a change of that radius must be made here too.
    g.drawPolygon({{270, 152}, {320, 181}, {270, 200}, {220, 181}});
    g.endFill();

    // A block of ice.
    g.lineStyle(3, 0x5d9cc2);
    g.beginGradientFill(Gradient::linear(360, 160, 480, 260, {{0, 0xf2fbff}, {1, 0x9fd3f0}}));
    g.drawRoundRect(360, 160, 120, 100, 14);
    g.endFill();
    g.lineStyle(2, 0xffffff, 0.8);
    g.moveTo(378, 182);
    g.lineTo(410, 176);
    g.moveTo(378, 196);
    g.lineTo(398, 192);

    // Colour bars in the card's palette, for a quick look at the colours.
    const std::uint32_t bars[] = {0xe86a17, 0xffb627, 0x7cc242, 0x2d7dd2, 0x8e5bb5, INK};
    g.noLine();
    for (int i = 0; i < 6; ++i) {
        // The first bar starts at 520 and each is 34 wide, so six of them end at 724, exactly the
        // width of 204 that the frame below outlines.
        g.beginFill(bars[i]);
        g.drawRect(520 + i * 34, 160, 34, 100);
        g.endFill();
    }
    g.lineStyle(2, INK);
    g.drawRect(520, 160, 204, 100);
    return s;
}

// A snowball that bounces, squashing as it lands, over a shadow that follows it.
MovieClipPtr makeClip() {
    // The clip's origin is the point where the ball meets the ground: a circle of radius 26
    // centred at -26 just touches y = 0, and the shadow is centred there.
    auto clip = std::make_shared<MovieClip>();
    clip->setName("bouncer");
    clip->setPosition(110, 430);
    auto shadow = std::make_shared<Shape>();
    shadow->setName("shadow");
    shadow->graphics().beginFill(INK, 0.25);
    shadow->graphics().drawEllipse(-34, -8, 68, 16);
    auto ball = std::make_shared<Shape>();
    ball->setName("ball");
    ball->graphics().lineStyle(3, 0x5d9cc2);
    ball->graphics().beginGradientFill(Gradient::radial(-8, -36, 0, -26, 28, {{0, 0xffffff}, {1, 0xbfe3f5}}));
    ball->graphics().drawCircle(0, -26, 26);
    // Added before the ball so that the ball is drawn over it.
    clip->addChild(shadow);
    clip->addChild(ball);
    // The poser finds the parts by name, so "ball" and "shadow" must match the names set above. It
    // works on the clip it is handed and captures nothing, so the clip does not hold a reference
    // to itself.
    clip->setPoser([](MovieClip& mc, int frame) {
        // Frames count from 1. Frame 1 gives lift 0, and frame 7 gives phase 0.5 and lift 1, with
        // the ball at -70 and the shadow at 0.55 of its size. Frame 12 stops at phase 11/12, lift
        // about 0.26, so going back to frame 1 does not show the ground position twice.
        double phase = double(frame - 1) / CLIP_FRAMES;
        double lift = std::sin(std::numbers::pi * phase);  // 0 on the ground, 1 at the top
        auto b = mc.getChildByName("ball");
        auto s = mc.getChildByName("shadow");
        b->setY(-70 * lift);
        bool landing = frame == 1;
        // Both scales are set on every frame, so the squash of frame 1 is undone on frame 2. As
        // the ball touches its own origin, it flattens against the ground and does not lift off
        // it.
        b->setScaleX(landing ? 1.18 : 1);
        b->setScaleY(landing ? 0.82 : 1);
        s->setScale(1 - 0.45 * lift);
    });
    clip->setTotalFrames(CLIP_FRAMES);
    return clip;
}

// dy moves the face and its label but not the shadow, which stays at y = 5. With the 4 used for
// the pressed state the face sinks to one unit above the shadow.
DisplayObjectPtr makeButtonFace(std::uint32_t top, std::uint32_t bottom, double dy, const std::string& label) {
    auto face = std::make_shared<Sprite>();
    Graphics& g = face->graphics();
    g.noLine();
    g.beginFill(0x000000, 0.25);
    g.drawRoundRect(0, 5, BUTTON_W, BUTTON_H, 18);
    g.endFill();
    g.lineStyle(2, 0x1b3f66);
    g.beginGradientFill(Gradient::linear(0, dy, 0, dy + BUTTON_H, {{0, top}, {1, bottom}}));
    g.drawRoundRect(0, dy, BUTTON_W, BUTTON_H, 18);
    g.endFill();
    face->addChild(makeText("label", 0, dy + 18, BUTTON_W, 30, {22, 0xffffff, true, TextAlign::Center}));
    // The cast holds because makeText made the child of this name on the line before.
    std::static_pointer_cast<TextField>(face->getChildByName("label"))->setText(label);
    return face;
}

std::string keyName(int code) {
    // For letters and digits the key code is taken as the character itself: 65 gives "A".
    // Lower-case characters are outside both ranges and end up as "?" unless a case below matches.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
    switch (code) {
        case Keys::LEFT: return "left";
        case Keys::UP: return "up";
        case Keys::RIGHT: return "right";
        case Keys::DOWN: return "down";
        case Keys::SPACE: return "space";
        case Keys::ENTER: return "enter";
        case Keys::ESCAPE: return "escape";
        default: return "?";
    }
}

}  // namespace

// A card that was never started has nothing on the stage to undo. Otherwise the listeners must go,
// because they would call into a destroyed object, and the runtime must still exist, because the
// stage is reached through it.
TestCard::~TestCard() {
    if (!runtime_) return;
    Stage& stage = *runtime_->stage();
    for (ListenerId id : stageListeners_) stage.removeEventListener(id);
    stage.removeChild(card_);
}

void TestCard::start(Runtime& runtime, const AppOptions&) {
    runtime_ = &runtime;
    card_ = std::make_shared<Sprite>();
    card_->setName("testCard");
    Graphics& g = card_->graphics();
    g.noLine();
    g.beginFill(0x000000, 0.3);
    // The card's own shadow, offset by (6, 10) and drawn before the paper so that the paper covers
    // most of it.
    g.drawRoundRect(6, 10, WIDTH, HEIGHT, 28);
    g.endFill();
    g.lineStyle(3, INK);
    g.beginGradientFill(Gradient::linear(0, 0, 0, HEIGHT, {{0, PAPER_TOP}, {1, PAPER_BOTTOM}}));
    g.drawRoundRect(0, 0, WIDTH, HEIGHT, 28);
    g.endFill();
    g.lineStyle(2, MUTED, 0.5);
    g.moveTo(40, 112);
    g.lineTo(WIDTH - 40, 112);

    auto title = makeText("title", 0, 26, WIDTH, 44, {32, INK, true, TextAlign::Center});
    title->setText("Vlork \u2014 platform test card");
    auto subtitle = makeText("subtitle", 0, 74, WIDTH, 24, {15, MUTED, false, TextAlign::Center});
    subtitle->setText("display tree \u00b7 vector shapes \u00b7 gradients \u00b7 clips \u00b7 buttons \u00b7 text \u00b7 input");
    card_->addChild(title);
    card_->addChild(subtitle);
    card_->addChild(makeShapes());

    clip_ = makeClip();
    card_->addChild(clip_);

    auto hit = std::make_shared<Shape>();
    hit->graphics().beginFill(0);
    // Five units taller than a face, to reach the shadow's lower edge at 69. The pressed face
    // spans 4 to 68, so the pointer stays within the hit shape while the face moves.
    hit->graphics().drawRoundRect(0, 0, BUTTON_W, BUTTON_H + 5, 18);
    button_ = std::make_shared<SimpleButton>(makeButtonFace(BUTTON_TOP, BUTTON_BOTTOM, 0, "Press me"),
                                             makeButtonFace(0x6cc0f0, 0x3a85c9, 0, "Press me"),
                                             makeButtonFace(0x2b6cb0, 0x1f4f85, 4, "Pressed!"), hit);
    button_->setName("testBtn");
    button_->setPosition(280, 364);
    // clicksText_ is created further down; the handler looks the member up when a click comes, not
    // when it is registered.
    button_->addEventListener(MouseEvent::CLICK, [this](Event&) {
        ++clicks_;
        clicksText_->setText("Clicks: " + std::to_string(clicks_));
    });
    card_->addChild(button_);

    clicksText_ = makeText("clicks", 500, 380, 220, 32, {22, INK, true, TextAlign::Left});
    clicksText_->setText("Clicks: 0");
    card_->addChild(clicksText_);

    status_ = makeText("status", 0, 462, WIDTH, 26, {17, INK, false, TextAlign::Center});
    info_ = makeText("info", 0, 496, WIDTH, 22, {13, MUTED, false, TextAlign::Center});
    card_->addChild(status_);
    card_->addChild(info_);
    // Needs status_, so it follows its creation, and fills the line with "none" for both inputs.
    showStatus();

    Stage& stage = *runtime.stage();
    stage.addChild(card_);
    stageListeners_.push_back(stage.addEventListener(Event::RESIZE, [this](Event&) { layout(); }));
    stageListeners_.push_back(stage.on<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) {
        lastKey_ = std::to_string(e.keyCode) + " (" + keyName(e.keyCode) + ")";
        showStatus();
    }));
    // One handler serves the three touch types and tells them apart by the event's own type.
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END}) {
        stageListeners_.push_back(stage.on<TouchEvent>(type, [this](TouchEvent& e) {
            const std::string& t = e.type();
            std::string what = t == TouchEvent::TOUCH_BEGIN ? "down" : t == TouchEvent::TOUCH_END ? "up" : "move";
            lastTouch_ = "#";
            lastTouch_ += std::to_string(e.touchPointID) + " " + what + " at (" +
                          std::to_string(std::lround(e.stageX)) + ", " + std::to_string(std::lround(e.stageY)) + ")";
            showStatus();
        }));
    }
    card_->addEventListener(Event::ENTER_FRAME, [this](Event&) { showInfo(); });
    // Places the card for the present stage size without waiting for a resize.
    layout();
}

void TestCard::layout() {
    const Stage& stage = *runtime_->stage();
    double w = stage.stageWidth(), h = stage.stageHeight();
    // Shrink to fit a small window, never grow past the drawn size.
    double scale = std::clamp(std::min((w - 32) / WIDTH, (h - 32) / HEIGHT), 0.1, 1.0);
    card_->setScale(scale);
    card_->setPosition(std::round((w - WIDTH * scale) / 2), std::round((h - HEIGHT * scale) / 2));
}

void TestCard::showStatus() { status_->setText("Last key: " + lastKey_ + "     Last touch: " + lastTouch_); }

void TestCard::showInfo() {
    const Stage& stage = *runtime_->stage();
    info_->setText("stage " + std::to_string(std::lround(stage.stageWidth())) + " x " +
                   std::to_string(std::lround(stage.stageHeight())) + "  \u00b7  frame " +
                   std::to_string(runtime_->frameCount()) + "  \u00b7  " + std::to_string(runtime_->now()) +
                   " ms  \u00b7  clip frame " + std::to_string(clip_->currentFrame()) + "/" +
                   std::to_string(clip_->totalFrames()) + "  \u00b7  " + (stage.isActive() ? "active" : "inactive"));
}

const std::string& TestCard::statusText() const { return status_->text(); }

nlohmann::ordered_json TestCard::report() const {
    // ordered_json keeps the keys in the order written here, and each nullptr becomes a JSON null,
    // so the keys are present even though the card has no values for them.
    return {{"screen", "testCard"},
            {"level", nullptr},
            {"hero", nullptr},
            {"totals", nullptr},
            {"checkpoints", nlohmann::ordered_json::array()},
            {"levelStates", nlohmann::ordered_json::array()}};
}

}  // namespace platform
