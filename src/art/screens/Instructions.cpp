// The two instruction overlays, laid over the level at the screen's top-left: how to move
// Vlork, and how to build from the items bar. Both are pictures with a few short tips that
// point at what they explain, and leave the middle of the screen, where the camera keeps
// Vlork, clear.

#include <cmath>
#include <numbers>
#include <string>

#include "art/Pose.h"
#include "art/VlorkArt.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"
#include "platform/Assets.h"

namespace art::screens {

namespace {

using platform::MovieClip;
using platform::TextAlign;

// A tip: words on a dark label, with an arrow from the label's edge to what it explains.
void addTip(platform::DisplayObjectContainer& parent, const std::string& name, const Rectangle& box,
            const std::string& text, Point from, Point to) {
    addShape(parent, name, [box, from, to](Graphics& g) {
        g.noLine();
        g.beginFill(INK, 0.25);
        g.drawRoundRect(box.x + 2, box.y + 5, box.width, box.height, 14);
        g.endFill();
        outline(g);
        g.beginFill(pal::Night, 0.9);
        g.drawRoundRect(box.x, box.y, box.width, box.height, 14);
        g.endFill();
        g.noLine();
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
        arrow(g, lerp(from, to, 0.5), length, degrees, pal::Honey);
    });
    auto words = ui::textField(name + "TF", text, 16, pal::Cream, true, TextAlign::Center,
                               {box.x + 10, box.y + 8, box.width - 20, box.height - 12});
    words->setWordWrap(true);
    parent.addChild(words);
}

// A fingertip's touch: a ring with a dot.
void drawTouch(Graphics& g, Point c) {
    g.lineStyle(3, pal::Honey);
    g.drawCircle(c.x, c.y, 14);
    g.noLine();
    g.beginFill(pal::Honey, 0.35);
    g.drawCircle(c.x, c.y, 14);
    g.endFill();
    blob(g, around(c.x, c.y, 5, 5), pal::HoneyLight, Finish::Fine);
}

constexpr Rectangle MOVE_BOARD{302, 480, 420, 248};
constexpr Point HERO_FEET{512, 674};
constexpr double HERO_SCALE = 1.2;
constexpr Point TOUCH_LEFT{HERO_FEET.x - 104, HERO_FEET.y - 34}, TOUCH_RIGHT{HERO_FEET.x + 104, HERO_FEET.y - 34};
constexpr Point TOUCH_ABOVE{HERO_FEET.x, HERO_FEET.y - 100};

// Vlork as the player first meets it, without any clothing from the shop, standing still.
void addBareHero(platform::DisplayObjectContainer& parent) {
    const auto& placements = heroClipPlacements();
    auto hero = std::dynamic_pointer_cast<MovieClip>(platform::createAsset(placements.front().clip));
    if (!hero) return;
    hero->gotoAndStop(1);
    for (const std::string& piece : heroClothingNames())
        if (auto child = hero->getChildByName(piece)) child->setVisible(false);
    const Point feet = heroFeetInClip(placements.front());
    hero->setName("vlork");
    hero->setScale(HERO_SCALE);
    hero->setPosition(HERO_FEET.x - feet.x * HERO_SCALE, HERO_FEET.y - feet.y * HERO_SCALE);
    parent.addChild(hero);
}

}  // namespace

platform::MovieClipPtr uiInstructions() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "board", [](Graphics& g) {
        ui::panel(g, MOVE_BOARD, ui::PanelTone::Night, 22);
        ui::well(g, {MOVE_BOARD.x + 20, MOVE_BOARD.y + 52, MOVE_BOARD.width - 40, 156}, ui::PanelTone::Night, 14);
        groundShadow(g, HERO_FEET, 44, 8, 0.3);
        for (Point p : {TOUCH_LEFT, TOUCH_RIGHT, TOUCH_ABOVE}) drawTouch(g, p);
        arrow(g, {TOUCH_LEFT.x - 42, TOUCH_LEFT.y}, 36, 180, pal::Cream);
        arrow(g, {TOUCH_RIGHT.x + 42, TOUCH_RIGHT.y}, 36, 0, pal::Cream);
        arrow(g, {TOUCH_ABOVE.x, TOUCH_ABOVE.y - 28}, 22, -90, pal::Cream);
    });
    addBareHero(*clip);
    clip->addChild(ui::textField("titleTF", "Touch near Vlork to move", 20, pal::Cream, true, TextAlign::Center,
                                 {MOVE_BOARD.x, MOVE_BOARD.y + 16, MOVE_BOARD.width, 28}));
    for (const auto& [name, at] : {std::pair{"walkLeftTF", TOUCH_LEFT}, std::pair{"walkRightTF", TOUCH_RIGHT}})
        clip->addChild(ui::textField(name, "Walk", 15, pal::Cream, true, TextAlign::Center, {at.x - 40, at.y + 18, 80, 22}));
    clip->addChild(ui::textField("jumpTF", "Jump", 15, pal::Cream, true, TextAlign::Left,
                                 {TOUCH_ABOVE.x + 22, TOUCH_ABOVE.y - 11, 80, 22}));
    clip->addChild(ui::textField("keysTF", "The arrow keys work too.", 15, pal::IceLight, false, TextAlign::Center,
                                 {MOVE_BOARD.x, MOVE_BOARD.bottom() - 36, MOVE_BOARD.width, 22}));
    // The thumb strips stand at the screen's sides, their middle at half its height.
    addTip(*clip, "leftStripTip", {114, 364, 232, 40}, "Or hold an arrow here", {114, 384}, {86, 384});
    addTip(*clip, "rightStripTip", {678, 364, 232, 40}, "Or hold an arrow here", {910, 384}, {938, 384});
    return clip;
}

// The items bar hangs at (188, 38) and is 476 x 94; undo and reset stand under the hit
// points, the confirm button right of the bar, all placed by the game.
platform::MovieClipPtr itemsBarInstructions() {
    auto clip = std::make_shared<MovieClip>();
    addTip(*clip, "dragTip", {316, 176, 220, 60}, "Drag a block from the bar into the level", {426, 176},
           {426, 138});
    addTip(*clip, "confirmTip", {622, 176, 190, 60}, "Tap the tick when your path is done", {716, 176},
           {716, 140});
    addTip(*clip, "undoTip", {14, 168, 250, 60}, "Take back the last block, or all of them", {128, 168},
           {128, 142});
    return clip;
}

}  // namespace art::screens
