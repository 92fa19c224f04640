/*
 * Renders single notes and drum hits into freshly allocated sample buffers. Tuned struck sounds
 * are sums of decaying modes, the plucked string is a delay loop, and held notes run oscillators
 * and filters under an envelope through enveloped(). Drums mix noise bursts or clicks with modes
 * or a swept sine. Oscillators, filters and generators are locals of each call, so no state passes
 * from one note to the next, and noise follows from the seeds. Within a call the order of random
 * draws matters, because it decides which value each parameter gets.
 */
#include "audio/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/Sources.h"

namespace audio {

Signal pluck(double hz, double t60, double brightness, std::uint64_t seed) {
    Signal out = silence(t60 * 1.05);
    // The loop holds the line, half a sample of averaging and an all-pass that tunes the
    // fraction, so high notes stay in tune.
    const double total = SAMPLE_RATE / std::clamp(hz, 20.0, 4000.0);
    // Taking off 0.6 before rounding down keeps `frac` between 0.1 and 1.1, where the all-pass
    // coefficient is well behaved. A period of 100.3 samples gives n = 99, frac = 0.8 and c = 0.2
    // / 1.8, about 0.11.
    const int n = std::max(2, static_cast<int>(std::floor(total - 0.6)));
    const double frac = total - 0.5 - n;
    const float c = static_cast<float>((1 - frac) / (1 + frac));
    // The loop is passed about hz times a second, so this factor reaches 0.001, or -60 dB, after
    // t60 seconds. At 200 Hz and t60 = 0.5 that is 100 passes of about 0.933 each.
    const float loss = static_cast<float>(std::pow(0.001, 1.0 / (t60 * hz)));
    std::vector<float> line(static_cast<std::size_t>(n));
    Rng rng(seed);
    OnePole pick(300 + 9000 * std::clamp(brightness, 0.0, 1.0));
    float mean = 0;
    // The pick is one period of filtered noise. Its mean is removed because averaging and the
    // all-pass both leave a constant offset untouched, so it would ring on under the note, reduced
    // only by `loss`.
    for (float& v : line) mean += (v = pick.lowpass(rng.bipolar()));
    mean /= float(n);
    for (float& v : line) v -= mean;
    float last = 0, apx = 0, apy = 0;
    std::size_t p = 0;
    for (float& o : out) {
        const float x = line[p];
        o = x;
        const float avg = 0.5f * (x + last);
        last = x;
        // First-order all-pass: it changes the delay but not the level, so the decay stays
        // governed by `loss` and the averaging. `apx` and `apy` hold its previous input and
        // output.
        const float ap = c * avg + apx - c * apy;
        apx = avg;
        apy = ap;
        line[p] = ap * loss;
        if (++p == line.size()) p = 0;
    }
    fade(out, 0.001, 0.02);
    return out;
}

Signal glock(double hz, double t60, double hardness) {
    // Hardness only raises the upper partials: at 0 the third and fourth are silent and the second
    // is at 0.1, while at 1 they reach 0.25, 0.12 and 0.5. It also shortens the fade-in from 1.5
    // ms to 0.5 ms.
    const double h = std::clamp(hardness, 0.0, 1.0);
    const std::array<Mode, 4> modes{{{hz, 1.0, t60},
                                     {hz * 2.756, 0.1 + 0.4 * h, t60 * 0.35},
                                     {hz * 5.404, 0.25 * h, t60 * 0.15},
                                     {hz * 8.933, 0.12 * h, t60 * 0.08}}};
    Signal s = modal(modes, t60 * 1.1);
    // A mallet rests on the bar for a moment; without it every note starts with a click.
    fade(s, 0.0015 - 0.001 * h, 0);
    return s;
}

Signal marimba(double hz, double t60) {
    const std::array<Mode, 3> modes{{{hz, 1.0, t60}, {hz * 3.93, 0.3, t60 * 0.3}, {hz * 9.7, 0.06, t60 * 0.1}}};
    Signal s = modal(modes, t60 * 1.1);
    // The click's seed is the frequency cut to a whole number, so a repeated pitch gets the same
    // knock each time.
    mixInto(s, click(static_cast<std::uint64_t>(hz), hz * 6, 1.5, 0.004), 0, 0.15f);
    return s;
}

namespace {

// Evaluates the envelope once per CONTROL_STEP samples and draws a straight line between those
// points. `fill` is called once per sample in rising order with the index and level, so it may
// keep running oscillators and filters. Blocks start at multiples of CONTROL_STEP, which is why
// callers can update a filter when i % CONTROL_STEP is 0.
template <class Fill>
Signal enveloped(const Adsr& env, double gate, Fill fill) {
    Signal out = silence(env.length(gate));
    float from = env.at(0, gate);
    for (std::size_t i = 0; i < out.size(); i += CONTROL_STEP) {
        const float to = env.at(double(i + CONTROL_STEP) / SAMPLE_RATE, gate);
        const std::size_t end = std::min(out.size(), i + CONTROL_STEP);
        const float slope = (to - from) / float(CONTROL_STEP);
        float e = from;
        for (std::size_t j = i; j < end; ++j, e += slope) out[j] = fill(j, e);
        from = to;
    }
    return out;
}

// Vibrato that fades in after the attack, as a player adds it.
double vibrato(Oscillator& lfo, double t, double depth) {
    // No vibrato until 0.15 s, full depth from 0.45 s; at 0.3 s a depth of 0.006 gives at most 0.3
    // % either way. The LFO advances on each call, so call this exactly once per sample.
    const double ramp = std::clamp((t - 0.15) / 0.3, 0.0, 1.0);
    return 1.0 + depth * ramp * lfo.next(5.2);
}

}  // namespace

Signal pad(double hz, double gate, const Adsr& envelope, std::uint64_t seed) {
    // Two saws a few cents apart beat slowly against each other: the ensemble.
    Rng rng(seed);
    Oscillator a(Wave::Saw, rng.uniform()), b(Wave::Saw, rng.uniform());
    // Six cents down and six up: at 440 Hz the saws run near 438.5 and 441.5 Hz and beat about
    // three times a second. The pitch is constant, so the increments are computed once.
    const double lo = Oscillator::increment(hz * std::exp2(-6.0 / 1200));
    const double hi = Oscillator::increment(hz * std::exp2(6.0 / 1200));
    return enveloped(envelope, gate, [&](std::size_t, float e) { return e * (a.sawStep(lo) + b.sawStep(hi)) * 0.5f; });
}

Signal bass(double hz, double gate, BassTone tone) {
    switch (tone) {
        case BassTone::Round: {
            Oscillator s(Wave::Sine), t(Wave::Triangle);
            const double dt = Oscillator::increment(hz);
            return enveloped({0.006, 0.25, 0.7, 0.08}, gate,
                             [&](std::size_t, float e) { return e * (s.step(dt) + 0.25f * t.step(dt)); });
        }
        case BassTone::Pluck: {
            Oscillator s(Wave::Saw);
            Svf f(2400, 1.1);
            return enveloped({0.003, 0.3, 0.5, 0.06}, gate, [&](std::size_t i, float e) {
                // The cutoff falls from 2420 Hz towards 220 Hz, passing about 1029 Hz after 80 ms,
                // so the note starts bright and dulls as a picked string does.
                if (i % CONTROL_STEP == 0) f.set(220 + 2200 * std::exp(-double(i) / (0.08 * SAMPLE_RATE)), 1.1);
                return e * f.process(s.next(hz)).low;
            });
        }
        case BassTone::Tuba: {
            Oscillator s(Wave::Square);
            s.setPulseWidth(0.4);
            // The cutoff follows the seventh harmonic up to 900 Hz, a limit reached at about 129
            // Hz.
            Biquad f = Biquad::lowpass(std::min(900.0, hz * 7));
            return enveloped({0.025, 0.15, 0.75, 0.07}, gate, [&](std::size_t i, float e) {
                // Lips slide up into the note.
                const double scoop = 1.0 - 0.017 * std::exp(-double(i) / (0.03 * SAMPLE_RATE));
                return e * f.process(s.next(hz * scoop));
            });
        }
    }
    return {};
}

Signal lead(double hz, double gate, LeadTone tone, std::uint64_t seed) {
    Oscillator lfo(Wave::Sine);
    switch (tone) {
        case LeadTone::Flute: {
            Oscillator s(Wave::Sine), o(Wave::Sine);
            Noise air(Colour::White, seed);
            Biquad breath = Biquad::bandpass(hz * 2, 2);
            return enveloped({0.04, 0.2, 0.8, 0.12}, gate, [&](std::size_t i, float e) {
                const double f = hz * vibrato(lfo, double(i) / SAMPLE_RATE, 0.006);
                return e * (s.next(f) + 0.12f * o.next(2 * f) + 0.25f * breath.process(air.next()));
            });
        }
        case LeadTone::Brass: {
            Oscillator s(Wave::Saw);
            Svf f(hz * 2, 0.9);
            return enveloped({0.03, 0.25, 0.75, 0.1}, gate, [&](std::size_t i, float e) {
                // The envelope level drives the cutoff as well as the loudness: from 1.5 times the
                // pitch at silence to 4.5 times at a level of 0.75.
                if (i % CONTROL_STEP == 0) f.set(hz * (1.5 + 4.0 * e), 0.9);
                return e * f.process(s.next(hz * vibrato(lfo, double(i) / SAMPLE_RATE, 0.005))).low;
            });
        }
    }
    return {};
}

Signal kick(double hz) {
    Signal s = silence(0.4);
    Oscillator o(Wave::Sine);
    Decay env(0.35);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // The pitch starts at three times hz and drops quickly: with 52 Hz it is 156 Hz at first
        // and about 90 Hz after 25 ms.
        s[i] = env.next() * o.next(hz * (1 + 2 * std::exp(-t / 0.025)));
    }
    mixInto(s, click(11, 3000, 0.7, 0.003), 0, 0.2f);
    fade(s, 0, 0.02);
    return s;
}

