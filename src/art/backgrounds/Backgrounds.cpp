/*
 * Paints the game's scenery in code and hands the asset registry a maker for each background clip.
 * A maker calls backgroundClip, which runs one painter on a fresh shape and crops the result to
 * the clip's size. The painters work from back to front, since later strokes cover earlier ones:
 * sky, mountains or hills, foreground, then sparkles or falling snow. Each painter creates its own
 * seeded Dice and passes it to the helpers that need chance, so the order of the draws is part of
 * the picture. The close layers share one painter and differ by a table row of size, seed and
 * theme, while backgroundSizes reports the same sizes that registration uses.
 */
#include "art/backgrounds/Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/Pose.h"
#include "art/backgrounds/Scenery.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Shape.h"

namespace art {

namespace {

using namespace scenery;
using platform::GradientStop;

// The game draws each background into a bitmap of the clip's size, so the clip's bounds are
// exactly (0, 0, width, height): the art is clipped to that box.
platform::DisplayObjectPtr backgroundClip(int w, int h, const std::function<void(Graphics&, double, double)>& draw) {
    auto clip = std::make_shared<platform::MovieClip>();
    auto shape = std::make_shared<platform::Shape>();
    shape->setName("art");
    draw(shape->graphics(), double(w), double(h));
    // The painters run past the edges on purpose, for example the glacier shelf from x = -20 and
    // snow drifts standing at h + 6. This rectangle crops that overhang, which would otherwise
    // enlarge the clip's bounds.
    shape->setScrollRect(Rectangle{0, 0, double(w), double(h)});
    clip->addChild(shape);
    return clip;
}

// The air between the far layers and the play plane: a cool grey-blue that sits with both
// the day sky and the dusk sky.
constexpr std::uint32_t MIST = 0xC9D9EA;

// --- far layers ---

// A clear winter day: a high sky, a low sun, two ranges of mountains and a glacier shore.
void drawDaySky(Graphics& g, double w, double h) {
    // All the random values of this picture come from this one Dice in sequence. Adding, removing
    // or moving a draw changes what every later step receives, so the whole scene after that point
    // shifts.
    Dice dice(11);
    verticalGradient(g, {0, 0, w, h},
                     {{0, mix(pal::WaterLight, pal::Sky, 0.3)}, {0.5, pal::Sky}, {0.72, pal::Frost}, {1, pal::Frost}});
    glow(g, {790, 170}, 330, pal::HoneyLight, 0.28);
    glow(g, {790, 170}, 110, pal::Snow, 0.75);
    g.noLine();
    g.beginFill(pal::Cream);
    g.drawCircle(790, 170, 36);
    g.endFill();
    highlight(g, around(780, 160, 22, 20), 0.6);

    Depth cloudy{pal::Sky, 0.25, 0.35};
    cloud(g, {180, 130}, 250, 70, cloudy, 0.95);
    cloud(g, {520, 80}, 170, 46, cloudy, 0.85);
    cloud(g, {930, 300}, 200, 52, cloudy, 0.8);
    cloud(g, {360, 270}, 140, 36, cloudy, 0.7);

    RangeStyle far;
    far.depth = {pal::Frost, 0.62, 0.6};
    mountainRange(g, dice, 0, w, 640, 210, 330, 210, far);
    // The nearer range gets less haze than the far one (0.32 against 0.62) and a stronger third
    // value (0.85 against 0.6), and is painted second so that it overlaps the far peaks.
    RangeStyle near;
    near.depth = {pal::Frost, 0.32, 0.85};
    near.rock = pal::Slate;
    mountainRange(g, dice, 0, w, 660, 320, 430, 160, near);

    // The glacier: a shelf of ice cliffs along the shore.
    Depth ice{pal::Frost, 0.22, 0.85};
    std::vector<Point> shelf;
    for (double x = -20; x <= w + 40; x += dice.range(40, 80)) shelf.push_back({x, 560 + dice.range(-14, 10)});
    ice.pen(g);
    g.beginGradientFill(platform::Gradient::linear(0, 540, 0, 640, {{0, ice.tone(pal::Snow)},
                                                                    {0.25, ice.tone(pal::IceLight)},
                                                                    {1, ice.tone(pal::IceDeep)}}));
    g.moveTo(shelf[0].x, shelf[0].y);
    for (std::size_t i = 1; i < shelf.size(); ++i) g.lineTo(shelf[i].x, shelf[i].y);
    // The shelf's base lies at 650, ten below the top of the sea at 640. The sea is painted later
    // and covers the strip, so no gap shows between ice and water.
    g.lineTo(w + 40, 650);
    g.lineTo(-20, 650);
    g.closePath();
    g.endFill();
    // Cracks start at index 1 because the first shelf point sits at x = -20, outside the picture.
    // Each runs from 8 below the edge to between 40 and 75 below it, leaning at most 5 to either
    // side.
    for (std::size_t i = 1; i < shelf.size(); ++i) {
        Point p = shelf[i];
        mark(g, {{p.x, p.y + 8}, {p.x + dice.range(-5, 5), p.y + dice.range(40, 75)}}, DETAIL, ice.tone(pal::IceDeep),
             0.7, Curve::Sharp);
    }
    for (std::size_t i = 0; i + 1 < shelf.size(); ++i) {
        Point a = shelf[i], b = shelf[i + 1];
        mark(g, {{a.x, a.y + 3}, {b.x, b.y + 3}}, 3.5, pal::Snow, 0.85, Curve::Sharp);
    }

    // The frozen sea below.
    verticalGradient(g, {0, 640, w, h - 640}, {{0, mix(pal::IceLight, pal::Frost, 0.4)}, {1, pal::IceLight}});
    mark(g, {{0, 640}, {w, 640}}, LINE, ice.inkColour(), 0.6, Curve::Sharp);
    Depth floes{pal::Frost, 0.2, 0.7};
    for (int i = 0; i < 9; ++i) {
        double x = dice.range(20, w - 20), y = dice.range(665, h - 30);
        // Floes grow towards the viewer. With h = 800, a floe at y = 665 gets 0.5 + 25 / 160,
        // about 0.66, and one at y = 770 gets about 1.31.
        double s = 0.5 + (y - 640) / (h - 640);
        iceFloe(g, dice, {x, y}, 90 * s * dice.range(0.7, 1.3), 18 * s, floes);
    }
    for (int i = 0; i < 14; ++i) sparkle(g, {dice.range(0, w), dice.range(560, h)}, dice.range(4, 9), pal::Snow, 0.8);
}

// Dusk with northern lights: a deep sky, stars, a thin moon and rose-lit peaks.
void drawAuroraSky(Graphics& g, double w, double h) {
    Dice dice(23);
    // This colour fills the last two stops of the sky, so the gradient is flat from 0.74 of the
    // height down, which is y = 592 at 800 high.
    const std::uint32_t dusk = mix(pal::Rose, pal::HoneyLight, 0.45);
    verticalGradient(g, {0, 0, w, h},
                     {{0, pal::Night},
                      {0.35, mix(pal::Night, pal::WaterDeep, 0.7)},
                      {0.58, mix(pal::Water, pal::Rose, 0.3)},
                      {0.74, dusk},
                      {1, dusk}});
    starField(g, dice, {0, 0, w, 420}, 220, 0.95);
    glow(g, {210, 130}, 120, pal::Frost, 0.25);
    crescent(g, {210, 130}, 30, {12, -8}, pal::Cream);
    aurora(g, rollingCrest(dice, -40, w + 40, 100, 45, 60), 230, mix(pal::Ice, pal::Pine, 0.3), 0.9);
    aurora(g, rollingCrest(dice, -40, w + 40, 185, 30, 70), 170, mix(pal::IceLight, pal::Rose, 0.35), 0.5);

    // The haze colour is mixed from the dusk colour, so distant rock and ice fade into this sky
    // rather than into the pale Frost of the day scene.
    const std::uint32_t air = mix(dusk, pal::Water, 0.3);
    RangeStyle far;
    far.depth = {air, 0.55, 0.5};
    far.rock = mix(mix(pal::SlateLight, pal::Water, 0.25), pal::Rose, 0.12);
    far.snow = mix(pal::Snow, pal::Rose, 0.35);
    mountainRange(g, dice, 0, w, 640, 230, 340, 210, far);
    RangeStyle near;
    near.depth = {air, 0.25, 0.8};
    near.rock = mix(pal::SlateDark, pal::Water, 0.3);
    near.snow = mix(pal::Snow, pal::Rose, 0.25);
    near.shade = 0.4;
    mountainRange(g, dice, 0, w, 660, 330, 440, 170, near);

    // A field of ice catching the last light.
    Depth ice{air, 0.2, 0.8};
    std::vector<Point> crest = rollingCrest(dice, 0, w, 585, 8, 90);
    // Painted after both ranges and filled down to h, so the field hides whatever part of the
    // mountains reaches below its crest, near y = 585.
    hillBand(g, crest, h, mix(pal::SnowShade, pal::Rose, 0.25), mix(pal::IceDeep, pal::Water, 0.5), ice);
    for (int i = 0; i < 7; ++i) {
        double x = dice.range(30, w - 30), y = dice.range(640, h - 40);
        iceberg(g, dice, {x, y}, dice.range(60, 130), dice.range(24, 50), ice);
    }
    for (int i = 0; i < 18; ++i)
        sparkle(g, {dice.range(0, w), dice.range(590, h)}, dice.range(3, 7), pal::HoneyLight, 0.7);
}

// --- middle layers ---

// Rolling snow hills with groves of pines.
void drawForestHills(Graphics& g, double w, double h) {
    Dice dice(37);
    struct Band {
        double y, amplitude, step, haze, pineMin, pineMax;
        int groves;
    };
    // The bands run from far to near and must stay in that order, as each one is painted over the
    // last. Going down the list the haze falls, the pines grow and the groves become fewer.
    const Band bands[] = {{455, 55, 210, 0.52, 26, 48, 16}, {535, 75, 240, 0.36, 40, 78, 12},
                          {645, 85, 280, 0.2, 64, 130, 9}};
    for (const Band& b : bands) {
        // Ink weakens as haze rises: the farthest band has 1 - 0.52 * 0.8 = 0.584 and the nearest
        // 1 - 0.2 * 0.8 = 0.84.
        Depth d{MIST, b.haze, 1 - b.haze * 0.8};
        auto crest = rollingCrest(dice, 0, w, b.y, b.amplitude, b.step);
        // Groves stand on the crest: the ones behind it first, so the hill's lip cuts their feet.
        struct Tree {
            Point at;
            double tall;
        };
        std::vector<Tree> behind, before;
        for (int i = 0; i < b.groves; ++i) {
            // Each grove keeps to its own slot of the width, which spreads them without a visible
            // grid. With w = 2400 and 16 groves a slot is 150 wide, so grove 3 is centred between
            // 465 and 585.
            double gx = (i + dice.range(0.1, 0.9)) * w / b.groves;
            int grove = 2 + dice.below(6);
            for (int k = 0; k < grove; ++k) {
                double x = gx + dice.range(-70, 70);
                Tree t{{x, crestY(crest, x) + dice.range(6, 22)}, dice.range(b.pineMin, b.pineMax)};
                // Every third tree of a grove moves in front of the hill's lip, 20 to 40 lower and
                // a tenth taller. A grove of two therefore has none in front.
                if (k % 3 == 2) before.push_back({{x, t.at.y + dice.range(20, 40)}, t.tall * 1.1});
                else behind.push_back(t);
            }
        }
        for (auto& t : behind) pine(g, t.at, t.tall, d);
        hillBand(g, crest, h, pal::Snow, mix(pal::SnowShade, pal::SnowDeep, 0.35), d);
        // A tree standing lower is nearer, so painting in ascending y lets it overlap those
        // farther up the slope.
        std::sort(before.begin(), before.end(), [](const Tree& a, const Tree& c) { return a.at.y < c.at.y; });
        for (auto& t : before) pine(g, t.at, t.tall, d);
    }
    Depth near{MIST, 0.2, 0.85};
    for (int k = 0; k < 6; ++k)
        rock(g, dice, {dice.range(0, w), dice.range(800, 900)}, dice.range(50, 90), dice.range(24, 40), near);
    snowfall(g, dice, {0, 0, w, h}, 300, 1, 2.6, 0.5);
}

// A cold sea with floes and bergs before a low white shore.
void drawFloes(Graphics& g, double w, double h) {
    Dice dice(41);
    Depth shore{MIST, 0.45, 0.55};
    auto crest = rollingCrest(dice, 0, w, 515, 30, 160);
    // The shore is filled down to 620 although the water is given 570 as its level. The overlap
    // keeps the sky or an empty strip from showing between them.
    hillBand(g, crest, 620, pal::SnowLight, pal::SnowShade, shore);
    for (auto& p : crest)
        if (dice.chance(0.45)) {
            int grove = 1 + dice.below(4);
            for (int k = 0; k < grove; ++k)
                pine(g, {p.x + dice.range(-40, 40), p.y + 14}, dice.range(24, 46), shore);
        }
    Depth sea{MIST, 0.32, 0.6};
    water(g, dice, 0, w, 570, h, sea);
    Depth bergs{MIST, 0.35, 0.6};
    // Bergs stand between y = 588 and 606, above the first possible floe row at 625, and are
    // painted before the floes so that ice nearer the viewer can cover them.
    for (int i = 0; i < 6; ++i)
        iceberg(g, dice, {dice.range(60, w - 60), dice.range(588, 606)}, dice.range(130, 260), dice.range(50, 110),
                bergs);
    // Floes, the far ones first; nearer ones are larger and lower.
    std::vector<double> rows;
    for (int i = 0; i < 26; ++i) rows.push_back(dice.range(625, h - 40));
    std::sort(rows.begin(), rows.end());
    Depth floes{MIST, 0.22, 0.7};
    for (double y : rows) {
        // With h = 1000 the scale goes from 0.625 at y = 625 to 1.63 at y = 960, so a floe's
        // thickness grows from 15 to about 39.
        double s = 0.55 + (y - 600) / (h - 600) * 1.2;
        iceFloe(g, dice, {dice.range(0, w), y}, dice.range(90, 190) * s, 24 * s, floes);
    }
    snowfall(g, dice, {0, 0, w, h}, 240, 1, 2.4, 0.45);
}

// --- close layers: what stands just behind the play plane ---

enum class Theme { Forest, Shore, Crags, Crystals, Icefall, Arches };

// A stone lintel across two pillars, hung with icicles.
void arch(Graphics& g, Dice& dice, Point base, double span, double h, const Depth& d) {
    double pw = span * 0.26;
    crag(g, dice, {base.x - span / 2, base.y}, pw, h * 0.92, d);
    crag(g, dice, {base.x + span / 2, base.y}, pw, h * 0.9, d);
    // The slab reaches 0.7 of a pillar's width beyond each pillar's centre. For a span of 200 the
    // pillars are 52 wide and the slab is 200 + 72.8 = 272.8.
    Rectangle slab{base.x - span / 2 - pw * 0.7, base.y - h - h * 0.1, span + pw * 1.4, h * 0.16};
    // The icicles come before the slab so that the slab is painted over their roots. They are
    // inset by 10 at both ends to stay clear of its rounded corners.
    icicles(g, dice, {slab.x + 10, slab.bottom()}, {slab.right() - 10, slab.bottom()}, h * 0.18, d);
    d.pen(g);
    g.beginGradientFill(softShade(d.tone(pal::Slate), slab, 0.3, 0.3));
    g.drawRoundRect(slab.x, slab.y, slab.width, slab.height, slab.height * 0.35);
    g.endFill();
    g.lineStyle(LINE * 0.9, d.inkColour(), d.ink);
    g.beginGradientFill(softShade(d.tone(pal::Snow), slab, 0.2, 0.25));
    smoothClosed(g, {{slab.x - 4, slab.y + slab.height * 0.35},
                     {slab.x + slab.width * 0.2, slab.y - slab.height * 0.45},
                     {slab.x + slab.width * 0.6, slab.y - slab.height * 0.5},
                     {slab.right() + 4, slab.y + slab.height * 0.3},
                     {slab.x + slab.width * 0.7, slab.y + slab.height * 0.4},
                     {slab.x + slab.width * 0.3, slab.y + slab.height * 0.5}});
    g.endFill();
}

// One group of the theme's scenery standing on `base`, `s` times its usual size.
void feature(Graphics& g, Dice& dice, Theme theme, Point base, double s, const Depth& d, const Depth& behind) {
    // Pieces in front take `d` and those set back take `behind`; a caller may pass one Depth for
    // both, as the groups on the ridge do. `s` scales lengths only, so the number of pieces and
    // the chances stay the same at any size.
    switch (theme) {
        case Theme::Forest: {
            int n = 2 + dice.below(4);
            for (int k = 0; k < n; ++k) {
                double x = base.x + (k - n / 2.0) * dice.range(30, 55) * s;
                pine(g, {x, base.y - dice.range(0, 25) * s}, dice.range(140, 270) * s, k % 2 ? behind : d);
            }
            // The second chance is drawn only if the first fails, which gives a bush half the
            // time, a rock a quarter of the time and nothing otherwise.
            if (dice.chance(0.5)) bush(g, {base.x + dice.range(-60, 60) * s, base.y + 10 * s}, dice.range(50, 90) * s, d);
            else if (dice.chance(0.5)) rock(g, dice, {base.x + 60 * s, base.y + 12 * s}, 70 * s, 34 * s, d);
            break;
        }
        case Theme::Shore: {
            double rw = dice.range(120, 190) * s, rh = dice.range(70, 120) * s;
            // The pine goes in before the rock, which then covers part of its foot.
            if (dice.chance(0.5)) pine(g, {base.x - rw * 0.45, base.y - 10 * s}, dice.range(150, 230) * s, behind);
            rock(g, dice, base, rw, rh, d);
            icicles(g, dice, {base.x - rw * 0.32, base.y - rh * 0.3}, {base.x + rw * 0.36, base.y - rh * 0.26},
                    30 * s, d);
            if (dice.chance(0.6))
                iceSpire(g, {base.x + rw * 0.55, base.y + 6 * s}, 30 * s, dice.range(70, 120) * s, d, 0.12);
            break;
        }
        case Theme::Crags: {
            int n = 1 + dice.below(3);
            for (int k = 0; k < n; ++k) {
                double cw = dice.range(130, 210) * s;
                // Neighbours are spaced by 0.8 of a width so that they overlap. The middle one is
                // tallest: with three crags, k = 1 gets the factor 1.15 and the clearer Depth,
                // while the outer two get 0.85 and the hazier one.
                crag(g, dice, {base.x + (k - (n - 1) / 2.0) * cw * 0.8, base.y + 20 * s}, cw,
                     dice.range(200, 440) * s * (k == n / 2 ? 1.15 : 0.85), k % 2 ? d : behind);
            }
            rock(g, dice, {base.x + dice.range(-50, 50) * s, base.y + 8 * s}, dice.range(80, 130) * s,
                 dice.range(40, 70) * s, d);
            break;
        }
        case Theme::Crystals: {
            int n = 3 + dice.below(4);
            for (int k = 0; k < n; ++k) {
                // Five spires get u = -1, -0.5, 0, 0.5 and 1, and the height factor then falls
                // from 1.1 in the middle to 0.65 at the ends. The n == 1 case guards the division
                // by zero.
                double u = n == 1 ? 0 : (k - (n - 1) / 2.0) / ((n - 1) / 2.0);  // -1 .. 1 across the cluster
                double tall = dice.range(120, 300) * s * (1.1 - 0.45 * std::abs(u));
                iceSpire(g, {base.x + u * 55 * s, base.y + 6 * s}, tall * dice.range(0.2, 0.26), tall,
                         std::abs(u) > 0.5 ? behind : d, u * 0.22 + dice.range(-0.05, 0.05));
            }
            snowDrift(g, {base.x, base.y + 14 * s}, dice.range(150, 220) * s, dice.range(30, 50) * s, d);
            break;
        }
        case Theme::Icefall: {
            double top = base.y - dice.range(300, 460) * s;
            // The crags are centred 75 to either side and 130 wide, which leaves a gap of 20 that
            // the icefall, painted after them, closes. The left one is 20 taller, so the two tops
            // are uneven. All these lengths are scaled by `s`.
            crag(g, dice, {base.x - 75 * s, base.y + 20 * s}, 130 * s, base.y - top + 40 * s, behind);
            crag(g, dice, {base.x + 75 * s, base.y + 20 * s}, 130 * s, base.y - top + 20 * s, behind);
            icefall(g, dice, {base.x, top + 18 * s}, {base.x, base.y}, 58 * s, d);
            snowDrift(g, {base.x, base.y + 16 * s}, 180 * s, 40 * s, d);
            if (dice.chance(0.7)) pine(g, {base.x + 160 * s, base.y}, dice.range(140, 220) * s, d);
            break;
        }
        case Theme::Arches: {
            if (dice.chance(0.55)) {
                arch(g, dice, {base.x, base.y + 20 * s}, dice.range(170, 240) * s, dice.range(230, 330) * s, behind);
            } else {
                double cw = dice.range(70, 110) * s, ch = dice.range(220, 400) * s;
                crag(g, dice, {base.x, base.y + 20 * s}, cw, ch, behind);
                // The crag's foot is at base.y + 20 * s, so subtracting about 0.96 of its height
                // hangs the icicles just below its top.
                icicles(g, dice, {base.x - cw * 0.4, base.y + 20 * s - ch * 0.96},
                        {base.x + cw * 0.36, base.y + 20 * s - ch * 0.95}, 40 * s, behind);
            }
            iceSpire(g, {base.x + dice.range(80, 140) * s, base.y + 8 * s}, 34 * s, dice.range(80, 160) * s, d, 0.12);
            break;
        }
    }
}

void drawCloseLayer(Graphics& g, double w, double h, std::uint32_t seed, Theme theme) {
    Dice dice(seed);
    // Three steps of distance: `far` for the ridge and its groups, `behind` for the rear pieces of
    // the main groups, and `d` for their front pieces and the drifts.
    Depth far{MIST, 0.42, 0.5}, behind{MIST, 0.3, 0.65}, d{MIST, 0.2, 0.8};
    // A low ridge at the back with small groups on it fills the lower half, so the layer reads
    // as one landscape and not as things standing about.
    auto ridge = rollingCrest(dice, 0, w, h - 330, 55, 230);
    for (double x = dice.range(0, 150); x < w; x += dice.range(150, 260))
        feature(g, dice, theme, {x, crestY(ridge, x) + 18}, 0.5, far, far);
    // Painted after the small groups, whose feet were set 18 below the crest, so the ridge's lip
    // buries them.
    hillBand(g, ridge, h, pal::SnowLight, pal::SnowShade, far);
    // The main groups, bigger and nearer, spaced unevenly.
    for (double x = dice.range(40, 160); x < w + 60; x += dice.range(230, 420))
        feature(g, dice, theme, {x, h - dice.range(40, 130)}, dice.range(0.8, 1.25), d, behind);
    // Drifts along the foot of the layer.
    auto crest = rollingCrest(dice, 0, w, h - 45, 25, 160);
    // The main groups stand 40 to 130 above the bottom edge and this band's crest runs near h -
    // 45, so it covers the feet of the lowest ones.
    hillBand(g, crest, h, pal::SnowLight, pal::SnowShade, d);
    for (double x = dice.range(0, 200); x < w; x += dice.range(220, 420))
        snowDrift(g, {x, h + 6}, dice.range(120, 220), dice.range(40, 70), d);
    // The number of flakes follows the area, which keeps the density equal across clips: 1951 by
    // 925 gives 200 flakes and 1340 by 805 gives 119.
    snowfall(g, dice, {0, 0, w, h}, int(w * h / 9000), 1.4, 3.2, 0.6);
}

struct CloseLayer {
    const char* clip;
    int width, height;  // the terrain of the level that shows it
    std::uint32_t seed;
    Theme theme;
};

// Both backgroundSizes and registerBackgroundArt read this table, so a new row is sized and
// registered together. A changed seed rearranges the whole layer.
const CloseLayer kCloseLayers[] = {
    {"CloseBG1MC", 1951, 925, 101, Theme::Forest},     {"CloseBG2MC", 1625, 1101, 102, Theme::Shore},
    {"CloseBG3MC", 1340, 805, 103, Theme::Forest},     {"CloseBG4MC", 2250, 1145, 104, Theme::Crags},
    {"CloseBG8MC", 1677, 867, 108, Theme::Crystals},   {"CloseBG20MC", 1795, 851, 120, Theme::Icefall},
    {"CloseBG21MC", 1867, 885, 121, Theme::Arches},
};

// The far and middle painters also use fixed positions, such as the sea line at 640 and the sun at
// (790, 170). Changing these sizes alone moves only the parts computed from w and h.
constexpr int FAR_W = 1024, FAR_H = 800;
constexpr int MID_W = 2400, MID_H = 1000;

}  // namespace

const std::vector<BackgroundSize>& backgroundSizes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The four names listed by hand must match those in registerBackgroundArt.
    static const std::vector<BackgroundSize> sizes = [] {
        std::vector<BackgroundSize> v{{"BG1MC", FAR_W, FAR_H},
                                      {"BG2MC", FAR_W, FAR_H},
                                      {"MidBG1MC", MID_W, MID_H},
                                      {"MidBG2MC", MID_W, MID_H}};
        for (auto& c : kCloseLayers) v.push_back({c.clip, c.width, c.height});
        return v;
    }();
    return sizes;
}

void registerBackgroundArt() {
    // Each maker draws a new clip whenever it runs, and its painter starts again from the same
    // seed.
    auto& reg = platform::AssetRegistry::instance();
    reg.add("BG1MC", [] { return backgroundClip(FAR_W, FAR_H, drawDaySky); });
    reg.add("BG2MC", [] { return backgroundClip(FAR_W, FAR_H, drawAuroraSky); });
    reg.add("MidBG1MC", [] { return backgroundClip(MID_W, MID_H, drawForestHills); });
    reg.add("MidBG2MC", [] { return backgroundClip(MID_W, MID_H, drawFloes); });
    for (const CloseLayer& c : kCloseLayers) {
        // The row is captured by value, so the maker carries its own size, seed and theme. The
        // inner lambda fits the five-argument painter to the three-argument form that
        // backgroundClip expects.
        reg.add(c.clip, [c] {
            return backgroundClip(c.width, c.height,
                                  [c](Graphics& g, double w, double h) { drawCloseLayer(g, w, h, c.seed, c.theme); });
        });
    }
}

}  // namespace art
