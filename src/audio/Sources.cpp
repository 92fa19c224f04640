/*
 * Makes the raw material of sounds and shapes it. Generators return a new signal of the length
 * asked for, built from ringing modes, noise or an oscillator, while the filters and envelopes
 * rework a signal in place, so they can be chained. The random helpers draw from the caller's
 * generator, so the order of calls affects the result.
 */
#include "audio/Sources.h"

#include <algorithm>
#include <cmath>

namespace audio {

Signal modal(std::span<const Mode> modes, double seconds, double bend) {
    Signal out = silence(seconds);
    // The pitch bend shrinks by a factor of e every 10 ms. A bend of 0.5 starts at 1.5 times the
    // mode's pitch and is at about 1.18 times after 10 ms.
    const double settle = std::exp(-1.0 / (0.01 * SAMPLE_RATE));
    for (const Mode& m : modes) {
        if (m.hz <= 0 || m.hz >= SAMPLE_RATE * 0.45 || m.t60 <= 0) continue;
        // At 1.2 times t60 a mode has fallen about 72 dB, so the rest is not computed.
        const std::size_t n = std::min(out.size(), static_cast<std::size_t>(samplesFor(m.t60 * 1.2)));
        const double w = TWO_PI * m.hz / SAMPLE_RATE;
        if (bend == 0) {
            // A decaying resonator, two multiplies a sample: amp r^n sin(w n).
            const double r = std::exp(-6.9078 / (m.t60 * SAMPLE_RATE));
            const double c1 = 2 * r * std::cos(w), c2 = -r * r;
            // These are the values at samples 0 and 1. Sample 0 is sin(0) = 0, so the loop starts
            // at 1.
            double y1 = 0, y0 = m.amp * r * std::sin(w);
            for (std::size_t i = 1; i < n; ++i) {
                out[i] += static_cast<float>(y0);
                const double y = c1 * y0 + c2 * y1;
                y1 = y0;
                y0 = y;
            }
            continue;
        }
        Decay env(m.t60, static_cast<float>(m.amp));
        double cycles = 0;
        double lift = bend;
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += env.next() * static_cast<float>(sinCycles(cycles));
            // Phase is summed step by step, so the changing pitch causes no jumps in the wave.
            cycles += m.hz * (1.0 + lift) / SAMPLE_RATE;
            lift *= settle;
        }
    }
    return out;
}

Signal burst(Colour colour, std::uint64_t seed, double seconds, double attack, double t60) {
    Signal out = silence(seconds);
    Noise noise(colour, seed);
    const std::size_t a = static_cast<std::size_t>(samplesFor(attack));
    Decay env(t60);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float rise = i < a ? float(i) / float(a) : 1.0f;
        // The decay is not advanced during the attack, so it starts from its top when the rise
        // ends.
        out[i] = noise.next() * rise * (i < a ? 1.0f : env.next());
    }
    return out;
}

namespace {

void runBiquad(Signal& s, Biquad f) {
    for (float& v : s) v = f.process(v);
}

}  // namespace

void lowpass(Signal& s, double hz, double q) { runBiquad(s, Biquad::lowpass(hz, q)); }

void highpass(Signal& s, double hz, double q) { runBiquad(s, Biquad::highpass(hz, q)); }

void bandpass(Signal& s, double hz, double q) { runBiquad(s, Biquad::bandpass(hz, q)); }

void sweptBandpass(Signal& s, const Curve& hz, double q) {
    // The filter keeps its state between samples; its frequency is refreshed only every
    // CONTROL_STEP samples.
    Svf f(hz.at(0), q);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % CONTROL_STEP == 0) f.set(hz.at(double(i) / SAMPLE_RATE), q);
        s[i] = f.process(s[i]).band;
    }
}

void shape(Signal& s, const Curve& gain) {
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= static_cast<float>(gain.at(double(i) / SAMPLE_RATE));
}

Signal tone(Wave wave, const Curve& hz, const Curve& level, double seconds) {
    Signal out = silence(seconds);
    Oscillator osc(wave);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        out[i] = osc.next(hz.at(t)) * static_cast<float>(level.at(t));
    }
    return out;
}

void scatter(Signal& dst, Rng& rng, int count, double start, double spread,
             const std::function<Signal(Rng&, double)>& grain) {
    for (int k = 0; k < count; ++k) {
        // Delays bunch near `start` and thin out exponentially: a draw of 0.5 gives 0.64 spreads.
        // The 0.95 keeps the logarithm finite and the delay within about 3 spreads.
        const double t = start - spread * std::log(1.0 - rng.uniform() * 0.95);
        mixInto(dst, grain(rng, t), samplesFor(t));
    }
}

void grainy(Signal& s, Rng& rng, double grainSeconds, double exponent) {
    const std::size_t grain = static_cast<std::size_t>(std::max(1, samplesFor(grainSeconds)));
    OnePole smooth(2.0 / std::max(grainSeconds, 1e-4));
    float level = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An exponent above 1 favours quiet grains: 0.5 cubed is 0.125. The low-pass rounds the
        // steps between levels, at 400 Hz for 5 ms grains.
        if (i % grain == 0) level = static_cast<float>(std::pow(rng.uniform(), exponent));
        s[i] *= smooth.lowpass(level);
    }
}

Signal click(std::uint64_t seed, double hz, double q, double seconds) {
    // The length also serves as the decay time.
    Signal s = burst(Colour::White, seed, seconds, 0.0005, seconds);
    bandpass(s, hz, q);
    return s;
}

Signal ping(double hz, double t60, double seconds) {
    const Mode m{hz, 1.0, t60};
    Signal s = modal(std::span(&m, 1), seconds);
    fade(s, 0.0005, 0);
    return s;
}

}  // namespace audio
