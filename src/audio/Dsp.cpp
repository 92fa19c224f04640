/*
 * Turns seconds, notes, levels and filter settings into per-sample arithmetic. Envelopes and
 * curves depend on nothing but the time asked for, so they can be read in any order, while the
 * decay, the filters and the room carry state between samples and must be fed in sequence. The
 * room lays its delay lines end to end in one zeroed buffer; each pass turns the stored positions
 * into pointers, runs at half rate and stores the positions back for the next.
 */
#include "audio/Dsp.h"

#include <algorithm>

namespace audio {

// Rounds to the nearest sample, so 0.01 s gives 441. Zero, negative and NaN lengths give 0; the
// count must fit in an int.
int samplesFor(double seconds) {
    return seconds > 0 ? static_cast<int>(std::lround(seconds * SAMPLE_RATE)) : 0;
}

double midiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double gainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

// --- Rng -------------------------------------------------------------------------------

namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// The constructor's own copy of the seed is advanced and scrambled, so neighbouring seeds such as
// 1001 and 1002 start in unrelated states.
Rng::Rng(std::uint64_t seed) : state_(splitmix(seed)) {
    // Zero is a fixed point of the xorshift steps: from there the generator would give zeros for
    // good.
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
}

// --- Noise -----------------------------------------------------------------------------

// --- Envelopes -------------------------------------------------------------------------

namespace {

// Level while the gate is open. A non-negative t below attack implies a positive attack, so the
// division holds. After e.decay seconds exp(-5), about 0.7 %, of the way to sustain is left: with
// sustain 0.7 the level is 0.702.
float heldLevel(const Adsr& e, double t) {
    if (t < e.attack) return static_cast<float>(t / e.attack);
    const double d = t - e.attack;
    if (e.decay <= 0) return static_cast<float>(e.sustain);
    return static_cast<float>(e.sustain + (1.0 - e.sustain) * std::exp(-5.0 * d / e.decay));
}

}  // namespace

// The release starts from the level reached at the gate, not from sustain: attack 0.1 and gate
// 0.05 release from 0.5. The factor 1 - x pulls the exponential to zero; halfway through, 0.082 *
// 0.5 = 0.041 of the start is left.
float Adsr::at(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return heldLevel(*this, t);
    const double r = t - gate;
    if (release <= 0 || r >= release) return 0;
    const double x = r / release;
    return static_cast<float>(heldLevel(*this, gate) * std::exp(-5.0 * x) * (1.0 - x));
}

Curve::Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}

