/*
 * Does sample-by-sample arithmetic on float buffers: adding, measuring, fading, limiting and
 * converting to 16 bits. The mixing functions work out which stretch of the source lands where and
 * leave the adding to one inner loop. The loudness overloads differ only in how they fetch a
 * sample. Mastering reads loudness and peak, picks a single gain, scales, and limits last, so the
 * ceiling holds for the result. A one-shot effect passes through trimming, mastering and
 * conversion in that order.
 */
#include "audio/Signal.h"

#include <algorithm>
#include <cmath>

namespace audio {

Signal silence(double seconds) { return Signal(static_cast<std::size_t>(samplesFor(seconds)), 0.0f); }

namespace {

// dst += gain * src over n samples, four at a time so the compiler turns it into vector
// adds: every note of the music passes through here.
void addScaled(float* __restrict__ dst, const float* __restrict__ src, std::size_t n, float gain) {
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        dst[k] += gain * src[k];
        dst[k + 1] += gain * src[k + 1];
        dst[k + 2] += gain * src[k + 2];
        dst[k + 3] += gain * src[k + 3];
    }
    for (; k < n; ++k) dst[k] += gain * src[k];
}

}  // namespace

void mixInto(Signal& dst, const Signal& src, std::ptrdiff_t at, float gain) {
    const auto n = static_cast<std::ptrdiff_t>(dst.size());
    const auto m = static_cast<std::ptrdiff_t>(src.size());
    // The overlap is counted in source samples. With at = -3, 10 source samples and 5 in dst, from
    // is 3 and to is min(10, 8) = 8, so src[3..7] lands on dst[0..4]. A sound wholly outside gives
    // to <= from and adds nothing.
    const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, -at);
    const std::ptrdiff_t to = std::min(m, n - at);
    if (to > from)
        addScaled(dst.data() + at + from, src.data() + from, static_cast<std::size_t>(to - from), gain);
}

void mixLooped(Signal& dst, const Signal& src, std::ptrdiff_t at, float gain) {
    const auto n = static_cast<std::ptrdiff_t>(dst.size());
    if (n == 0) return;
    // The remainder keeps the sign of `at`, hence the second wrap: -3 in a loop of 10 gives -3,
    // then 7.
    std::size_t j = static_cast<std::size_t>(((at % n) + n) % n);
    std::size_t i = 0;
    while (i < src.size()) {
        // Each run stops at the end of the source or of the loop, whichever is nearer, and the
        // next starts at 0. A source longer than the loop therefore goes round several times and
        // piles up on itself.
        const std::size_t run = std::min(src.size() - i, dst.size() - j);
        addScaled(dst.data() + j, src.data() + i, run, gain);
        i += run;
        j = 0;
    }
}

void mixLooped(Stereo& dst, const Signal& src, std::ptrdiff_t at, float gain, float pan) {
    // Pan -1..1 becomes an angle from 0 to a quarter turn, and cos² + sin² = 1 keeps the power
    // even. In the centre both sides get about 0.707.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * PI / 4;
    mixLooped(dst.left, src, at, gain * static_cast<float>(std::cos(angle)));
    mixLooped(dst.right, src, at, gain * static_cast<float>(std::sin(angle)));
}

void mixInto(Stereo& dst, const Stereo& src, float gain) {
    mixInto(dst.left, src.left, 0, gain);
    mixInto(dst.right, src.right, 0, gain);
}

void scale(Signal& s, float gain) {
    for (float& v : s) v *= gain;
}

float peakOf(const Signal& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

float peakOf(const Stereo& s) { return std::max(peakOf(s.left), peakOf(s.right)); }

namespace {

// Power is gathered in blocks of a millisecond, and the window slides a block at a time.
constexpr std::size_t LOUDNESS_BLOCK = 44;

template <class Sample>
double loudnessOf(std::size_t frames, int channels, double window, Sample sample) {
    if (frames == 0 || channels < 1) return -200;
    // The high-pass remembers earlier samples, so each channel needs a filter of its own.
    std::vector<OnePole> weight(static_cast<std::size_t>(channels), OnePole(120));
    std::vector<double> blocks((frames + LOUDNESS_BLOCK - 1) / LOUDNESS_BLOCK, 0.0);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const float v = weight[static_cast<std::size_t>(c)].highpass(sample(i, c));
            blocks[i / LOUDNESS_BLOCK] += double(v) * v;
        }
    // A sound shorter than the window is measured over its length.
    const std::size_t w = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::lround(window * SAMPLE_RATE / LOUDNESS_BLOCK)), 1, blocks.size());
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        sum += blocks[i];
        // Dropping the block that leaves the window keeps a running sum, so the cost does not grow
        // with the window. Sums count only once w blocks are in.
        if (i >= w) sum -= blocks[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    // The last block may be part full, so a short sound is divided by its real number of samples,
    // not by whole blocks.
    const double samples = double(std::min(frames, w * LOUDNESS_BLOCK)) * channels;
    return gainToDb(std::sqrt(std::max(best, 0.0) / samples));
}

}  // namespace

