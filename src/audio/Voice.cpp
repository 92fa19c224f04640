/*
 * Builds a voice sample by sample: a sawtooth with an added half-pitch saw, noise and flutter goes
 * through three band filters side by side, and their sum is low-passed. call() fills a spec from
 * curves and vowels, and voice() renders it. Pitch, loudness and filter centres are read from the
 * curves once per CONTROL_STEP samples. The random draws all come from the spec's seed.
 */
#include "audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// Blends the two neighbours of a fractional index: with three vowels, 1.25 gives three quarters of
// vowel 1 and one quarter of vowel 2. An index outside the list is held at its ends.
Vowel vowelAt(const std::vector<Vowel>& vowels, double index) {
    if (vowels.empty()) return vowel::A;
    const double i = std::clamp(index, 0.0, double(vowels.size() - 1));
    const std::size_t lo = static_cast<std::size_t>(i);
    const std::size_t hi = std::min(lo + 1, vowels.size() - 1);
    const double f = i - double(lo);
    const Vowel& a = vowels[lo];
    const Vowel& b = vowels[hi];
    return {a.f1 + (b.f1 - a.f1) * f, a.f2 + (b.f2 - a.f2) * f, a.f3 + (b.f3 - a.f3) * f};
}

// Formant bandwidths of a relaxed throat, as Q = centre / bandwidth.
constexpr double Q1 = 800.0 / 90.0, Q2 = 1200.0 / 120.0, Q3 = 2600.0 / 200.0;

}  // namespace

VoiceSpec call(double seconds, Curve pitch, Curve loudness, std::vector<Vowel> vowels, double glide,
               std::uint64_t seed) {
    VoiceSpec v;
    v.seconds = seconds;
    v.pitch = std::move(pitch);
    v.loudness = std::move(loudness);
    // Three vowels over 2 seconds with a glide of 0.5 give an index rising from 0 to 2 in the
    // first second. The max keeps an empty list from wrapping size() - 1, and the size must be
    // read before the list is moved away.
    v.vowelAt = Curve{{0, 0}, {seconds * glide, double(std::max<std::size_t>(vowels.size(), 1) - 1)}};
    v.vowels = std::move(vowels);
    v.seed = seed;
    return v;
}

Signal voice(const VoiceSpec& v) {
    Signal out = silence(v.seconds);
    Rng rng(v.seed);
    Oscillator buzz(Wave::Saw);
    Oscillator sub(Wave::Saw, 0.5);
    Oscillator vibrato(Wave::Sine, rng.uniform());
    Oscillator flutter(Wave::Sine, rng.uniform());
    Noise breath(Colour::White, rng.next());
    Noise wander(Colour::White, rng.next());
    OnePole wanderSmooth(6);
    const double flutterHz = rng.range(26, 38);
    Svf f1, f2, f3;
    Biquad soften = Biquad::lowpass(v.brightness);
    // The curves move slowly: read every few samples and joined by straight lines.
    double pitch = v.pitch.at(0), pitchStep = 0, loud = v.loudness.at(0), loudStep = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % CONTROL_STEP == 0) {
            const double t = double(i) / SAMPLE_RATE, next = double(i + CONTROL_STEP) / SAMPLE_RATE;
            const Vowel w = vowelAt(v.vowels, v.vowelAt.at(t));
            f1.set(w.f1 * v.formantScale, Q1);
            f2.set(w.f2 * v.formantScale, Q2);
            f3.set(w.f3 * v.formantScale, Q3);
            pitch = v.pitch.at(t);
            pitchStep = (v.pitch.at(next) - pitch) / CONTROL_STEP;
            loud = v.loudness.at(t);
            loudStep = (v.loudness.at(next) - loud) / CONTROL_STEP;
        }
        // A voice never holds a pitch quite still: a slow wander under the vibrato.
        const double drift = 1.0 + 0.6 * wanderSmooth.lowpass(wander.next());
        const double hz = pitch * drift * (1.0 + v.vibratoDepth * vibrato.next(v.vibratoHz));
        float source = buzz.next(hz) + static_cast<float>(0.6 * v.growl) * sub.next(hz * 0.5);
        // The flutter's sine swings the gain between 1 and 1 - 0.7 * growl, so full growl dips to
        // 0.3.
        source *= 1.0f - static_cast<float>(0.35 * v.growl) * (1.0f + flutter.next(flutterHz));
        source += static_cast<float>(v.breath) * breath.next();
        source *= static_cast<float>(loud);
        pitch += pitchStep;
        loud += loudStep;
        const float y = f1.process(source).band + 0.6f * f2.process(source).band + 0.3f * f3.process(source).band;
        out[i] = soften.process(y);
    }
    fade(out, 0.002, 0.01);
    return out;
}

}  // namespace audio
