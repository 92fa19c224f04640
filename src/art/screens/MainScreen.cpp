// The main screen: the vlork on a snowy knoll under the mountains, the game's name above and
// a big play button; snow keeps falling.

#include <cmath>

#include "art/Pose.h"
#include "art/backgrounds/Scenery.h"
#include "art/screens/ScreenKit.h"
#include "art/screens/ScreenParts.h"
#include "platform/Assets.h"

namespace art::screens {

namespace {

using namespace scenery;
using platform::MovieClip;

// The screen of SCREEN_W x SCREEN_H sits in the middle of the cover; `at` takes its points there.
constexpr double OX = (COVER_W - SCREEN_W) / 2, OY = (COVER_H - SCREEN_H) / 2;
constexpr Point at(double x, double y) { return {OX + x, OY + y}; }

constexpr int SNOW_FRAMES = 80;
constexpr Point KNOLL = at(300, 612);
constexpr double HERO_SCALE = 3.2;

void drawScene(Graphics& g) {
    Dice dice(5);
    verticalGradient(g, {0, 0, COVER_W, COVER_H},
                     {{0, mix(pal::WaterLight, pal::Sky, 0.2)}, {0.4, pal::Sky}, {0.55, pal::Frost}, {1, pal::Frost}});
    glow(g, at(860, 150), 380, pal::HoneyLight, 0.3);
    glow(g, at(860, 150), 120, pal::Snow, 0.7);
    Depth clouds{pal::Sky, 0.2, 0.35};
    cloud(g, at(120, 120), 300, 80, clouds, 0.95);
    cloud(g, at(980, 300), 240, 60, clouds, 0.85);
    cloud(g, at(-260, 260), 260, 70, clouds, 0.85);
    cloud(g, at(1300, 160), 300, 76, clouds, 0.9);

    RangeStyle far;
    far.depth = {pal::Frost, 0.55, 0.6};
    mountainRange(g, dice, 0, COVER_W, OY + 560, OY + 230, OY + 330, 220, far);
    RangeStyle near;
    near.depth = {pal::Frost, 0.3, 0.85};
    near.rock = pal::Slate;
    mountainRange(g, dice, 0, COVER_W, OY + 580, OY + 330, OY + 420, 170, near);

    const std::uint32_t mist = 0xC9D9EA;
    Depth back{mist, 0.4, 0.6};
    auto crest1 = rollingCrest(dice, 0, COVER_W, OY + 480, 30, 200);
    for (double x = 20; x < COVER_W; x += dice.range(40, 120))
        if (dice.chance(0.6)) pine(g, {x, crestY(crest1, x) + 14}, dice.range(34, 60), back);
    hillBand(g, crest1, COVER_H, pal::Snow, pal::SnowShade, back);
    Depth mid{mist, 0.22, 0.8};
    auto crest2 = rollingCrest(dice, 0, COVER_W, OY + 560, 36, 260);
    for (double x = 10; x < COVER_W; x += dice.range(50, 150))
        if (dice.chance(0.5)) pine(g, {x, crestY(crest2, x) + 18}, dice.range(60, 100), mid);
    hillBand(g, crest2, COVER_H, pal::Snow, pal::SnowShade, mid);

    // The knoll the vlork stands on, with a grove behind it, and the near snow.
    Depth near2{mist, 0, 1};
    pine(g, at(150, 600), 190, near2);
    pine(g, at(215, 590), 140, near2);
    pine(g, at(470, 620), 160, near2);
    std::vector<Point> knoll{at(-400, 720), at(40, 640), at(200, 608), at(330, 600), at(470, 622), at(640, 690),
                             at(900, 700), at(1100, 660), at(1500, 700)};
    hillBand(g, knoll, COVER_H, pal::Snow, pal::SnowShade, near2);
    igloo(g, at(925, 672), 130, near2);
    pine(g, at(1120, 680), 170, near2);
    rock(g, dice, at(520, 676), 90, 44, near2);
    bush(g, at(90, 650), 90, near2);
    snowDrift(g, at(700, 716), 200, 46, near2);
    groundShadow(g, KNOLL, 150, 20, 0.25);
}

// Falling snow: flakes tiled every `tile` px down, so a shift by one tile is seamless.
void drawFlakes(Graphics& g, std::uint32_t seed, double tile, int count, double rMin, double rMax, double alpha) {
    Dice dice(seed);
    g.noLine();
    for (int i = 0; i < count; ++i) {
        double x = dice.range(rMax, COVER_W - rMax), y = dice.range(0, tile), r = dice.range(rMin, rMax);
        double a = alpha * dice.range(0.5, 1);
        for (double k = 0; k * tile < COVER_H + tile; ++k) {
            g.beginFill(pal::Snow, a);
            g.drawCircle(x, y + k * tile, r);
            g.endFill();
        }
    }
}

}  // namespace

platform::MovieClipPtr mainScreen() {
    auto clip = posedClip(SNOW_FRAMES);
    auto scene = addShape(*clip, "scene", drawScene);
    // The scene's hills and peaks run on past its edges; the screen is centred by this box.
    scene->setScrollRect(Rectangle{0, 0, COVER_W, COVER_H});

    if (auto hero = platform::createAsset("VlorkStandAnimMC")) {
        // Stand the vlork by its own bounds: its feet on the knoll, wherever its origin is.
        auto b = hero->getBounds(hero.get());
        hero->setName("vlork");
        hero->setScale(HERO_SCALE);
        hero->setPosition(KNOLL.x - (b.x + b.width / 2) * HERO_SCALE, KNOLL.y - (b.y + b.height) * HERO_SCALE + 6);
        clip->addChild(hero);
    }

    auto title = std::make_shared<platform::Sprite>();
    title->setName("title");
    double th = 150, tw = ui::wordWidth(th);
    Point titleAt = at(SCREEN_W / 2 - tw / 2, 60);
    addShape(*title, "word", [=](Graphics& g) {
        glow(g, {titleAt.x + tw / 2, titleAt.y + th / 2}, th * 1.6, pal::Snow, 0.45);
        ui::drawWord(g, titleAt, th);
        ui::drawWordCaps(g, titleAt, th);
    });
    clip->addChild(title);

    auto start = ui::pillButton(280, 104, pal::Ember, ui::iconPlay, 30, "PLAY");
    start->setName("startBtn");
    Point b = at(712, 560);
    start->setPosition(b.x, b.y);
    clip->addChild(start);

    auto snow = std::make_shared<platform::Sprite>();
    snow->setName("snowfall");
    snow->setMouseEnabled(false);
    snow->setMouseChildren(false);
    snow->setScrollRect(Rectangle{0, 0, COVER_W, COVER_H});
    const double farTile = 320, nearTile = 640;
    auto far = addShape(*snow, "far", [=](Graphics& g) { drawFlakes(g, 17, farTile, 260, 1, 2.2, 0.55); });
    auto near = addShape(*snow, "near", [=](Graphics& g) { drawFlakes(g, 29, nearTile, 90, 2.4, 4.2, 0.8); });
    clip->addChild(snow);
    clip->setPoser([=](MovieClip&, int f) {
        double t = cycle(f, SNOW_FRAMES);
        far->setPosition(std::sin(t * 2 * 3.14159265) * 6, -farTile + t * farTile);
        near->setPosition(std::sin(t * 2 * 3.14159265 + 1) * 12, -nearTile + t * nearTile);
    });
    return clip;
}

}  // namespace art::screens