namespace {

// A struck skin: the drum's body ringing under the hiss of the skin or its snares.
Signal membrane(std::span<const Mode> body, double seconds, double bend, Signal skin, float skinGain, double tail) {
    Signal s = modal(body, seconds, bend);
    mixInto(s, skin, 0, skinGain);
    fade(s, 0, tail);
    return s;
}

}  // namespace

Signal snare(std::uint64_t seed) {
    const std::array<Mode, 2> body{{{185, 0.6, 0.12}, {330, 0.3, 0.08}}};
    Signal rattle = burst(Colour::White, seed, 0.3, 0.0005, 0.18);
    highpass(rattle, 1500);
    return membrane(body, 0.3, 0.3, std::move(rattle), 0.7f, 0.02);
}

Signal hat(std::uint64_t seed, double t60) {
    Signal s = burst(Colour::White, seed, t60, 0.0005, t60);
    // Running the same high-pass twice doubles its attenuation in decibels, leaving little below
    // 7000 Hz.
    highpass(s, 7000);
    highpass(s, 7000);
    fade(s, 0, 0.005);
    return s;
}

Signal shaker(std::uint64_t seed) {
    Signal s = burst(Colour::White, seed, 0.12, 0.015, 0.08);
    bandpass(s, 6500, 1.5);
    fade(s, 0, 0.01);
    return s;
}

