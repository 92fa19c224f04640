#pragma once

// The building blocks every sound of the game is made of: a seeded random source,
// oscillators, noise, envelopes, filters and room effects. All of them work one sample
// at a time at 44100 Hz in single precision, and none of them keeps global state, so the
// same calls give the same samples on every run.

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace audio {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = std::numbers::pi;
constexpr double TWO_PI = 2 * std::numbers::pi;

// Slow controls (envelopes, filter sweeps, formants) are worked out every few samples and
// held or joined by straight lines in between: the ear cannot tell, and it saves most of
// the exponentials and tangents.
constexpr std::size_t CONTROL_STEP = 16;

int samplesFor(double seconds);
double midiToHz(double midi);
double dbToGain(double db);
double gainToDb(double gain);

// xorshift64* seeded through splitmix64: tiny, fast and identical everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float bipolar() { return static_cast<float>(2.0 * uniform() - 1.0); }  // [-1, 1)
    int below(int n) { return n > 0 ? static_cast<int>(uniform() * n) : 0; }  // [0, n)

private:
    std::uint64_t state_;
};

// sin(2 pi t) for any t, by a polynomial on the folded quarter wave: within 4e-6 of the
// library's, several times faster, and the same on every machine.
inline double sinCycles(double t) {
    double x = t - std::floor(t + 0.5);  // [-0.5, 0.5)
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double a = TWO_PI * x, a2 = a * a;
    return a * (1 + a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 + a2 * (1.0 / 362880)))));
}

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator. Saw and square are band-limited with polyBLEP so high
// notes and fast sweeps do not alias into whistles; the triangle's harmonics fall fast
// enough to need nothing. Inline: the music runs millions of these samples.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase - std::floor(phase)) {}
    void setPulseWidth(double width) { width_ = width < 0.05 ? 0.05 : width > 0.95 ? 0.95 : width; }

    [[gnu::always_inline]] float next(double hz) { return step(increment(hz)); }

    // The phase step of a frequency; a voice of one pitch works it out once.
    static double increment(double hz) {
        const double dt = (hz < 0 ? -hz : hz) / SAMPLE_RATE;
        return dt < 1e-9 ? 1e-9 : dt > 0.5 ? 0.5 : dt;
    }

    [[gnu::always_inline]] float step(double dt) {
        const double t = phase_;
        double v = 0;
        switch (wave_) {
            case Wave::Sine:
                v = sinCycles(t);
                break;
            case Wave::Triangle:
                v = 1.0 - 4.0 * (t < 0.5 ? 0.5 - t : t - 0.5);
                break;
            case Wave::Saw:
                v = 2.0 * t - 1.0 - blep(t, dt);
                break;
            case Wave::Square: {
                const double down = t < width_ ? t - width_ + 1.0 : t - width_;
                v = (t < width_ ? 1.0 : -1.0) + blep(t, dt) - blep(down, dt);
                break;
            }
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return static_cast<float>(v);
    }

    // The saw alone, for voices that run thousands of them.
    [[gnu::always_inline]] float sawStep(double dt) {
        const double t = phase_;
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return static_cast<float>(2.0 * t - 1.0 - blep(t, dt));
    }

private:
    // The polynomial correction of a unit step at phase 0, for a phase increment dt.
    static double blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    Wave wave_;
    double phase_;
    double width_ = 0.5;
};

enum class Colour { White, Pink, Brown };

// Unit-ish level noise of the three usual colours.
class Noise {
public:
    Noise(Colour colour, std::uint64_t seed) : colour_(colour), rng_(seed) {}

