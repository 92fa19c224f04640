#pragma once

// The pieces of the winter world that the backgrounds, the screens and the map share:
// skies, mountain ranges, hills, pines, rocks, ice and snow. They are drawn in the game's one
// style (art/Style.h) and take a `Depth`, so the same pine can stand in the far distance,
// in a middle layer or right behind the play plane: far things fade into the air and their
// outline fades with them.

#include <cstdint>
#include <vector>

#include "art/Style.h"

namespace art::scenery {

// A small dice of our own: the same seed lays out the same scenery on every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed);
    double unit();  // [0, 1)
    double range(double lo, double hi);
    int below(int n);
    bool chance(double p) { return unit() < p; }

private:
    std::uint32_t state_;
};

struct Depth {
    std::uint32_t air = pal::Sky;
    double haze = 0;  // 0: the play plane; 1: the air itself
    double ink = 1;   // how strongly the outline shows

    std::uint32_t tone(std::uint32_t c) const { return mix(c, air, haze); }
    // The outline of this depth: ink faded toward the air.
    void pen(Graphics& g, double weight = LINE) const;
    std::uint32_t inkColour() const;
};

// --- air and light ---
void verticalGradient(Graphics& g, const Rectangle& r, const std::vector<platform::GradientStop>& stops);
void glow(Graphics& g, Point c, double r, std::uint32_t colour, double alpha);
void snowfall(Graphics& g, Dice& dice, const Rectangle& area, int count, double rMin, double rMax, double alpha,
              std::uint32_t colour = pal::Snow);
void starField(Graphics& g, Dice& dice, const Rectangle& area, int count, double alpha);
// A curtain of northern light between two wavy edges, brightest in the middle.
void aurora(Graphics& g, const std::vector<Point>& top, double height, std::uint32_t colour, double alpha);
// A thin moon: the disc of radius r less a shadow disc moved by `offset`.
void crescent(Graphics& g, Point c, double r, Point offset, std::uint32_t colour);
// Soft clouds: overlapping puffs with one outline around them all.
void cloud(Graphics& g, Point c, double w, double h, const Depth& d, double alpha = 1);

// --- land ---
struct RangeStyle {
    std::uint32_t rock = pal::SlateLight;
    std::uint32_t snow = pal::SnowLight;
    Depth depth;
    double capDepth = 0.42;  // how far down the flanks the snow reaches, 0..1
    double shade = 0.28;     // darkness of the flanks that face away from the light
};
// Peaks along [x0, x1] with tops between topMin and topMax, filled down to `bottom`.
void mountainRange(Graphics& g, Dice& dice, double x0, double x1, double bottom, double topMin, double topMax,
                   double peakWidth, const RangeStyle& style);

// A crest of rolling hills through [x0, x1] around y, `amplitude` up and down.
std::vector<Point> rollingCrest(Dice& dice, double x0, double x1, double y, double amplitude, double step);
// The height of a crest at x.
double crestY(const std::vector<Point>& crest, double x);
// Snowy land below a crest, shaded from the lit top to a cooler foot at `bottom`.
void hillBand(Graphics& g, const std::vector<Point>& crest, double bottom, std::uint32_t top, std::uint32_t foot,
              const Depth& d);

void pine(Graphics& g, Point base, double height, const Depth& d, double lean = 0);
void rock(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d, bool snowCap = true);
void iceSpire(Graphics& g, Point base, double w, double h, const Depth& d, double lean = 0);
// A floe or a berg in water: a snowy top over an ice flank, its waterline at base.y.
void iceFloe(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d);
void iceberg(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d);
void snowDrift(Graphics& g, Point base, double w, double h, const Depth& d);
void bush(Graphics& g, Point base, double w, const Depth& d);
void igloo(Graphics& g, Point base, double w, const Depth& d);
// A rock column standing on base, snow on its flat top.
void crag(Graphics& g, Dice& dice, Point base, double w, double h, const Depth& d);
// A frozen waterfall: a bulging ribbon of ice from `top` down to `base`.
void icefall(Graphics& g, Dice& dice, Point top, Point base, double w, const Depth& d);
// Icicles hanging from a straight edge from a to b.
void icicles(Graphics& g, Dice& dice, Point a, Point b, double maxLength, const Depth& d);

// --- water ---
// Water from `surfaceY` down to `bottom`, with light lines on it.
void water(Graphics& g, Dice& dice, double x0, double x1, double surfaceY, double bottom, const Depth& d);

}  // namespace art::scenery