double loudnessDb(const float* interleaved, std::size_t frames, int channels, double window) {
    const auto ch = static_cast<std::size_t>(std::max(channels, 1));
    return loudnessOf(frames, channels, window,
                      [&](std::size_t i, int c) { return interleaved[i * ch + static_cast<std::size_t>(c)]; });
}

double loudnessDb(const Signal& s, double window) {
    return loudnessOf(s.size(), 1, window, [&](std::size_t i, int) { return s[i]; });
}

double loudnessDb(const Stereo& s, double window) {
    return loudnessOf(s.size(), 2, window, [&](std::size_t i, int c) { return c ? s.right[i] : s.left[i]; });
}

void fade(Signal& s, double inSeconds, double outSeconds) {
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(samplesFor(inSeconds)));
    const std::size_t out = std::min(n, static_cast<std::size_t>(samplesFor(outSeconds)));
    // The first sample is multiplied by 0 and the middle of the ramp by 0.5. A ramp of no samples
    // skips the loop, and with it the division by zero. Ramps longer than the sound are cut to its
    // length, and where the two overlap both apply.
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * double(i) / double(in)));
    for (std::size_t i = 0; i < out; ++i)
        s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * double(i) / double(out)));
}

void fade(Stereo& s, double inSeconds, double outSeconds) {
    fade(s.left, inSeconds, outSeconds);
    fade(s.right, inSeconds, outSeconds);
}

void softLimit(Signal& s, float ceiling) {
    // The curve leaves the knee with slope 1, so there is no corner. With a ceiling of 1 the knee
    // is 0.75, and a sample of 1.0 becomes 0.75 + 0.25 * tanh(1), about 0.94. For big inputs tanh
    // rounds to 1, and the 0.9999 factor keeps the result below the ceiling.
    const float knee = ceiling * 0.75f;
    const float room = ceiling - knee;
    for (float& v : s) {
        const float a = std::abs(v);
        if (a <= knee) continue;
        const float bent = knee + room * std::tanh((a - knee) / room);
        v = std::copysign(std::min(bent, ceiling * 0.9999f), v);
    }
}

void trimTail(Signal& s, double thresholdDb) {
    // The threshold is relative to the sound's own peak. The tiny minimum keeps it above zero, so
    // pure silence is trimmed too.
    const float floor = static_cast<float>(dbToGain(thresholdDb)) * std::max(peakOf(s), 1e-6f);
    std::size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < floor) --end;
    // Ten milliseconds are kept past the last loud sample, where there are that many, so the fade
    // falls on the quiet tail.
    end = std::min(s.size(), end + static_cast<std::size_t>(samplesFor(0.01)));
    s.resize(end);
    fade(s, 0, 0.01);
}

namespace {

// Allowed limiting on a transient, in dB, before loudness is given up instead.
constexpr double MAX_LIMITING_DB = 4;

// For loudness -20, peak 0.5 and a level of -12 with ceiling -3, loudness asks for +8 dB (2.51),
// but the peak allows 1.122 / 0.5 = 2.24. The smaller wins, and the sound ends near -13 dB.
// Silence keeps a gain of 1, which avoids dividing by its peak.
double masterGain(double loudness, float peak, Level level) {
    if (peak <= 0) return 1;
    const double toLoudness = dbToGain(level.loudnessDb - loudness);
    const double toCeiling = dbToGain(level.ceilingDb + MAX_LIMITING_DB) / peak;
    return std::min(toLoudness, toCeiling);
}

}  // namespace

void master(Signal& s, Level level) {
    const double g = masterGain(loudnessDb(s, level.window), peakOf(s), level);
    scale(s, static_cast<float>(g));
    softLimit(s, static_cast<float>(dbToGain(level.ceilingDb)));
}

void master(Stereo& s, Level level) {
    // Both channels share one gain, so the stereo balance survives the scaling; the limiter then
    // bends each channel by itself.
    const double g = masterGain(loudnessDb(s, level.window), peakOf(s), level);
    for (Signal* c : {&s.left, &s.right}) {
        scale(*c, static_cast<float>(g));
        softLimit(*c, static_cast<float>(dbToGain(level.ceilingDb)));
    }
}

namespace {

// Full scale maps to 32767 both ways, so -32768 is not produced.
std::int16_t toSample(float v) {
    const float x = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(x < 0 ? x - 0.5f : x + 0.5f);  // rounded half away from zero
}

}  // namespace

platform::PcmBuffer toPcm(const Signal& mono) {
    platform::PcmBuffer b;
    b.channels = 1;
    b.samples.reserve(mono.size());
    for (float v : mono) b.samples.push_back(toSample(v));
    return b;
}

platform::PcmBuffer finishEffect(Signal s, Level level) {
    trimTail(s);
    master(s, level);
    return toPcm(s);
}

platform::PcmBuffer toPcm(const Stereo& stereo) {
    platform::PcmBuffer b;
    b.channels = 2;
    b.samples.reserve(2 * stereo.size());
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        b.samples.push_back(toSample(stereo.left[i]));
        b.samples.push_back(toSample(stereo.right[i]));
    }
    return b;
}

}  // namespace audio