    float next() {
        const float w = rng_.bipolar();
        switch (colour_) {
            case Colour::White:
                return w;
            case Colour::Pink: {
                // Paul Kellet's filter bank: within half a dB of -3 dB/octave across the band.
                auto& b = b_;
                b[0] = 0.99886f * b[0] + w * 0.0555179f;
                b[1] = 0.99332f * b[1] + w * 0.0750759f;
                b[2] = 0.96900f * b[2] + w * 0.1538520f;
                b[3] = 0.86650f * b[3] + w * 0.3104856f;
                b[4] = 0.55000f * b[4] + w * 0.5329522f;
                b[5] = -0.7616f * b[5] - w * 0.0168980f;
                const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
                b[6] = w * 0.115926f;
                return pink * 0.2f;
            }
            case Colour::Brown:
                // Leaky integration keeps the walk from drifting away.
                b_[0] = (b_[0] + 0.02f * w) / 1.02f;
                return b_[0] * 3.5f;
        }
        return w;
    }

private:
    Colour colour_;
    Rng rng_;
    std::array<float, 7> b_{};
};

// Attack, decay to the sustain level, hold while the gate is open, release. The attack
// and decay are measured in seconds; the release falls exponentially and reaches
// exactly zero at its end, so a note never stops with a step.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;
    float at(double t, double gate) const;
    double length(double gate) const { return gate + release; }
};

// A piecewise-linear curve of (time, value) points, for pitch contours, vowel morphs and
// hand-drawn envelopes. Before the first point it holds the first value, after the last
// the last.
class Curve {
public:
    Curve(std::initializer_list<std::pair<double, double>> points);
    explicit Curve(std::vector<std::pair<double, double>> points);
    double at(double t) const;

private:
    std::vector<std::pair<double, double>> points_;
};

// Exponential fall to -60 dB over `seconds`, one multiply per sample.
class Decay {
public:
    explicit Decay(double seconds, float start = 1);
    float next();

private:
    float level_;
    float factor_;
};

// One-pole filter: gentle 6 dB/octave smoothing, or its complement as a high-pass.
class OnePole {
public:
    explicit OnePole(double cutoffHz = 1000);
    void setCutoff(double hz);
    float lowpass(float x);
    float highpass(float x);

private:
    float a_ = 0;
    float z_ = 0;
};

// Biquad of the usual cookbook shapes, for fixed equalisation.
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.7071);
    static Biquad highpass(double hz, double q = 0.7071);
    static Biquad bandpass(double hz, double q);  // 0 dB at the centre
    float process(float x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    float b0_, b1_, b2_, a1_, a2_;
    float z1_ = 0, z2_ = 0;
};

// State-variable filter (trapezoidal): cheap to retune while it runs, so swept and
// formant filters use it. One call gives the low, band and high outputs together.
class Svf {
public:
    struct Out {
        float low, band, high;  // the band output peaks at unity whatever the Q
    };
    Svf(double hz = 1000, double q = 0.7071);
    void set(double hz, double q);
    Out process(float x);

private:
    float k_ = 1.414f, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// A small stereo room: parallel damped combs into series all-passes (the classic
// Schroeder layout), the right side on slightly longer delays for width. A room's sound
// is dark and diffuse, so it runs at half the sample rate for half the cost; its delay
// lines share one buffer and every comb is stepped in the same pass.
class Reverb {
public:
    // size 0..1 sets the tail (about 1 to 3.5 s), damping 0..1 darkens it.
    Reverb(double size, double damping);
    // The wet sound of `in`. Meant for one pass over a whole sound: an odd last sample
    // is taken with silence after it.
    void process(const float* in, float* left, float* right, std::size_t n);
    // How long the tail takes to fall by 60 dB, in seconds.
    double tailSeconds() const;

private:
    static constexpr std::size_t COMBS = 8;
    static constexpr std::size_t ALLS = 4;
    // Combs: left 0..7, right 8..15. All-passes: left 0..3, right 4..7. Offsets into one
    // buffer, so a copy of the room is a room of its own.
    std::vector<float> memory_;
    std::array<std::uint32_t, 2 * COMBS> comb_{}, combLen_{}, combPos_{};
    std::array<float, 2 * COMBS> store_{};
    std::array<std::uint32_t, 2 * ALLS> all_{}, allLen_{}, allPos_{};
    float feedback_;
    float damp_;
    float held_[2] = {0, 0};  // the last output, for the interpolation back to full rate
    Biquad clean_;            // keeps the lows out of the room, where they only make mud
};

}  // namespace audio
