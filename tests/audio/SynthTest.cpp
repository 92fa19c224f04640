/*
 * Holds the synthesiser to figures that can be measured in its output: level in dB, pitch in Hz or
 * cents, peaks and exact samples. Tests build a Signal, run it through one piece of the audio
 * library and reduce the result with the helpers here: rmsOf for level, throughDb for a filter's
 * gain, measuredHz for pitch. Levels and pitches are read some way into a sound, so that onsets
 * and settling filters do not count. The tests share no state, and the random numbers come from
 * fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "audio/Dsp.h"
#include "audio/Instruments.h"
#include "audio/Sequencer.h"
#include "audio/Signal.h"

using namespace audio;

namespace {

// The phase is worked out afresh from the index, not added up, so no rounding error builds up over
// a long tone. Over whole cycles the RMS is amp / sqrt(2), about 0.354 for the default 0.5.
Signal sine(double hz, double seconds, double amp = 0.5) {
    Signal s = silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(amp * std::sin(TWO_PI * hz * double(i) / SAMPLE_RATE));
    return s;
}

// Measures from `from` up to but not including `to`; the range must hold at least one sample, or
// the mean is 0 / 0.
double rmsOf(const Signal& s, std::size_t from, std::size_t to) {
    double e = 0;
    for (std::size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
    return std::sqrt(e / double(to - from));
}

// The level a steady sine keeps through a filter, in dB, once the filter has settled.
template <class F>
double throughDb(double hz, F filter) {
    Signal s = sine(hz, 0.5);
    // Input and output are both measured over the second half only, 0.25 s in, so the two levels
    // compare the same stretch and the filter's start-up is left out.
    const double before = rmsOf(s, s.size() / 2, s.size());
    for (float& v : s) v = filter(v);
    return gainToDb(rmsOf(s, s.size() / 2, s.size()) / before);
}

// The period of a steady tone by autocorrelation, refined between lags.
double measuredHz(const Signal& s, std::size_t from, double guessHz) {
    // The sums reach s[from + 4095 + lag], and the longest lag is one more than guess * 12 / 10
    // because of the neighbour taken below. The signal must be long enough for that.
    const std::size_t n = 4096;
    auto corr = [&](std::size_t lag) {
        double c = 0;
        for (std::size_t i = 0; i < n; ++i) c += double(s[from + i]) * s[from + i + lag];
        return c;
    };
    const auto guess = static_cast<std::size_t>(SAMPLE_RATE / guessHz);
    std::size_t best = guess;
    // Staying within 20% of the guess keeps out half and double the period, where a tone may
    // correlate well too. A guess of 42 samples tries the lags 33 to 50.
    for (std::size_t lag = guess * 8 / 10; lag <= guess * 12 / 10; ++lag)
        if (corr(lag) > corr(best)) best = lag;
    const double a = corr(best - 1), b = corr(best), c = corr(best + 1);
    // Puts a parabola through the best lag and its two neighbours and takes its top. With a = 8, b
    // = 10, c = 9 the shift is 0.5 * -1 / -3, about 0.17 of a sample towards c. Whole lags are too
    // coarse for the tuning test: at a period of 42 samples one lag is about 41 cents.
    const double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return SAMPLE_RATE / (double(best) + shift);
}

}  // namespace

TEST(Synth, SeededNoiseRepeatsAndStaysInRange) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        differs |= x != c.uniform();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const int k = a.below(7);
        // Drawn only to keep b in step with a; without it the next uniform() values would come
        // from different places in the sequence.
        b.below(7);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 7);
    }
    EXPECT_TRUE(differs);
}

TEST(Synth, FastSineFollowsTheLibrarySine) {
    double worst = 0;
    // The step does not divide a cycle evenly, so each cycle is sampled at other phases, and the
    // range takes in negative time as well.
    for (double t = -3; t < 3; t += 0.000713) worst = std::max(worst, std::abs(sinCycles(t) - std::sin(TWO_PI * t)));
    EXPECT_LT(worst, 1e-5);
}

TEST(Synth, OscillatorsPlayTheirPitchWithoutAliasingBelowIt) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        Oscillator o(w);
        Signal s = silence(1.0);
        for (float& v : s) v = o.next(1000);
        EXPECT_NEAR(measuredHz(s, 1000, 1000), 1000, 1) << int(w);
        // A band-limited wave has nothing of its own below its fundamental.
        Biquad low = Biquad::lowpass(250);
        // One second-order lowpass takes roughly 24 dB off a tone two octaves above its cutoff.
        // Two in a row take about 48, so the 1000 Hz fundamental alone stays well under the -30 dB
        // limit.
        Biquad low2 = Biquad::lowpass(250);
        Signal below = s;
        for (float& v : below) v = low2.process(low.process(v));
        EXPECT_LT(gainToDb(rmsOf(below, 22050, 44100) / rmsOf(s, 22050, 44100)), -30) << int(w);
    }
}

TEST(Synth, FiltersPassAndStopWhereTheyShould) {
    // Each lambda owns a newly built filter and is mutable because processing changes the filter's
    // state, so no measurement starts with what another left behind.
    EXPECT_NEAR(throughDb(100, [f = Biquad::lowpass(1000)](float x) mutable { return f.process(x); }), 0, 0.5);
    EXPECT_LT(throughDb(10000, [f = Biquad::lowpass(1000)](float x) mutable { return f.process(x); }), -30);
    EXPECT_LT(throughDb(100, [f = Biquad::highpass(1000)](float x) mutable { return f.process(x); }), -30);
    EXPECT_NEAR(throughDb(10000, [f = Biquad::highpass(1000)](float x) mutable { return f.process(x); }), 0, 0.5);
    EXPECT_NEAR(throughDb(2000, [f = Biquad::bandpass(2000, 4)](float x) mutable { return f.process(x); }), 0, 0.5);
    EXPECT_NEAR(throughDb(2000, [f = Svf(2000, 8)](float x) mutable { return f.process(x).band; }), 0, 0.5);
    EXPECT_LT(throughDb(500, [f = Svf(2000, 8)](float x) mutable { return f.process(x).band; }), -20);
    // A single pole falls by about 6 dB an octave; 8000 is four octaves above 500, which gives
    // about -24 dB and explains the milder limit.
    EXPECT_LT(throughDb(8000, [f = OnePole(500)](float x) mutable { return f.lowpass(x); }), -20);
}

TEST(Synth, EnvelopeRisesHoldsAndEndsAtSilence) {
    const Adsr env{0.01, 0.1, 0.6, 0.2};
    const double gate = 0.5;
    EXPECT_EQ(env.at(0, gate), 0.0f);
    EXPECT_NEAR(env.at(0.01, gate), 1.0, 0.01);
    EXPECT_NEAR(env.at(0.45, gate), 0.6, 0.01);
    EXPECT_NEAR(env.at(gate - 1e-6, gate), env.at(gate, gate), 1e-3);  // no step into the release
    EXPECT_LT(env.at(gate + 0.2 - 1e-6, gate), 1e-4f);  // it fades into its end
    EXPECT_EQ(env.at(gate + 0.2 + 1e-9, gate), 0.0f);
    float last = 1;
    for (double t = gate; t <= gate + 0.2; t += 0.001) {
        // The slack of 1e-6 allows for float rounding; apart from that the release may never rise.
        EXPECT_LE(env.at(t, gate), last + 1e-6f);
        last = env.at(t, gate);
    }
}

TEST(Synth, TheLimiterNeverReachesItsCeiling) {
    Signal s{0.1f, -0.5f, 0.7f, 2.0f, -50.0f, 1e6f};
    const Signal before = s;
    softLimit(s, 0.8f);
    // Exact equality: samples well below the ceiling must come through untouched, not merely
    // close.
    EXPECT_EQ(s[0], before[0]);
    EXPECT_EQ(s[1], before[1]);
    // The bound is strict even for 1e6, where a curve that only approaches 0.8 could round up to
    // it.
    for (float v : s) EXPECT_LT(std::abs(v), 0.8f);
    EXPECT_LT(s[2], s[3]);  // order is kept
}

TEST(Synth, MasteringReachesTheLoudnessUnderTheCeiling) {
    Signal steady = sine(440, 1.0, 0.05);
    master(steady, {-12, -3});
    EXPECT_NEAR(loudnessDb(steady), -12, 0.3);
    // A lone click cannot be made that loud; it stops at the ceiling instead.
    Signal click = silence(0.2);
    // The click starts at -40 dB and has to end between -4 dB, about 0.63, and -3 dB, about 0.71.
    // That shows it was lifted as far as the ceiling lets it go.
    click[100] = 0.01f;
    master(click, {-12, -3});
    EXPECT_LE(peakOf(click), dbToGain(-3));
    EXPECT_GT(peakOf(click), dbToGain(-4));
}

TEST(Synth, WhatRunsPastALoopsEndComesInAtItsStart) {
    Signal loop(100, 0.0f);
    mixLooped(loop, Signal(30, 1.0f), 90, 0.5f);
    // Samples 90 to 99 take the first ten of the thirty, and 0 to 19 take the other twenty.
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(loop[i], (i >= 90 || i < 20) ? 0.5f : 0.0f) << i;
    Signal twice(10, 0.0f);
    // A sound longer than the loop, starting before it: -3 means index 7, so three samples fit
    // before the end and the other 22 go round twice and a bit. The sum of 25 shows that none is
    // lost.
    mixLooped(twice, Signal(25, 1.0f), -3);
    EXPECT_EQ(std::accumulate(twice.begin(), twice.end(), 0.0f), 25.0f);
}

// A filter run over a loop must give what it gives once the loop has played a while:
// the same as the middle of three loops filtered in a row.
TEST(Synth, LoopedFilteringMeetsItselfAtTheSeam) {
    Signal loop = silence(0.25);
    Rng rng(7);
    for (float& v : loop) v = rng.bipolar();
    Signal three;
    for (int k = 0; k < 3; ++k) three.insert(three.end(), loop.begin(), loop.end());
    Biquad steady = Biquad::lowpass(300, 2);
    for (float& v : three) v = steady.process(v);
    Biquad f = Biquad::lowpass(300, 2);
    // The lambda holds f by reference, so one filter state runs on through all the calls.
    filterLooped(loop, samplesFor(0.2), [&](float x) { return f.process(x); });
    for (std::size_t i = 0; i < loop.size(); ++i) ASSERT_NEAR(loop[i], three[loop.size() + i], 1e-4) << i;
}

TEST(Synth, ARoomRingsOutAndACopyIsARoomOfItsOwn) {
    Signal in = silence(4.0);
    in[0] = 1;
    Signal l(in.size()), r(in.size());
    Reverb room(0.8, 0.4);
    // Copied while the room is still silent. If the two shared any buffer, the first run's tail
    // would show up in the copy's output and the exact comparison at the end would fail.
    Reverb copy = room;
    room.process(in.data(), l.data(), r.data(), in.size());
    const std::size_t tail = static_cast<std::size_t>(samplesFor(room.tailSeconds()));
    // Guards the reads of the 4410 samples after the tail. The early sound must be over 100 times,
    // that is 40 dB, louder than those.
    ASSERT_LT(tail + 4410, in.size());
    EXPECT_GT(rmsOf(l, 2205, 6615), 100 * rmsOf(l, tail, tail + 4410));
    EXPECT_GT(rmsOf(r, 2205, 6615), 0);
    Signal l2(in.size()), r2(in.size());
    copy.process(in.data(), l2.data(), r2.data(), in.size());
    EXPECT_TRUE(l == l2 && r == r2);
}

TEST(Synth, PluckedStringsAreInTune) {
    for (double hz : {110.0, 440.0, 1046.5}) {
        const Signal s = pluck(hz, 1.0, 0.5, 3);
        // There are 1200 cents to an octave, so the same limit is equally strict at each pitch; at
        // 440 Hz, 5 cents is about 1.3 Hz.
        const double cents = 1200 * std::log2(measuredHz(s, 4410, hz) / hz);
        EXPECT_NEAR(cents, 0, 5) << hz;
    }
}

TEST(Synth, NoteTextReadsPitchesLengthsChordsAndAccents) {
    struct Case {
        const char* text;
        std::vector<Note> expected;
    };
    // Each expected note is beat, length, MIDI number and velocity. A length carries over to later
    // notes until another is given, a rest only moves the time on, and the notes of a chord share
    // one beat and the length at its end. In the last row d4:0 is dropped without changing the
    // carried length, so the final d4 still lasts one beat.
    const std::vector<Case> cases{
        {"c4:1 d4", {{0, 1, 60, 0.8f}, {1, 1, 62, 0.8f}}},
        {"a4:.5 f#5 bb3:2", {{0, 0.5, 69, 0.8f}, {0.5, 0.5, 78, 0.8f}, {1, 2, 58, 0.8f}}},
        {"r:2 c3+e3+g3:4", {{2, 4, 48, 0.8f}, {2, 4, 52, 0.8f}, {2, 4, 55, 0.8f}}},
        {"e5:1! e5?", {{0, 1, 76, 1.0f}, {1, 1, 76, 0.55f}}},
        // What cannot be read is skipped and takes no time.
        {"c4:1 h4 c4:x   d4:0 d4", {{0, 1, 60, 0.8f}, {1, 1, 62, 0.8f}}},
    };
    for (const Case& c : cases) {
        const std::vector<Note> got = notes(c.text);
        ASSERT_EQ(got.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].beat, c.expected[i].beat) << c.text << " #" << i;
            EXPECT_EQ(got[i].beats, c.expected[i].beats) << c.text << " #" << i;
            EXPECT_EQ(got[i].midi, c.expected[i].midi) << c.text << " #" << i;
            EXPECT_EQ(got[i].velocity, c.expected[i].velocity) << c.text << " #" << i;
        }
    }
    EXPECT_EQ(notes("c4:1", 8).front().beat, 8);
}

// A note held over the end of a loop, and the room after it, are heard at its start.
TEST(Synth, AnArrangementWrapsNotesAndItsRoomAroundTheLoop) {
    Arrangement a(120, 8, 1);  // four seconds
    ASSERT_EQ(a.frames(), static_cast<std::size_t>(4 * SAMPLE_RATE));
    Stereo bus = a.bus();
    // At 120 beats a minute beat 7 is 3.5 s, and two beats last 1 s, so the note ends at 4.5 s:
    // half a second past the loop's end, heard from 0 to 0.5 s.
    a.play(bus, notes("a4:2", 7), [](const Note&, double hz, double seconds) { return sine(hz, seconds); }, 1, 0);
    a.submit(bus, 1, 0);
    const platform::PcmBuffer plain = a.finish(Reverb(0.5, 0.5), 0, {-15, -1, MUSIC_WINDOW});
    // Samples are interleaved in stereo, so doubling the frame index reads the left channel.
    auto at = [&](double seconds) { return std::abs(plain.samples[2 * static_cast<std::size_t>(samplesFor(seconds))]); };
    double early = 0;
    for (double t = 0.1; t < 0.4; t += 0.0011) early = std::max(early, double(at(t)));
    EXPECT_GT(early, 3000);  // the note's second half
    double gap = 0;
    for (double t = 0.6; t < 3.4; t += 0.0011) gap = std::max(gap, double(at(t)));
    // Exactly zero, since the room is mixed in at 0 and the note sounds only before 0.5 s and
    // after 3.5 s.
    EXPECT_EQ(gap, 0);

    Arrangement b(120, 8, 1);
    // Beat 7.9 is 3.95 s and the sound lasts 0.05 s, so it stops right at the loop's end. What is
    // heard from 0.3 to 0.5 s can come only from the room.
    b.hits(Arrangement::Target::direct(1), sine(440, 0.05), {7.9}, 1, 0);
    const platform::PcmBuffer wet = b.finish(Reverb(0.5, 0.5), 1, {-15, -1, MUSIC_WINDOW});
    double ring = 0;
    for (std::size_t i = 2 * samplesFor(0.3); i < 2 * static_cast<std::size_t>(samplesFor(0.5)); ++i)
        ring = std::max(ring, double(std::abs(wet.samples[i])));
    EXPECT_GT(ring, 30);  // the room's tail of a sound at the very end
}