Signal woodblock(double hz) {
    const std::array<Mode, 2> modes{{{hz, 1.0, 0.09}, {hz * 2.7, 0.35, 0.04}}};
    Signal s = modal(modes, 0.12);
    mixInto(s, click(static_cast<std::uint64_t>(hz), hz * 3, 2, 0.002), 0, 0.3f);
    fade(s, 0, 0.01);
    return s;
}

Signal tom(double hz, std::uint64_t seed) {
    const std::array<Mode, 2> body{{{hz, 1.0, 0.5}, {hz * 1.6, 0.25, 0.2}}};
    Signal skin = burst(Colour::Pink, seed, 0.15, 0.0005, 0.12);
    lowpass(skin, 900);
    return membrane(body, 0.6, 0.35, std::move(skin), 0.4f, 0.03);
}

Signal clap(std::uint64_t seed) {
    Signal s = silence(0.2);
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        // Four bursts start 8 ms apart, each with its own seed so they do not repeat one another.
        // The last starts at 24 ms and lasts 170 ms, so it ends at 194 ms, inside the 200 ms
        // buffer.
        mixInto(s, burst(Colour::White, seed + k, last ? 0.17 : 0.012, 0.0005, last ? 0.12 : 0.01), samplesFor(0.008 * k));
    }
    bandpass(s, 1100, 1.2);
    fade(s, 0, 0.01);
    return s;
}

Signal sleighBells(std::uint64_t seed) {
    Rng rng(seed);
    Signal s = silence(0.35);
    for (int k = 0; k < 7; ++k) {
        const double f = rng.range(4500, 7500);
        const double a = rng.range(0.4, 1.0);
        const std::array<Mode, 3> bell{{{f, a, 0.2}, {f * 1.52, a * 0.6, 0.15}, {f * 2.4, a * 0.4, 0.1}}};
        // Each bell starts up to 25 ms late and lasts 0.3 s, which fits the 0.35 s buffer. The
        // scattered starts make it a bunch and not one chord.
        mixInto(s, modal(bell, 0.3), samplesFor(rng.range(0, 0.025)));
    }
    mixInto(s, shaker(rng.next()), 0, 0.6f);
    fade(s, 0, 0.02);
    return s;
}

}  // namespace audio
