// The small panels of the in-level interface that carry words: the message box of the level
// scripts and info totems, and the prompt that offers a look around a level first.

#include <string>

#include "art/Pose.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"

namespace art::screens {

namespace {

using platform::MovieClip;
using platform::TextAlign;

// The scripts place the box anywhere from x -50 to x 330 and y 20 to 500; its board lies
// right of its origin so that it stays on screen at every such place and, at the info totems'
// (0, 20), clears the hit points and the shop on the left.
constexpr Rectangle MESSAGE_BOARD{200, 0, 486, 106};
// The preview prompt stands at (60, 10); its board is centred on a screen 1024 px wide,
// below the HUD.
constexpr Rectangle PREVIEW_BOARD{222, 110, 460, 160};

// A round badge with a snowflake: the sign that the game is speaking.
void drawSpeakerBadge(Graphics& g, Point c, double r) {
    g.noLine();
    g.beginFill(INK, 0.25);
    g.drawCircle(c.x + 1, c.y + 3, r);
    g.endFill();
    blob(g, around(c.x, c.y, r, r), pal::WaterLight);
    for (int i = 0; i < 3; ++i) {
        const Point a = polar(c, r * 0.62, 90 + i * 60), b = polar(c, r * 0.62, 270 + i * 60);
        mark(g, {a, b}, 2.6, pal::Snow, 1, Curve::Sharp);
    }
    blob(g, around(c.x, c.y, r * 0.2, r * 0.2), pal::Snow, Finish::Flat);
}

// The little cross in the corner says that a touch puts the box away.
void drawDismissMark(Graphics& g, Point c) {
    blob(g, around(c.x, c.y, 11, 11), pal::SlateLight, Finish::Fine);
    mark(g, {{c.x - 4, c.y - 4}, {c.x + 4, c.y + 4}}, 2.2, pal::Snow, 1, Curve::Sharp);
    mark(g, {{c.x + 4, c.y - 4}, {c.x - 4, c.y + 4}}, 2.2, pal::Snow, 1, Curve::Sharp);
}

}  // namespace

platform::MovieClipPtr messageBox() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "board", [](Graphics& g) {
        const Rectangle& b = MESSAGE_BOARD;
        ui::panel(g, b, ui::PanelTone::Frost, 20);
        drawSpeakerBadge(g, {b.x + 34, b.y + b.height / 2}, 19);
        drawDismissMark(g, {b.right() - 16, b.y + 18});
    });
    const Rectangle& b = MESSAGE_BOARD;
    // Four lines fit; the game centres shorter messages in the field's height.
    auto text = ui::textField("msgTF", "", 17, INK, false, TextAlign::Left, {b.x + 64, b.y + 10, b.width - 96, 90});
    text->setWordWrap(true);
    clip->addChild(text);
    return clip;
}

platform::MovieClipPtr previewPrompt() {
    const Rectangle& BOARD = PREVIEW_BOARD;
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "board", [](Graphics& g) { ui::panel(g, PREVIEW_BOARD, ui::PanelTone::Night, 22); });
    clip->addChild(ui::textField("questionTF", "Take a look around the level first?", 20, pal::Cream, true,
                                 TextAlign::Center, {BOARD.x + 20, BOARD.y + 22, BOARD.width - 40, 30}));
    auto yes = ui::pillButton(170, 56, pal::WaterLight, ui::iconMap, 18, "Look");
    yes->setName("yesBtn");
    yes->setPosition(BOARD.x + BOARD.width / 2 - 100, BOARD.bottom() - 50);
    clip->addChild(yes);
    auto no = ui::pillButton(170, 56, pal::Ember, ui::iconPlay, 18, "Play");
    no->setName("noBtn");
    no->setPosition(BOARD.x + BOARD.width / 2 + 100, BOARD.bottom() - 50);
    clip->addChild(no);
    return clip;
}

}  // namespace art::screens
