// The loading prompt and the screens that close a level or the game: the win screen with its
// score table, the lose screen with its spotlight, the final win and the dedication.

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/Pose.h"
#include "art/backgrounds/Scenery.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"
#include "platform/Assets.h"

namespace art::screens {

namespace {

using namespace scenery;
using platform::Gradient;
using platform::MovieClip;
using platform::TextAlign;

constexpr Point MIDDLE{SCREEN_W / 2, SCREEN_H / 2};

// Gives an empty clip whose children share its origin, so that moving or turning the clip carries
// them along as one.
std::shared_ptr<MovieClip> holder(const std::string& name) {
    auto c = std::make_shared<MovieClip>();
    c->setName(name);
    return c;
}

// A snowflake of rimmed strokes about (0, 0).
void flake(Graphics& g, double r, double width) {
    std::vector<ui::Stroke> strokes;
    for (int i = 0; i < 6; ++i) {
        // Six arms 60 degrees apart, the first at -90, which is straight up because y grows
        // downward.
        double a = -90 + i * 60;
        strokes.push_back({{{0, 0}, polar({0, 0}, r, a)}});
        // For r = 24 the two side twigs leave the arm 13.2 px out and are 7.2 px long. Leaning 50
        // degrees off it, they end about 17.8 px along the arm, well short of its tip.
        Point root = polar({0, 0}, r * 0.55, a);
        strokes.push_back({{root, polar(root, r * 0.3, a - 50)}});
        strokes.push_back({{root, polar(root, r * 0.3, a + 50)}});
    }
    // The strokes go over together, and the gradient spans the flake from top to bottom, so the
    // colour changes across the whole shape and not along a single arm.
    ui::rimmedStrokes(g, strokes, width, LINE * 0.9,
                      Gradient::linear(0, -r, 0, r, {{0, pal::Snow}, {0.5, pal::Frost}, {1, pal::IceLight}}));
}

// Fills from (0, 0), so the clip that holds it has to sit at the screen's top-left corner to cover
// the screen.
void veil(Graphics& g, std::uint32_t colour, double alpha) {
    g.noLine();
    g.beginFill(colour, alpha);
    g.drawRect(0, 0, VEIL_W, VEIL_H);
    g.endFill();
}

// Puts the bottom middle of the object's bounds at feet, wherever the object's own origin lies.
void addCentred(platform::DisplayObjectContainer& parent, const platform::DisplayObjectPtr& o, Point feet,
                double scale) {
    // The bounds are taken in the object's own space, so they come unscaled and the offsets below
    // have to be multiplied by scale. With bounds from x = -20, 50 wide, and a scale of 3.4, the
    // middle is at 5 and the object goes 17 px left of feet.x.
    auto b = o->getBounds(o.get());
    o->setScale(scale);
    o->setPosition(feet.x - (b.x + b.width / 2) * scale, feet.y - (b.y + b.height) * scale);
    parent.addChild(o);
}

}  // namespace

// --- the loading prompt: centred on its origin ---

platform::MovieClipPtr loadingPrompt() {
    // The swirl and the text are named clips of their own, so either can be moved or turned while
    // the panel stays still.
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "panel", [](Graphics& g) { ui::panel(g, {-165, -56, 330, 112}, ui::PanelTone::Night, 22); });
    auto swirl = holder("swirlMC");
    // It turns about its own origin, one degree a frame: a flake in a ring of fading beads.
    addShape(*swirl, "flake", [](Graphics& g) {
        glow(g, {0, 0}, 46, pal::IceLight, 0.35);
        for (int i = 0; i < 12; ++i) {
            Point p = polar({0, 0}, 33, i * 30);
            // Twelve beads count from 0 to 11, so dividing by 11.0 makes the first pure Water and
            // the last pure Snow; the decimal point keeps it from being an integer division.
            blob(g, around(p.x, p.y, 3.6, 3.6), mix(pal::Water, pal::Snow, i / 11.0), Finish::NoOutline);
        }
        flake(g, 24, 6);
        // Covers the middle, where the six arms meet.
        blob(g, around(0, 0, 6, 6), pal::Snow);
    });
    swirl->setPosition(-105, 2);
    clip->addChild(swirl);
    auto text = holder("loadingTextMC");
    text->addChild(ui::textField("loadingTF", "Loading...", 28, pal::Cream, true, TextAlign::Left, {0, 0, 210, 40}));
    text->setPosition(-55, -20);
    clip->addChild(text);
    return clip;
}

