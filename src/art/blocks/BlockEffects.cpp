/*
 * Builds the one-shot clips seen when a block breaks, a gem flies out or something falls in water.
 * A builder adds its shapes to a posed clip, rolls their random motion from a fixed dice seed, and
 * leaves a poser that places them afresh from the frame number f. The posers turn f into t, 0 on
 * frame 1 and 1 on the last frame, so a frame count must be above 1. Because motion is computed
 * from f rather than accumulated, no pose depends on the one before it. registerBlockEffects ties
 * the builders to the names the game asks for.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "art/Pose.h"
#include "art/Style.h"
#include "art/backgrounds/Scenery.h"
#include "art/blocks/BlockArt.h"
#include "platform/Assets.h"

namespace art {

namespace {

using platform::MovieClip;
using platform::MovieClipPtr;
using ShapePtr = std::shared_ptr<platform::Shape>;

// At 40 frames a second: a poof lasts half a second, a gem's flight three quarters.
constexpr int POOF_FRAMES = 20;
constexpr int GEM_POOF_FRAMES = 30;
// The drops fly by whole frames and not by t, so a new count here retimes the sheets and the ring
// but not the drops. The slowest fall, thrown at -8, is under the water by frame 16; a shorter
// clip would cut it off.
constexpr int SPLASH_FRAMES = 18;

// The poof is pre-rendered into a 111 x 66 box from its origin.
constexpr Point POOF_CENTRE{55.5, 33};

// Angle is in degrees; reach and size are factors on the burst's own. Delay is the share of the
// burst that passes before the puff starts, and must stay below 1 because pose() divides by 1 -
// delay.
struct Puff {
    double angle, reach, size, delay;
};

// A ring of snow puffs bursting from `centre`, growing and fading over `frames` from `start`.
struct PuffBurst {
    // Paired by index: motion[i] moves puffs[i], so add() must grow both together.
    std::vector<ShapePtr> puffs;
    std::vector<Puff> motion;
    Point centre;
    double squash;  // vertical reach over horizontal

    void add(MovieClip& clip, int count, double radius, std::uint32_t colour, scenery::Dice& dice) {
        for (int i = 0; i < count; ++i) {
            // Braced items are evaluated left to right, which fixes the order of the dice rolls.
            // Another roll here would shift everything drawn later from the same dice, such as the
            // flecks in poof().
            motion.push_back({i * 360.0 / count + dice.range(-15, 15), dice.range(0.7, 1), dice.range(0.8, 1.15),
                              dice.range(0, 0.12)});
            puffs.push_back(addShape(clip, "puff" + std::to_string(puffs.size() + 1), [=](Graphics& g) {
                fluffy(g, {0, 0}, radius, 7, colour, Finish::Fine, 0.16, i * 23.0);
                highlight(g, around(-radius * 0.3, -radius * 0.35, radius * 0.3, radius * 0.18), 0.6);
            }));
        }
    }
    void pose(double t, double reach) const {
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            const Puff& m = motion[i];
            // A late puff runs faster so that it still ends at t = 1. With a delay of 0.1, t =
            // 0.55 gives u = 0.45 / 0.9 = 0.5.
            const double u = std::clamp((t - m.delay) / (1 - m.delay), 0.0, 1.0);
            const double out = ease::out(u) * reach * m.reach;
            const Point p = polar({0, 0}, out, m.angle);
            const double k = m.size * (0.45 + 0.65 * ease::out(u));
            // The squash flattens the ring but not the puffs, which keep equal scales both ways.
            place(*puffs[i], {centre.x + p.x, centre.y + p.y * squash, u * 40, k, k}, 1 - ease::in(u));
        }
    }
};

MovieClipPtr poof() {
    auto clip = posedClip(POOF_FRAMES);
    scenery::Dice dice(0x9f0f);
    // Shared, because the poser copies its captures and outlives this function.
    auto burst = std::make_shared<PuffBurst>();
    burst->centre = POOF_CENTRE;
    burst->squash = 0.42;
    auto core = addShape(*clip, "core", [](Graphics& g) { fluffy(g, {0, 0}, 16, 9, pal::SnowLight, Finish::Fine); });
    burst->add(*clip, 7, 12, pal::Snow, dice);
    std::vector<ShapePtr> flecks;
    std::vector<double> fleckAngles;
    for (int i = 0; i < 6; ++i) {
        flecks.push_back(addShape(*clip, "fleck" + std::to_string(i + 1),
                                  [](Graphics& g) { blob(g, around(0, 0, 1.8, 1.8), pal::SnowShade, Finish::NoOutline); }));
        fleckAngles.push_back(i * 60 + 25 + dice.range(-10, 10));
    }
    clip->setPoser([=](MovieClip&, int f) {
        const double t = (f - 1) / double(POOF_FRAMES - 1);
        // The factor 1.4 ends the core's fade at t = 0.71, so from frame 15 the ring is left
        // without its middle.
        place(*core, {POOF_CENTRE.x, POOF_CENTRE.y, 0, 0.8 + 0.5 * ease::out(t), 0.6 + 0.35 * ease::out(t)},
              1 - ease::in(std::min(1.0, t * 1.4)));
        burst->pose(t, 30);
        for (std::size_t i = 0; i < flecks.size(); ++i) {
            // Flecks start 12 px out and end 46 px out, inside the box's half width of 55.5.
            const Point p = polar({0, 0}, 12 + 34 * ease::out(t), fleckAngles[i]);
            place(*flecks[i], {POOF_CENTRE.x + p.x, POOF_CENTRE.y + p.y * 0.5 + 4 * t * t, 0, 1 - 0.5 * t, 1 - 0.5 * t},
                  1 - t);
        }
    });
    return clip;
}

// Bits of the material thrown out of a gem's poof.
void drawChip(Graphics& g, BlockMaterial m, int i) {
    // Chips are drawn about their own origin so that they tumble in place. The index matters to
    // stone alone, where odd chips are lighter.
    switch (m) {
        case BlockMaterial::Ice:
            blob(g, {{0, -4}, {3, 2}, {-2.5, 3}}, pal::IceLight, Finish::Fine);
            break;
        case BlockMaterial::Stone:
            blob(g, {{-3, -2}, {2, -3}, {3.5, 1.5}, {-1, 3}}, i % 2 ? pal::SlateLight : pal::Slate, Finish::Fine);
            break;
        case BlockMaterial::Wood:
            limb(g, {-4, 0}, {4, 0.5}, 2.6, mix(pal::Cocoa, pal::Honey, 0.4), Finish::Fine);
            break;
    }
}

std::uint32_t puffTone(BlockMaterial m) {
    switch (m) {
        case BlockMaterial::Ice: return pal::Frost;
        case BlockMaterial::Stone: return mix(pal::SnowShade, pal::SlateLight, 0.35);
        case BlockMaterial::Wood: return mix(pal::Snow, pal::Cream, 0.6);
    }
    // Reached just for a value outside the three materials.
    return pal::Snow;
}

// A gem flies up out of a puff of the block's material. Drawn within 62 px to the left of its
// origin, 39 to the right, 192 above and 22 below.
MovieClipPtr gemPoof(BlockMaterial m) {
    auto clip = posedClip(GEM_POOF_FRAMES);
    // The material is part of the seed, so the three kinds scatter differently.
    scenery::Dice dice(0x6e3 + int(m));
    auto burst = std::make_shared<PuffBurst>();
    // Held a little above the origin: the canvas ends 22 px below it.
    burst->centre = {0, -3};
    burst->squash = 0.5;
    burst->add(*clip, 6, 9, puffTone(m), dice);
    std::vector<ShapePtr> chips;
    std::vector<Point> throwTo;
    for (int i = 0; i < 6; ++i) {
        chips.push_back(addShape(*clip, "chip" + std::to_string(i + 1), [m, i](Graphics& g) { drawChip(g, m, i); }));
        // The added term runs from -7.5 to 7.5, fanning the chips from left to right in index
        // order.
        throwTo.push_back({dice.range(-28, 28) + (i - 2.5) * 3, dice.range(-26, -12)});
    }
    auto glow = addShape(*clip, "glow", [](Graphics& g) { scenery::glow(g, {0, 0}, 20, pal::HoneyLight, 0.7); });
    auto gem = addShape(*clip, "gem", [](Graphics& g) { drawGem(g, {0, 0}, 10); });
    std::vector<ShapePtr> trail;
    for (int i = 0; i < 4; ++i)
        trail.push_back(addShape(*clip, "trail" + std::to_string(i + 1),
                                 [](Graphics& g) { sparkle(g, {0, 0}, 5, pal::HoneyLight, 0.95); }));
    auto flash = addShape(*clip, "flash", [](Graphics& g) {
        sparkle(g, {0, 0}, 14, pal::Snow);
        sparkle(g, {0, 0}, 8, pal::HoneyLight);
    });
    // The gem's path: up and a little to the left, slowing as it rises.
    auto gemAt = [](double t) { return Point{-10 * ease::out(t), -6 - 158 * ease::out(t)}; };
    clip->setPoser([=](MovieClip&, int f) {
        const double t = (f - 1) / double(GEM_POOF_FRAMES - 1);
        burst->pose(std::min(1.0, t * 1.6), 20);
        for (std::size_t i = 0; i < chips.size(); ++i) {
            const double u = std::min(1.0, t * 2.2);
            const Point to = throwTo[i];
            // For a throw of -20 the chip tops out at y = -2.5 when u = 0.25, is level again at
            // 0.5 and would reach 20. The cap of 14 below keeps it clear of the canvas end.
            const Point p{to.x * u, to.y * u + 40 * u * u};
            place(*chips[i], {p.x, std::min(p.y, 14.0), u * 300 * (i % 2 ? 1 : -1), 1, 1}, 1 - ease::in(u));
        }
        // The climb is over at t = 0.8, reached by frame 25; the gem then hangs still while it
        // fades.
        const double flight = std::min(1.0, t / 0.8);
        const Point g = gemAt(flight);
        const double spin = std::cos(f * 0.55);
        const double fade = 1 - ramp(f, GEM_POOF_FRAMES - 6, GEM_POOF_FRAMES, ease::in);
        place(*glow, {g.x, g.y, 0, 1 + 0.2 * std::sin(f * 0.7), 1 + 0.2 * std::sin(f * 0.7)}, 0.8 * fade);
        // Narrowing between full and 0.55 width suggests a spin without the gem ever turning
        // edge-on.
        place(*gem, {g.x, g.y, 0, 0.55 + 0.45 * std::abs(spin), 1}, fade);
        for (std::size_t i = 0; i < trail.size(); ++i) {
            // Sparkles replay the gem's path late: at flight 0.5 they stand at 0.44, 0.38, 0.32
            // and 0.26. The floor of 0 holds them at the start until their turn.
            const double back = std::max(0.0, flight - 0.06 * (i + 1));
            const Point p = gemAt(back);
            const double k = (1 - 0.2 * i) * (flight < 1 ? 1 : 0.4);
            place(*trail[i], {p.x + 3 * std::sin(f + i), p.y + 4, f * 12.0, k, k}, 0.8 * fade * (1 - 0.2 * i));
        }
        const double pop = bump(f, GEM_POOF_FRAMES - 8, 8);
        place(*flash, {g.x, g.y, f * 6.0, 0.4 + pop, 0.4 + pop}, pop);
    });
    return clip;
}

// Water thrown up where something falls in, around its origin at the water line; plays once.
MovieClipPtr waterSplash() {
    auto clip = posedClip(SPLASH_FRAMES);
    scenery::Dice dice(0x5b1a);
    // Left empty here, since its outline changes with the frame and the poser redraws it.
    auto crown = addShape(*clip, "crown");
    struct Drop {
        ShapePtr s;
        double vx, vy, size;
    };
    std::vector<Drop> drops;
    for (int i = 0; i < 9; ++i) {
        // Even indices go left, so five of the nine drops do.
        const double side = i % 2 ? 1 : -1;
        const double size = dice.range(1.6, 2.8);
        drops.push_back({addShape(*clip, "drop" + std::to_string(i + 1),
                                  [size](Graphics& g) {
                                      blob(g, {{0, -size * 1.6}, {size, 0}, {0, size}, {-size, 0}}, pal::IceLight,
                                           Finish::Fine);
                                  }),
                         side * dice.range(0.8, 3.4), -dice.range(4.8, 8), size});
    }
    auto ring = addShape(*clip, "ring", [](Graphics& g) {
        g.lineStyle(2.4, pal::Frost, 0.9);
        g.drawEllipse(-20, -4, 40, 8);
        g.noLine();
    });
    clip->setPoser([=](MovieClip&, int f) {
        const double t = (f - 1) / double(SPLASH_FRAMES - 1);
        // Two sheets thrown up and out, and a jet between them, that rise and sink back.
        const double rise = std::sin(std::min(1.0, t * 1.35) * std::numbers::pi);
        const double h = 24 * rise, spread = 9 + 10 * ease::out(t);
        redraw(*crown, [&](Graphics& g) {
            // Skips the flat crown of the first frame and of those after it has sunk.
            if (h < 0.6) return;
            auto water = [&](const std::vector<Point>& pts) {
                outline(g, DETAIL);
                g.beginGradientFill(
                    platform::Gradient::linear(0, -h, 0, 2, {{0, pal::Frost, 0.95}, {1, pal::WaterLight, 0.85}}));
                smoothClosed(g, pts);
                g.endFill();
            };
            for (double side : {-1.0, 1.0})
                water({{side * (spread - 6), 1}, {side * (spread - 2), -h * 0.5}, {side * (spread + 5), -h},
                       {side * (spread + 4), -h * 0.55}, {side * (spread + 3), 1}});
            const double jet = h * 1.25;
            water({{-3, 1}, {-2, -jet * 0.6}, {0, -jet}, {2, -jet * 0.6}, {3, 1}});
            g.noLine();
            highlight(g, around(-1, -jet * 0.7, 0.8, jet * 0.15), 0.8);
        });
        for (auto& d : drops) {
            const double s = f - 1;
            const Point p{d.vx * s, d.vy * s + 0.55 * s * s};
            // The slope of the path above: 0.55 * s * s changes by 1.1 * s, so the two constants
            // must change together. Taking off 90 makes the drop's pointed end trail; falling
            // straight down gives 90 - 90 = 0, point up.
            const double heading = std::atan2(d.vy + 1.1 * s, d.vx) * 180 / std::numbers::pi;
            place(*d.s, {p.x, std::min(p.y, 2.0), heading - 90, 1, 1}, p.y > 2 ? 0 : 1);
        }
        place(*ring, {0, 0, 0, 0.5 + 1.4 * ease::out(t), 0.5 + 1.4 * ease::out(t)}, 1 - ease::in(t));
    });
    // Once through, then it holds its last, empty frame until the game takes it away.
    clip->addFrameScript(SPLASH_FRAMES, [c = clip.get()] { c->stop(); });
    return clip;
}

}  // namespace

// A new BlockMaterial needs an entry here and a case in both drawChip and puffTone; without them
// its chips are blank and its puff plain snow.
void registerBlockEffects() {
    auto& registry = platform::AssetRegistry::instance();
    registry.add("PoofAnimMC", [] { return poof(); });
    registry.add("IceGemPoofAnimMC", [] { return gemPoof(BlockMaterial::Ice); });
    registry.add("StoneGemPoofAnimMC", [] { return gemPoof(BlockMaterial::Stone); });
    registry.add("WoodGemPoofAnimMC", [] { return gemPoof(BlockMaterial::Wood); });
    registry.add("WaterSplashMC", [] { return waterSplash(); });
}

}  // namespace art
