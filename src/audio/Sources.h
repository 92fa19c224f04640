#pragma once

// Sound sources one level above the primitives: struck objects, noise bursts, swept
// tones and clouds of grains, from which the effects are put together.

#include <functional>
#include <span>

#include "audio/Signal.h"

namespace audio {

// One resonance of a struck object.
struct Mode {
    double hz;
    double amp;
    double t60;  // seconds to fall by 60 dB
};

// A struck object: a bank of decaying sines. `bend` lifts every mode by that fraction at
// the strike and lets it settle within 30 ms, the way a hard blow sounds.
Signal modal(std::span<const Mode> modes, double seconds, double bend = 0);

// Noise of a colour, shaped by a linear attack and an exponential fall.
Signal burst(Colour colour, std::uint64_t seed, double seconds, double attack, double t60);

// Whole-buffer filters.
void lowpass(Signal& s, double hz, double q = 0.7071);
void highpass(Signal& s, double hz, double q = 0.7071);
void bandpass(Signal& s, double hz, double q);
// A band-pass whose centre follows a curve over time, its Q fixed.
void sweptBandpass(Signal& s, const Curve& hz, double q);

// Multiplies by a curve of gain over time.
void shape(Signal& s, const Curve& gain);

// A tone whose frequency and level follow curves; `seconds` long.
Signal tone(Wave wave, const Curve& hz, const Curve& level, double seconds);

// Scatters `count` grains over a buffer: the k-th is made by `grain(rng, t)` and placed at
// a time t drawn from an exponential spread of `spread` seconds after `start`, so the
// cloud thins out the way rubble settles. The grain's level is left to `grain`.
void scatter(Signal& dst, Rng& rng, int count, double start, double spread,
             const std::function<Signal(Rng&, double)>& grain);

// Breaks smooth noise into crunchy grains: every `grainSeconds` a new random level,
// raised to `exponent` so most grains are quiet and a few crack, then slightly smoothed.
void grainy(Signal& s, Rng& rng, double grainSeconds, double exponent);

// A short dry tick: filtered white noise of a few milliseconds, the start of every hit.
Signal click(std::uint64_t seed, double hz, double q, double seconds);

// A little pitched ping of a glassy or watery grain.
Signal ping(double hz, double t60, double seconds);

}  // namespace audio