// --- the win screen: centred on its origin, it grows from there ---

namespace {

// One line of the score table. The label is text to show, while run and best are the names given
// to the two number fields. A null icon means the row has none.
struct ScoreRow {
    const char* label;
    const char* run;
    const char* best;
    void (*icon)(Graphics&, double);
};

// Listed from top to bottom. The last entry is the one drawn as the total, whatever its label, so
// a new row belongs before it. Seven rows end at y = 130; an eighth would reach 168, past the top
// of the buttons at 163.
constexpr std::array<ScoreRow, 7> ROWS{{
    {"Time", "timeScoreTF", "bestTimeScoreTF", ui::iconClock},
    {"Items left", "itemsScoreTF", "bestItemsScoreTF", ui::iconBlock},
    {"Health", "healthScoreTF", "bestHealthScoreTF", ui::iconHeart},
    {"Critters", "crittersScoreTF", "bestCrittersScoreTF", ui::iconPaw},
    {"Gems", "numGemsTF", "bestNumGemsTF", ui::iconGem},
    {"Extra score", "extraScoreTF", "bestExtraScoreTF", ui::iconStar},
    {"Final score", "finalScoreTF", "bestFinalScoreTF", nullptr},
}};

constexpr Rectangle WIN_PANEL{-285, -235, 570, 470};
constexpr double ROW_TOP = -128, ROW_STEP = 38, ROW_H = 30;
// The columns run from -72 to 78 and from 98 to 248, which leaves 20 px between them and 37 px to
// the panel's right edge.
constexpr double RUN_X = -72, BEST_X = 98, COLUMN_W = 150;

void drawRibbon(Graphics& g, double y, double w) {
    // A banner with folded ends.
    for (double side : {-1.0, 1.0}) {
        // Multiplying x by side mirrors the tail. For w = 380 it starts at 159.6, inside the
        // banner's end at 190, and reaches 235.6 with a notch cut back to 212.8. The tails are
        // drawn first so that the banner hides where they begin.
        std::vector<Point> tail{{side * w * 0.42, y - 12}, {side * w * 0.62, y - 6}, {side * w * 0.56, y + 12},
                                {side * w * 0.62, y + 30}, {side * w * 0.42, y + 26}};
        outline(g);
        shadedFill(g, pal::BerryDark, boundsOf(tail));
        g.drawPolygon(tail);
        g.endFill();
    }
    outline(g);
    g.beginGradientFill(Gradient::linear(0, y - 30, 0, y + 30, {{0, lighter(pal::Berry, 0.2)}, {1, pal::BerryDark}}));
    g.moveTo(-w / 2, y - 28);
    // A quadratic curve goes only halfway to its control point, so the top edge rises 8 px in the
    // middle. The lower edge does the same, which keeps the banner 50 px high throughout.
    g.curveTo(0, y - 44, w / 2, y - 28);
    g.lineTo(w / 2, y + 22);
    g.curveTo(0, y + 6, -w / 2, y + 22);
    g.closePath();
    g.endFill();
    mark(g, {{-w / 2 + 10, y - 20}, {0, y - 34}, {w / 2 - 10, y - 20}}, 2, pal::Snow, 0.4);
}

}  // namespace

