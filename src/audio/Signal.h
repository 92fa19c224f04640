#pragma once

// Whole-buffer work on synthesised sound: mixing, looping, levels and the final
// conversion into the mixer's 16-bit samples.

#include <cstddef>
#include <vector>

#include "audio/Dsp.h"
#include "platform/Sound.h"

namespace audio {

using Signal = std::vector<float>;

struct Stereo {
    Signal left, right;
    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t size() const { return left.size(); }
};

Signal silence(double seconds);

// Adds `src` at sample `at`; what falls outside `dst` is dropped.
void mixInto(Signal& dst, const Signal& src, std::ptrdiff_t at = 0, float gain = 1);
// Adds `src` at `at` around a loop: what runs past the end comes in again at the start,
// as it is heard when the loop plays again.
void mixLooped(Signal& dst, const Signal& src, std::ptrdiff_t at, float gain = 1);
// The same into a stereo loop, placed by a constant-power pan (-1 left, 1 right).
void mixLooped(Stereo& dst, const Signal& src, std::ptrdiff_t at, float gain, float pan);
void mixInto(Stereo& dst, const Stereo& src, float gain = 1);

void scale(Signal& s, float gain);
float peakOf(const Signal& s);
float peakOf(const Stereo& s);

// Loudness as the ear takes it, roughly: the RMS of the loudest window (50 ms for a
// short effect, a few seconds for music), after a gentle high-pass, because deep bass
// sounds quieter than its energy says. In dB of full scale. `channels` interleaved
// channels are averaged in power.
constexpr double EFFECT_WINDOW = 0.05;
constexpr double MUSIC_WINDOW = 3.0;
double loudnessDb(const float* interleaved, std::size_t frames, int channels, double window = EFFECT_WINDOW);
double loudnessDb(const Signal& s, double window = EFFECT_WINDOW);
double loudnessDb(const Stereo& s, double window = EFFECT_WINDOW);

// Raised-cosine ramps at the start and the end.
void fade(Signal& s, double inSeconds, double outSeconds);
void fade(Stereo& s, double inSeconds, double outSeconds);

// Leaves what is below the knee alone and bends what is above it smoothly under
// `ceiling`, so no sample can reach it.
void softLimit(Signal& s, float ceiling);

// Drops the trailing part that stays under `thresholdDb` and smooths the new end.
void trimTail(Signal& s, double thresholdDb = -66);

// Where a family of sounds sits: its loudness and the peak no sample may pass.
struct Level {
    double loudnessDb;
    double ceilingDb;
    double window = EFFECT_WINDOW;
};
// Brings a sound to its family's loudness. A transient that would then pass the ceiling
// is limited by at most a few dB and the rest is given up in loudness.
void master(Signal& s, Level level);
void master(Stereo& s, Level level);

// Runs a stateful step over a loop as if the loop had already been playing for `warmup`
// samples: step(i, true) for the warm-up (outputs thrown away), then step(i, false) for
// every sample in order. Filters and rooms run this way meet themselves at the seam.
template <class Step>
void overLoop(std::size_t frames, std::size_t warmup, Step&& step) {
    if (frames == 0) return;
    std::size_t i = (frames - warmup % frames) % frames;
    for (std::size_t k = 0; k < warmup; ++k) {
        step(i, true);
        if (++i == frames) i = 0;
    }
    for (i = 0; i < frames; ++i) step(i, false);
}

// Applies a per-sample filter over a loop in place; see overLoop.
template <class Filter>
void filterLooped(Signal& s, std::size_t warmup, Filter&& f) {
    overLoop(s.size(), warmup, [&](std::size_t i, bool warming) {
        const float y = f(s[i]);
        if (!warming) s[i] = y;
    });
}

platform::PcmBuffer toPcm(const Signal& mono);
// The last steps of every one-shot effect: its silent tail cut, its level set.
platform::PcmBuffer finishEffect(Signal s, Level level);
platform::PcmBuffer toPcm(const Stereo& stereo);

}  // namespace audio