Curve::Curve(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {}

// Points must be in ascending time, as the scan stops at the first one not before t. Two points at
// one time make a jump: that instant gives the earlier value, later times start from the second.
double Curve::at(double t) const {
    if (points_.empty()) return 0;
    if (t <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (t <= t1) {
            const auto& [t0, v0] = points_[i - 1];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return points_.back().second;
}

// -6.9078 is the natural log of 0.001, which is -60 dB, spread evenly over the samples of the
// fall. The minimum of one sample keeps a zero length from dividing by zero.
Decay::Decay(double seconds, float start)
    : level_(start), factor_(static_cast<float>(std::exp(-6.9078 / std::max(1.0, seconds * SAMPLE_RATE)))) {}

float Decay::next() {
    const float v = level_;
    level_ *= factor_;
    return v;
}

// --- Filters ---------------------------------------------------------------------------

OnePole::OnePole(double cutoffHz) { setCutoff(cutoffHz); }

void OnePole::setCutoff(double hz) {
    const double c = std::clamp(hz, 1.0, SAMPLE_RATE * 0.49);
    a_ = static_cast<float>(1.0 - std::exp(-TWO_PI * c / SAMPLE_RATE));
}

float OnePole::lowpass(float x) {
    z_ += a_ * (x - z_);
    return z_;
}

// Advances the same z_ as lowpass, so calling both for one sample would step the filter twice.
float OnePole::highpass(float x) { return x - lowpass(x); }

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(static_cast<float>(b0 / a0)),
      b1_(static_cast<float>(b1 / a0)),
      b2_(static_cast<float>(b2 / a0)),
      a1_(static_cast<float>(a1 / a0)),
      a2_(static_cast<float>(a2 / a0)) {}

namespace {

struct Angles {
    double cosw, alpha;
};

Angles anglesOf(double hz, double q) {
    const double w = TWO_PI * std::clamp(hz, 1.0, SAMPLE_RATE * 0.49) / SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

Biquad Biquad::lowpass(double hz, double q) {
    const auto [c, a] = anglesOf(hz, q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highpass(double hz, double q) {
    const auto [c, a] = anglesOf(hz, q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandpass(double hz, double q) {
    const auto [c, a] = anglesOf(hz, q);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

float Biquad::process(float x) {
    const float y = b0_ * x + z1_;
    // Needs z2_ from the previous sample, so it has to run before z2_ is overwritten below.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

Svf::Svf(double hz, double q) { set(hz, q); }

void Svf::set(double hz, double q) {
    const double g = std::tan(PI * std::clamp(hz, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    k_ = static_cast<float>(k);
    a1_ = static_cast<float>(a1);
    a2_ = static_cast<float>(g * a1);
    a3_ = static_cast<float>(g * g * a1);
}

Svf::Out Svf::process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, k_ * v1, x - k_ * v1 - v2};
}

// --- Room ------------------------------------------------------------------------------

Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      damp_(static_cast<float>(0.05 + 0.6 * std::clamp(damping, 0.0, 1.0))),
      // Designed at full rate for twice the frequency: run at half rate it cuts at 250 Hz.
      clean_(Biquad::highpass(500)) {
    // Mutually prime delays, in samples at half rate, so the echoes never line up.
    static constexpr std::array<std::uint32_t, COMBS> COMB_LEN{557, 593, 641, 677, 709, 743, 779, 809};
    static constexpr std::array<std::uint32_t, ALLS> ALL_LEN{277, 223, 173, 113};
    constexpr std::uint32_t SPREAD = 11;
    for (std::size_t i = 0; i < COMBS; ++i) {
        combLen_[i] = COMB_LEN[i];
        combLen_[i + COMBS] = COMB_LEN[i] + SPREAD;
    }
    for (std::size_t i = 0; i < ALLS; ++i) {
        allLen_[i] = ALL_LEN[i];
        allLen_[i + ALLS] = ALL_LEN[i] + SPREAD;
    }
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < comb_.size(); ++i) {
        // Offsets run 0, 557, 1150 and so on, combs first, then all-passes, 12720 floats in total.
        comb_[i] = total;
        total += combLen_[i];
    }
    for (std::size_t i = 0; i < all_.size(); ++i) {
        all_[i] = total;
        total += allLen_[i];
    }
    memory_.assign(total, 0.0f);
}

double Reverb::tailSeconds() const {
    double mean = 0;
    for (std::size_t i = 0; i < COMBS; ++i) mean += combLen_[i];
    mean /= COMBS * (SAMPLE_RATE / 2.0);
    return mean * std::log(0.001) / std::log(feedback_);
}

void Reverb::process(const float* in, float* left, float* right, std::size_t n) {
    // Local cursors: the compiler cannot keep members in registers across the stores
    // into the float lines, which might be them for all it knows.
    float* const mem = memory_.data();
    std::array<float*, 2 * COMBS> cur, begin, end;
    for (std::size_t c = 0; c < cur.size(); ++c) {
        begin[c] = mem + comb_[c];
        end[c] = begin[c] + combLen_[c];
        cur[c] = begin[c] + combPos_[c];
    }
    std::array<float*, 2 * ALLS> acur, abegin, aend;
    for (std::size_t a = 0; a < acur.size(); ++a) {
        abegin[a] = mem + all_[a];
        aend[a] = abegin[a] + allLen_[a];
        acur[a] = abegin[a] + allPos_[a];
    }
    auto store = store_;
    const float fb = feedback_, damp = damp_;
    float heldL = held_[0], heldR = held_[1];
    for (std::size_t i = 0; i < n; i += 2) {
        // Two input samples become one: 0.05 times their sum is a tenth of their mean.
        const float x = clean_.process(0.05f * (in[i] + (i + 1 < n ? in[i + 1] : 0.0f)));
        std::array<float, 2 * COMBS> out;
#pragma GCC unroll 16
        for (std::size_t c = 0; c < 2 * COMBS; ++c) {
            float* p = cur[c];
            const float o = *p;
            // Low-pass inside the loop: a larger damp keeps more of the old value, so highs lose
            // more on each trip.
            store[c] = o + damp * (store[c] - o);
            *p = x + store[c] * fb;
            cur[c] = ++p == end[c] ? begin[c] : p;
            out[c] = o;
        }
        // Summed as a tree so the additions do not wait on each other.
        float l = ((out[0] + out[1]) + (out[2] + out[3])) + ((out[4] + out[5]) + (out[6] + out[7]));
        float r = ((out[8] + out[9]) + (out[10] + out[11])) + ((out[12] + out[13]) + (out[14] + out[15]));
#pragma GCC unroll 4
        for (std::size_t a = 0; a < ALLS; ++a) {
            float* pl = acur[a];
            float* pr = acur[a + ALLS];
            const float hl = *pl, hr = *pr;
            *pl = l + hl * 0.5f;
            *pr = r + hr * 0.5f;
            acur[a] = ++pl == aend[a] ? abegin[a] : pl;
            acur[a + ALLS] = ++pr == aend[a + ALLS] ? abegin[a + ALLS] : pr;
            // Has to follow the store above, which still needs the incoming l.
            l = hl - l;
            r = hr - r;
        }
        // Back to full rate by straight lines between the half-rate outputs.
        left[i] = 0.5f * (heldL + l);
        right[i] = 0.5f * (heldR + r);
        if (i + 1 < n) {
            left[i + 1] = l;
            right[i + 1] = r;
        }
        heldL = l;
        heldR = r;
    }
    // Kept as offsets because pointers in a copied room would still aim at the source's buffer.
    for (std::size_t c = 0; c < cur.size(); ++c) combPos_[c] = static_cast<std::uint32_t>(cur[c] - begin[c]);
    for (std::size_t a = 0; a < acur.size(); ++a) allPos_[a] = static_cast<std::uint32_t>(acur[a] - abegin[a]);
    store_ = store;
    held_[0] = heldL;
    held_[1] = heldR;
}

}  // namespace audio