// The panel, wells and ribbon are one shape at the bottom; texts, icons and buttons are added
// above it. Both loops work out a row's y and its final flag in the same way and must stay in
// step, or the text leaves its wells.
platform::MovieClipPtr winScreen() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "panel", [](Graphics& g) {
        ui::panel(g, WIN_PANEL, ui::PanelTone::Frost, 26);
        for (std::size_t i = 0; i < ROWS.size(); ++i) {
            double y = ROW_TOP + double(i) * ROW_STEP;
            bool final = i + 1 == ROWS.size();
            if (final) {
                g.lineStyle(DETAIL, INK, 0.5);
                g.beginFill(pal::HoneyLight, 0.65);
                // Reaches 4 px above and below the row, and comes before the wells so that they
                // lie on top of it.
                g.drawRoundRect(WIN_PANEL.x + 22, y - 4, WIN_PANEL.width - 44, ROW_H + 8, 12);
                g.endFill();
                g.noLine();
            }
            ui::well(g, {RUN_X, y, COLUMN_W, ROW_H}, ui::PanelTone::Frost, 9);
            ui::well(g, {BEST_X, y, COLUMN_W, ROW_H}, ui::PanelTone::Frost, 9);
        }
        drawRibbon(g, WIN_PANEL.y + 6, 380);
        for (auto p : {Point{WIN_PANEL.x + 40, WIN_PANEL.y + 44}, Point{WIN_PANEL.right() - 40, WIN_PANEL.y + 44}})
            sparkle(g, p, 12, pal::Honey);
    });
    auto title = ui::outlinedText("Level complete!", 30, pal::Cream, {-190, WIN_PANEL.y - 18, 380, 44});
    title->setName("title");
    clip->addChild(title);
    clip->addChild(ui::textField("runHeading", "This run", 15, pal::Slate, true, TextAlign::Center,
                                 {RUN_X, ROW_TOP - 30, COLUMN_W, 22}));
    clip->addChild(ui::textField("bestHeading", "Best", 15, pal::Slate, true, TextAlign::Center,
                                 {BEST_X, ROW_TOP - 30, COLUMN_W, 22}));
    for (std::size_t i = 0; i < ROWS.size(); ++i) {
        const ScoreRow& r = ROWS[i];
        double y = ROW_TOP + double(i) * ROW_STEP;
        bool final = i + 1 == ROWS.size();
        if (r.icon) {
            // Names count from 1: icon1 to icon6 and label1 to label7, the total having no icon.
            // The row is copied into the drawing function.
            auto icon = addShape(*clip, std::string("icon") + std::to_string(i + 1),
                                 [r](Graphics& g) { r.icon(g, 17); });
            icon->setPosition(WIN_PANEL.x + 42, y + ROW_H / 2);
        }
        // Without an icon the label moves 28 px left. Its width is whatever remains before the run
        // column, less 6 px: 145 px beside an icon, 173 px for the total.
        double labelX = WIN_PANEL.x + (r.icon ? 62 : 34);
        clip->addChild(ui::textField(std::string("label") + std::to_string(i + 1), r.label, final ? 18 : 16, INK,
                                     final, TextAlign::Left, {labelX, y + 3, RUN_X - labelX - 6, 26}));
        // The number fields start empty, under the names from the table; renaming one there
        // changes the name it can be found by.
        clip->addChild(ui::textField(r.run, "", final ? 19 : 17, INK, true, TextAlign::Center,
                                     {RUN_X, y + 2, COLUMN_W, 26}));
        clip->addChild(ui::textField(r.best, "", final ? 19 : 17, pal::Water, true, TextAlign::Center,
                                     {BEST_X, y + 2, COLUMN_W, 26}));
    }
    auto close = ui::pillButton(150, 60, pal::WaterLight, ui::iconMap, 20);
    close->setName("closeBtn");
    // The buttons are placed by their centres. At 150 px wide and 95 px off the middle they leave
    // 40 px between them, and they end 12 px above the panel's bottom edge.
    close->setPosition(-95, WIN_PANEL.bottom() - 42);
    clip->addChild(close);
    auto next = ui::pillButton(150, 60, pal::Ember, ui::iconNext, 22);
    next->setName("nextBtn");
    next->setPosition(95, WIN_PANEL.bottom() - 42);
    clip->addChild(next);
    return clip;
}

// --- the lose screen: at (0, 0), a spotlight searching over a dimmed level ---

