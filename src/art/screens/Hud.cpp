// The HUD: hit points and the shop on the left, score and gems on the right with the sound,
// restart and leave buttons under them. Laid out for a screen 1024 px wide; the items bar
// slides in between the two sides.

#include <string>

#include "art/Pose.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"

namespace art::screens {

namespace {

using platform::MovieClip;
using platform::TextAlign;

// Both plaques start 8 px below the top and keep 8 px from their side of the screen, and the other
// positions in the HUD are worked out from these rectangles, so moving a plaque takes its contents
// along.
constexpr Rectangle HP_PLAQUE{8, 8, 180, 42};
constexpr Rectangle HP_BAR{52, 20, 122, 18};
// At a width of 1024 this runs from x 760 to 1016.
constexpr Rectangle SCORE_PLAQUE{SCREEN_W - 8 - 256, 8, 256, 42};
// The first 38 px of the plaque are left for the star, so the digit slots begin at x 798.
constexpr double DIGIT_W = 17, DIGITS_X = SCORE_PLAQUE.x + 38;
constexpr double BUTTON_R = 20, BUTTON_Y = 78;

void placeAt(platform::DisplayObject& o, double x, double y) { o.setPosition(x, y); }

platform::MovieClipPtr hpBar() {
    auto bar = std::make_shared<MovieClip>();
    bar->setName("hpBarMC");
    // Drawn from its origin to the right, so a smaller horizontal scale empties it from the right.
    addShape(*bar, "fill", [](Graphics& g) {
        // The fill is 4 px smaller than the well both ways, 118 by 14, and the position set at the
        // end insets it by 2 px. The two belong together: change one alone and the bar is no
        // longer centred in its well.
        const double w = HP_BAR.width - 4, h = HP_BAR.height - 4;
        g.noLine();
        g.beginGradientFill(platform::Gradient::linear(0, 0, 0, h, {{0, lighter(pal::Berry, 0.35)},
                                                                    {0.5, pal::Berry},
                                                                    {1, pal::BerryDark}}));
        g.drawRoundRect(0, 0, w, h, h / 2);
        g.endFill();
        g.beginFill(pal::Snow, 0.35);
        g.drawRoundRect(3, 2, w - 6, h * 0.32, h * 0.16);
        g.endFill();
    });
    bar->setPosition(HP_BAR.x + 2, HP_BAR.y + 2);
    return bar;
}

// The sound switch: frame 1 sound on, frame 2 off.
platform::MovieClipPtr soundSwitch() {
    auto clip = posedClip(2);
    clip->setName("soundMC");
    addShape(*clip, "body", [](Graphics& g) {
        g.noLine();
        // The shadow goes down first, shifted by 1 and 4, so the body covers all but its lower
        // edge.
        g.beginFill(INK, 0.3);
        g.drawCircle(1, 4, BUTTON_R);
        g.endFill();
        outline(g);
        g.beginGradientFill(platform::Gradient::linear(0, -BUTTON_R, 0, BUTTON_R,
                                                       {{0, lighter(pal::WaterLight, 0.3)},
                                                        {0.5, pal::WaterLight},
                                                        {1, pal::Water}}));
        g.drawCircle(0, 0, BUTTON_R);
        g.endFill();
        g.lineStyle(2, pal::Snow, 0.35);
        g.drawCircle(0, 0, BUTTON_R - 4);
        g.noLine();
        highlight(g, around(-6, -10, 8, 4), 0.35);
    });
    auto on = addShape(*clip, "soundOn", [](Graphics& g) { ui::iconSoundOn(g, 13); });
    auto off = addShape(*clip, "soundOff", [](Graphics& g) { ui::iconSoundOff(g, 13); });
    // Both icons stay children for good and the frame number only swaps their alpha. The lambda
    // holds shared pointers, so the shapes stay alive as long as the poser does.
    clip->setPoser([on, off](MovieClip&, int f) {
        on->setAlpha(f == 1 ? 1 : 0);
        off->setAlpha(f == 2 ? 1 : 0);
    });
    clip->gotoAndStop(1);
    clip->setButtonMode(true);
    return clip;
}

}  // namespace

// Children are added back to front: the plaques with their wells lie under the heart, the bar, the
// digits and the buttons.
platform::MovieClipPtr gameUi() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "plaques", [](Graphics& g) {
        ui::panel(g, HP_PLAQUE, ui::PanelTone::Night, 14);
        ui::well(g, HP_BAR, ui::PanelTone::Night, HP_BAR.height / 2);
        ui::panel(g, SCORE_PLAQUE, ui::PanelTone::Night, 14);
        for (int i = 0; i < 7; ++i)
            ui::well(g, {DIGITS_X + i * DIGIT_W + 1, SCORE_PLAQUE.y + 9, DIGIT_W - 2, 25}, ui::PanelTone::Night, 4);
    });
    auto heart = addShape(*clip, "heart", [](Graphics& g) { ui::iconHeart(g, 20); });
    placeAt(*heart, HP_PLAQUE.x + 24, HP_PLAQUE.y + 22);
    clip->addChild(hpBar());

    auto star = addShape(*clip, "star", [](Graphics& g) { ui::iconStar(g, 18); });
    placeAt(*star, SCORE_PLAQUE.x + 20, SCORE_PLAQUE.y + 21);
    // scoreDigit1 holds the ones, at the right; scoreDigit7 the millions, at the left.
    for (int i = 1; i <= 7; ++i) {
        // Digit 1 lands at 798 + 6 * 17 = 900 and digit 7 at 798, matching the wells drawn above
        // from the same two constants.
        double x = DIGITS_X + (7 - i) * DIGIT_W;
        // Only the ones start as "0"; the higher digits start empty, so a new score reads 0
        // without leading zeros. Each field is 4 px wider than its slot and starts 2 px earlier,
        // which keeps the text centred on the slot.
        clip->addChild(ui::textField("scoreDigit" + std::to_string(i), i == 1 ? "0" : "", 17, pal::Cream, true,
                                     TextAlign::Center, {x - 2, SCORE_PLAQUE.y + 9, DIGIT_W + 4, 26}));
    }
    double gemX = DIGITS_X + 7 * DIGIT_W + 18;
    auto gem = addShape(*clip, "gem", [](Graphics& g) { ui::iconGem(g, 15); });
    placeAt(*gem, gemX, SCORE_PLAQUE.y + 21);
    // The width is what remains of the plaque: with gemX at 935 the field runs from 947 to 1008, 8
    // px short of the edge.
    clip->addChild(ui::textField("gemsTF", "0", 18, pal::Cream, true, TextAlign::Left,
                                 {gemX + 12, SCORE_PLAQUE.y + 8, SCORE_PLAQUE.right() - gemX - 20, 28}));

    auto shop = ui::roundButton(BUTTON_R + 2, pal::Honey, ui::iconShop, 16);
    shop->setName("shopBtn");
    placeAt(*shop, HP_PLAQUE.x + 26, BUTTON_Y);
    clip->addChild(shop);

    auto sound = soundSwitch();
    // The right-hand buttons are counted from the screen edge in steps of 50, a diameter plus a
    // gap of 10: close at x 996, reset at 946, sound at 896.
    placeAt(*sound, SCREEN_W - 8 - BUTTON_R - 2 * (2 * BUTTON_R + 10), BUTTON_Y);
    clip->addChild(sound);
    auto reset = ui::roundButton(BUTTON_R, pal::Honey, ui::iconRetry, 13);
    reset->setName("resetBtn");
    placeAt(*reset, SCREEN_W - 8 - BUTTON_R - (2 * BUTTON_R + 10), BUTTON_Y);
    clip->addChild(reset);
    auto close = ui::roundButton(BUTTON_R, pal::Berry, ui::iconClose, 13);
    close->setName("closeBtn");
    placeAt(*close, SCREEN_W - 8 - BUTTON_R, BUTTON_Y);
    clip->addChild(close);
    return clip;
}

}  // namespace art::screens
