/*
 * Measures 16-bit sound in full-scale units. One measurement gives the levels of the whole sound;
 * the other compares the jump from a loop's last sample to its first with the jumps inside it,
 * channel by channel.
 */
#include "audio/Analysis.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

constexpr double FULL = 32768.0;

double percentile99(std::vector<double>& v) {
    if (v.empty()) return 0;
    // With 101 values the index is 99, the second largest, so one stray click does not set the
    // typical value. The search reorders the caller's vector.
    const auto k = v.begin() + static_cast<std::ptrdiff_t>(double(v.size() - 1) * 0.99);
    std::nth_element(v.begin(), k, v.end());
    return *k;
}

}  // namespace

Levels levelsOf(const platform::PcmBuffer& pcm, double window) {
    Levels l;
    const std::size_t frames = pcm.frames();
    if (frames == 0) return l;
    l.seconds = double(frames) / SAMPLE_RATE;
    std::vector<float> samples(frames * static_cast<std::size_t>(pcm.channels));
    double peak = 0, power = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double v = pcm.samples[i] / FULL;
        samples[i] = static_cast<float>(v);
        peak = std::max(peak, std::abs(v));
        power += v * v;
    }
    l.peakDb = gainToDb(peak);
    // The mean runs over the samples of all channels together, so a silent channel lowers the
    // result.
    l.rmsDb = gainToDb(std::sqrt(power / double(samples.size())));
    l.loudnessDb = loudnessDb(samples.data(), frames, pcm.channels, window);
    return l;
}

Seam seamOf(const platform::PcmBuffer& pcm) {
    Seam worst;
    const std::size_t n = pcm.frames();
    const auto ch = static_cast<std::size_t>(pcm.channels);
    // A bend needs three samples; shorter sounds report zeros.
    if (n < 3) return worst;
    for (std::size_t c = 0; c < ch; ++c) {
        auto x = [&](std::size_t i) { return pcm.samples[i * ch + c] / FULL; };
        std::vector<double> steps, bends;
        steps.reserve(n);
        bends.reserve(n);
        for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(x(i) - x(i - 1)));
        for (std::size_t i = 2; i < n; ++i) bends.push_back(std::abs(x(i) - 2 * x(i - 1) + x(i - 2)));
        const double first = x(0), last = x(n - 1), before = x(n - 2);
        worst.step = std::max(worst.step, std::abs(first - last));
        // If the sound rises 0.01 into its last sample and 0.01 again to the first, the change is
        // 0.
        worst.slopeChange = std::max(worst.slopeChange, std::abs((first - last) - (last - before)));
        worst.edge = std::max({worst.edge, std::abs(first), std::abs(last)});
        worst.typicalStep = std::max(worst.typicalStep, percentile99(steps));
        worst.typicalSlopeChange = std::max(worst.typicalSlopeChange, percentile99(bends));
    }
    return worst;
}

}  // namespace audio