namespace {

constexpr int SPOT_FRAMES = 96;
constexpr Rectangle LOSE_PANEL{MIDDLE.x - 220, MIDDLE.y - 50, 440, 220};

void drawCone(Graphics& g) {
    // The beam hangs from (0, 0) straight down; the clip swings it. Nested cones give it a
    // bright core and soft edges.
    const double len = 560;
    g.noLine();
    for (int k = 0; k < 4; ++k) {
        // Later cones are narrower at the foot and stronger: the spread falls from 175 to 61 while
        // a rises from 0.1 to 0.25. Lying over one another, they add up to the bright core.
        double spread = 175 - k * 38, a = 0.1 + 0.05 * k;
        g.beginGradientFill(Gradient::linear(0, 0, 0, len, {{0, pal::HoneyLight, a * 1.6}, {1, pal::HoneyLight, a * 0.4}}));
        g.moveTo(-10 - k * 2, 0);
        g.lineTo(10 + k * 2, 0);
        g.lineTo(spread, len);
        g.curveTo(0, len + 30, -spread, len);
        g.closePath();
        g.endFill();
    }
    // The glow's radius of 190 is half the ellipse's width, so it fades out just at the left and
    // right ends, while the ellipse flattens it into a pool on the floor.
    g.beginGradientFill(Gradient::radial(0, len, 190, {{0, pal::HoneyLight, 0.35}, {1, pal::HoneyLight, 0}}));
    g.drawEllipse(-190, len - 50, 380, 100);
    g.endFill();
    // The lamp comes last, to cover the narrow top of the beam.
    roundBox(g, {-24, -18, 48, 26}, 7, pal::SlateDark);
    blob(g, ellipse(-14, 2, 28, 9), pal::HoneyLight, Finish::NoOutline);
}

}  // namespace

// Children stack in the order they are added: the veil dims the level, the beam shines over the
// veil, and the panel with its texts and buttons stays in front of the beam.
platform::MovieClipPtr loseScreen() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "veil", [](Graphics& g) { veil(g, pal::Night, 0.62); });
    auto spot = posedClip(SPOT_FRAMES);
    spot->setName("spotLightAnimMC");
    auto cone = addShape(*spot, "beam", drawCone);
    // It searches left and right, ever more slowly, and comes back to rest where it began.
    spot->setPoser([cone](MovieClip&, int f) {
        double t = cycle(f, SPOT_FRAMES);
        // The sine is zero at both ends of the loop, so it repeats without a jump. The last factor
        // narrows the swing: 21 degrees at a quarter of the way, 15 the other way at three
        // quarters.
        double swing = 24 * std::sin(t * 2 * std::numbers::pi) * (1 - t * 0.5);
        // The turning point is 6 px above the screen's top edge, so the beam swings from the lamp.
        place(*cone, Xform::at({MIDDLE.x, -6}, swing));
    });
    // Leaves the spotlight stopped on its first frame, so it does not sweep until the clip is
    // played.
    spot->gotoAndStop(1);
    clip->addChild(spot);
    addShape(*clip, "panel", [](Graphics& g) {
        ui::panel(g, LOSE_PANEL, ui::PanelTone::Night, 24);
        // A little snowball, tipped over.
        Point c{LOSE_PANEL.x + LOSE_PANEL.width / 2, LOSE_PANEL.y - 14};
        blob(g, around(c.x, c.y, 34, 30), pal::Snow);
        highlight(g, around(c.x - 12, c.y - 13, 9, 5), 0.9);
        for (double x : {-11.0, 11.0}) {
            // Two crossed strokes make an eye, one 11 px to either side of the middle.
            mark(g, {{c.x + x - 5, c.y - 7}, {c.x + x + 5, c.y + 1}}, 2.4, INK, 1, Curve::Sharp);
            mark(g, {{c.x + x + 5, c.y - 7}, {c.x + x - 5, c.y + 1}}, 2.4, INK, 1, Curve::Sharp);
        }
        mark(g, {{c.x - 7, c.y + 14}, {c.x - 2, c.y + 11}, {c.x + 3, c.y + 14}, {c.x + 8, c.y + 11}}, 2);
    });
    auto title = ui::outlinedText("Oh no!", 34, pal::Cream, {LOSE_PANEL.x, LOSE_PANEL.y + 26, LOSE_PANEL.width, 48});
    title->setName("title");
    clip->addChild(title);
    auto message = ui::textField("messageTF", "Vlork needs another go.", 19, pal::Frost, false, TextAlign::Center,
                                 {LOSE_PANEL.x + 20, LOSE_PANEL.y + 78, LOSE_PANEL.width - 40, 56});
    message->setWordWrap(true);
    clip->addChild(message);
    auto retry = ui::pillButton(160, 62, pal::Ember, ui::iconRetry, 22);
    retry->setName("tryAgainBtn");
    retry->setPosition(MIDDLE.x + 95, LOSE_PANEL.bottom() - 46);
    clip->addChild(retry);
    auto exit = ui::pillButton(160, 62, pal::WaterLight, ui::iconMap, 20);
    exit->setName("exitBtn");
    exit->setPosition(MIDDLE.x - 95, LOSE_PANEL.bottom() - 46);
    clip->addChild(exit);
    return clip;
}

// --- the final win: at (0, 0), the vlork jumping for joy under bursting snow stars ---

namespace {

constexpr int PARTY_FRAMES = 120;

// One burst of the party loop: where it opens, the frame it starts on, how far its rays reach and
// their colour.
struct Burst {
    Point at;
    double start, radius;
    std::uint32_t colour;
};

void drawBurst(Graphics& g, double t, double r, std::uint32_t colour) {
    // Outside the open range from 0 to 1 nothing is drawn. The poser relies on this, because its t
    // runs on past 1 while a burst waits for its next turn.
    if (t <= 0 || t >= 1) return;
    // The fade holds on early and drops late: 0.75 at half time, but 0.19 at t = 0.9.
    double reach = r * ease::out(t), fade = 1 - t * t;
    for (int i = 0; i < 12; ++i) {
        double a = i * 30;
        // The ray covers only the outer 30% of the reach, so the streaks travel outward and leave
        // the middle open.
        Point p = polar({0, 0}, reach, a), q = polar({0, 0}, reach * 0.7, a);
        mark(g, {q, p}, 3, colour, fade * 0.8, Curve::Sharp);
        sparkle(g, p, 7 * fade + 2, pal::Snow, fade);
    }
    glow(g, {0, 0}, reach * 0.8, colour, 0.3 * fade);
}

}  // namespace

platform::MovieClipPtr finalWinScreen() {
    auto clip = posedClip(PARTY_FRAMES);
    // Painted from back to front: sky, stars, aurora and mountains, then the snowy knoll and what
    // stands on it. Moving a call changes what covers what.
    addShape(*clip, "sky", [](Graphics& g) {
        Dice dice(13);
        verticalGradient(g, {0, 0, VEIL_W, VEIL_H},
                         {{0, pal::Night}, {0.3, mix(pal::Night, pal::WaterDeep, 0.6)}, {0.5, pal::Water},
                          {1, pal::Water}});
        starField(g, dice, {0, 0, VEIL_W, 500}, 300, 0.9);
        aurora(g, rollingCrest(dice, -40, VEIL_W + 40, 90, 40, 70), 220, mix(pal::Ice, pal::Pine, 0.3), 0.8);
        Depth far{mix(pal::Water, pal::Night, 0.3), 0.35, 0.6};
        RangeStyle hills;
        hills.depth = far;
        hills.rock = mix(pal::Slate, pal::Water, 0.3);
        mountainRange(g, dice, 0, VEIL_W, 620, 380, 470, 190, hills);
        Depth snow{mix(pal::Water, pal::Night, 0.3), 0.1, 1};
        // The ground line runs 40 px past both sides, so no end of it shows. It is highest at x =
        // 512, y = 590, just above the hero's feet at 596, so he stands a little way into the
        // snow.
        std::vector<Point> knoll{{-40, 660}, {200, 640}, {380, 600}, {512, 590}, {650, 600}, {830, 640},
                                 {1100, 660}, {VEIL_W + 40, 660}};
        hillBand(g, knoll, VEIL_H, pal::SnowLight, pal::SnowShade, snow);
        for (double x : {110.0, 190.0, 860.0, 930.0}) pine(g, {x, 650}, 130, snow);
        igloo(g, {300, 616}, 90, snow);
        snowDrift(g, {160, 720}, 220, 40, snow);
        snowDrift(g, {820, 740}, 260, 46, snow);
        rock(g, dice, {700, 640}, 70, 30, snow);
    });
    // The starts are spread over the 120 frames, and a burst lasts 40, so neighbours overlap. The
    // one from frame 98 runs past the loop's end and finishes early in the next round.
    const std::array<Burst, 6> bursts{{{{200, 170}, 1, 90, pal::Honey},
                                       {{820, 130}, 20, 110, pal::Rose},
                                       {{520, 110}, 42, 80, pal::IceLight},
                                       {{330, 250}, 64, 70, pal::Ember},
                                       {{720, 260}, 80, 95, pal::HoneyLight},
                                       {{110, 320}, 98, 60, pal::Ice}}};
    std::vector<std::shared_ptr<platform::Shape>> shapes;
    // Empty shapes, one per burst in the same order, for the poser to fill. Being added before the
    // hero and the titles, they stay behind them.
    for (std::size_t i = 0; i < bursts.size(); ++i) shapes.push_back(addShape(*clip, "burst" + std::to_string(i + 1)));
    // Without the asset the screen is still built, just with no hero in it.
    if (auto hero = platform::createAsset("VlorkJumpAnimMC")) {
        hero->setName("vlork");
        addCentred(*clip, hero, {MIDDLE.x, 596}, 3.4);
    }
    auto title = ui::outlinedText("You did it!", 52, pal::HoneyLight, {MIDDLE.x - 300, 196, 600, 70});
    title->setName("title");
    clip->addChild(title);
    auto line = ui::outlinedText("Every level of the frozen isles is won.", 22, pal::Cream,
                                 {MIDDLE.x - 320, 264, 640, 36});
    line->setName("subtitle");
    clip->addChild(line);
    // The captures are copies, since the poser runs after this function has returned and its local
    // arrays are gone.
    clip->setPoser([=](MovieClip&, int f) {
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            const Burst& b = bursts[i];
            // The count is 1 on the burst's own start frame and drops to zero or below before it.
            // The factor 120 / 40 stretches the loop to three burst lengths, so 20 frames move t
            // by 0.5 and a burst shows for a third of the round.
            double t = cycle(f - b.start + 1, PARTY_FRAMES) * PARTY_FRAMES / 40.0;
            place(*shapes[i], Xform::at(b.at));
            // Drawn afresh for the frame rather than scaled up, so the rays keep their 3 px width
            // as they spread.
            redraw(*shapes[i], [&](Graphics& g) { drawBurst(g, t, b.radius, b.colour); });
        }
    });
    return clip;
}

// --- the dedication: at (0, 0), a plain panel of thanks ---

platform::MovieClipPtr dedicationScreen() {
    auto clip = std::make_shared<MovieClip>();
    addShape(*clip, "backdrop", [](Graphics& g) {
        Dice dice(19);
        verticalGradient(g, {0, 0, VEIL_W, VEIL_H}, {{0, pal::WaterDeep}, {0.5, pal::Night}, {1, pal::Night}});
        snowfall(g, dice, {0, 0, VEIL_W, VEIL_H}, 900, 0.8, 2.6, 0.4);
        ui::panel(g, {MIDDLE.x - 260, MIDDLE.y - 130, 520, 260}, ui::PanelTone::Frost, 28);
    });
    auto mark1 = addShape(*clip, "flake", [](Graphics& g) { flake(g, 36, 9); });
    // With a radius of 36 the flake spans from 98 to 26 px above the middle: clear of the panel's
    // top edge at 130 and of the text box that begins at 18.
    mark1->setPosition(MIDDLE.x, MIDDLE.y - 62);
    auto thanks = ui::textField("thanksTF", "Thanks for playing", 36, INK, true, TextAlign::Center,
                                {MIDDLE.x - 250, MIDDLE.y - 18, 500, 50});
    clip->addChild(thanks);
    clip->addChild(ui::textField("againTF", "Click to begin again", 18, pal::Slate, false, TextAlign::Center,
                                 {MIDDLE.x - 250, MIDDLE.y + 52, 500, 30}));
    return clip;
}

}  // namespace art::screens
