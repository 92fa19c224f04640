// Critter calls: cartoon voices, each kind with its own throat and manner. The group
// calls are several of one kind at once, each a little different.

#include <cmath>

#include "audio/Sounds.h"
#include "audio/Sources.h"
#include "audio/Voice.h"

namespace audio::sounds {

namespace {

// Families lie 1000 apart, so variants below 1000 never share a seed: ram 2 gets 56002.
std::uint64_t seedOf(std::uint64_t family, int variant) { return 50000 + family * 1000 + std::uint64_t(variant); }

// Several callers of one kind: each made by `make(rng, pitchFactor)` and entering a little
// after the one before.
template <class Make>
Signal chorus(int count, double seconds, double spread, std::uint64_t seed, Make make) {
    // One generator feeds every caller in turn, so an extra draw for one changes all those after
    // it.
    Rng rng(seed);
    Signal s = silence(seconds);
    for (int k = 0; k < count; ++k) {
        // The first caller starts at once at its natural pitch. The others' offsets count from the
        // start of the buffer, not from the previous caller, so they may enter in any order. Keep
        // `seconds` at least `spread` plus the longest call.
        const double at = k == 0 ? 0 : rng.range(0.05, spread);
        const double pitch = k == 0 ? 1.0 : rng.range(0.82, 1.22);
        Signal one = make(rng, pitch);
        mixInto(s, one, samplesFor(at), static_cast<float>(rng.range(0.6, 1.0)));
    }
    return s;
}

// --- Bears: deep, round growls ----------------------------------------------------------

VoiceSpec bearVoice(double seconds, Curve pitch, Curve loudness, std::vector<Vowel> vowels, Curve vowelAt,
                    std::uint64_t seed) {
    // The pitch and loudness curves run in seconds over the call. The values of `vowelAt` are
    // positions in the vowel list, so they should stay between 0 and the list's size less one.
    VoiceSpec v = call(seconds, std::move(pitch), std::move(loudness), std::move(vowels), 1, seed);
    v.vowelAt = std::move(vowelAt);
    // Below 1 the resonances sink, as in a long throat; the beaver's 1.6 does the opposite.
    v.formantScale = 0.85;
    v.growl = 0.45;
    v.breath = 0.15;
    v.vibratoHz = 4;
    v.vibratoDepth = 0.02;
    v.brightness = 4000;
    return v;
}

Signal roar(double pitch, double length, std::uint64_t seed) {
    // Every curve point is a fraction of d, so a longer roar stretches as a whole. At length 1 the
    // pitch peaks at 140 after 0.252 s, and the third vowel, A, is reached at 0.351 s.
    const double d = 0.9 * length;
    return voice(bearVoice(d, Curve{{0, 110 * pitch}, {0.28 * d, 140 * pitch}, {d, 85 * pitch}},
                           Curve{{0, 0}, {0.09 * d, 0.8}, {0.33 * d, 1}, {0.78 * d, 0.7}, {d, 0}},
                           {vowel::R, vowel::O, vowel::A, vowel::U},
                           Curve{{0, 0}, {0.17 * d, 1}, {0.39 * d, 2}, {0.95 * d, 3}}, seed));
}

// --- Beavers: squeaky chatter through big teeth -----------------------------------------

Signal squeak(double from, double peak, double to, double seconds, std::vector<Vowel> vowels, std::uint64_t seed) {
    // The attack takes a fixed 0.01 s while the other points scale with the length. The call must
    // be longer than about 0.015 s to keep the points in time order; the shortest used here is
    // 0.06 s.
    VoiceSpec v = call(seconds, Curve{{0, from}, {seconds * 0.65, peak}, {seconds, to}},
                       Curve{{0, 0}, {0.01, 1}, {seconds * 0.7, 0.8}, {seconds, 0}}, std::move(vowels), 1, seed);
    v.formantScale = 1.6;
    v.growl = 0.1;
    v.breath = 0.1;
    v.vibratoDepth = 0.015;
    return voice(v);
}

Signal chitter(Rng& rng, double pitch, int syllables) {
    const double gap = 0.09;
    // The extra 0.2 s holds the longer last syllable. Six syllables make a 0.74 s buffer, and the
    // last one starts at 0.454 s and ends at 0.574 s.
    Signal s = silence(gap * syllables + 0.2);
    for (int k = 0; k < syllables; ++k) {
        const bool last = k == syllables - 1;
        // The last syllable rises higher and falls back, closing the phrase: from 650 it goes to
        // about 878 and down to 683, where the others end near their peak.
        const double f = 650 * pitch * rng.range(0.92, 1.08);
        const double len = last ? 0.12 : 0.06;
        const double at = k * gap;
        // The tap of the teeth comes 4 ms ahead of the squeak, so it is heard as its onset.
        mixInto(s, click(rng.next(), 3500, 3, 0.003), samplesFor(at), 0.5f);
        mixInto(s, squeak(f, f * (last ? 1.35 : 1.25), f * (last ? 1.05 : 1.2), len, {vowel::I, vowel::E}, rng.next()),
                samplesFor(at + 0.004));
    }
    return s;
}

// --- Penguins: braying honks ---------------------------------------------------------

Signal honk(double pitch, double seconds, std::uint64_t seed) {
    VoiceSpec v = call(seconds, Curve{{0, 300 * pitch}, {seconds * 0.4, 420 * pitch}, {seconds, 320 * pitch}},
                       Curve{{0, 0}, {0.015, 1}, {seconds * 0.6, 0.85}, {seconds, 0}},
                       {vowel::A, vowel::AE, vowel::E}, 1, seed);
    v.formantScale = 1.25;
    v.growl = 0.15;
    v.brightness = 4500;
    return voice(v);
}

Signal bray(Rng& rng, double pitch) {
    // "Ha, ha, haaa".
    Signal s = silence(0.95);
    // Each honk is 4% of the base pitch above the one before. They end at 0.16, 0.36 and 0.84 s,
    // which leaves short gaps between them and room in the 0.95 s buffer.
    mixInto(s, honk(pitch, 0.16, rng.next()), 0);
    mixInto(s, honk(pitch * 1.04, 0.16, rng.next()), samplesFor(0.2));
    mixInto(s, honk(pitch * 1.08, 0.42, rng.next()), samplesFor(0.42));
    return s;
}

// --- Rams: bleats with the shake of a throat -----------------------------------------------

Signal bleat(double pitch, double seconds, bool risingEnd, std::vector<Vowel> vowels, std::uint64_t seed) {
    // The bleat's shake is in its level as much as its pitch.
    std::vector<std::pair<double, double>> shake{{0, 0}, {0.03, 1}};
    // Levels alternate by the parity of the list's size, so another opening point would swap them.
    // Two points 1/14 s apart make one cycle, which matches the 7 Hz vibrato below. Stopping 0.08
    // s early leaves time for the final fade.
    for (double t = 0.1; t < seconds - 0.08; t += 1.0 / 14) shake.emplace_back(t, shake.size() % 2 ? 0.65 : 1.0);
    shake.emplace_back(seconds, 0);
    VoiceSpec v = call(seconds,
                       risingEnd ? Curve{{0, pitch}, {seconds * 0.7, pitch * 0.97}, {seconds, pitch * 1.12}}
                                 : Curve{{0, pitch * 0.95}, {0.05, pitch}, {seconds, pitch * 0.92}},
                       Curve(std::move(shake)), std::move(vowels), 0.5, seed);
    v.formantScale = 1.1;
    v.growl = 0.15;
    v.vibratoHz = 7;
    v.vibratoDepth = 0.05;
    return voice(v);
}

}  // namespace

platform::PcmBuffer bear(int variant) {
    // Every variant but 2 gives the same plain roar, with the seed of variant 1.
    if (variant != 2) return finishEffect(roar(1.0, 1.0, seedOf(1, 1)), CALL);
    // "Hrm... RAWR".
    Signal s = silence(1.25);
    // The grumble ends at 0.25 s and the roar enters at 0.32 s, ending at 1.17 s within the 1.25 s
    // buffer. Each part has its own seed.
    mixInto(s, voice(bearVoice(0.25, Curve{{0, 95}, {0.25, 105}}, Curve{{0, 0}, {0.05, 0.6}, {0.25, 0}},
                               {vowel::U, vowel::R}, Curve{{0, 0}, {0.25, 1}}, seedOf(1, 2))));
    mixInto(s,
            voice(bearVoice(0.85, Curve{{0, 100}, {0.3, 135}, {0.85, 70}},
                            Curve{{0, 0}, {0.06, 0.9}, {0.3, 1}, {0.65, 0.7}, {0.85, 0}},
                            {vowel::R, vowel::A, vowel::O, vowel::U}, Curve{{0, 0}, {0.12, 1}, {0.4, 2}, {0.8, 3}},
                            seedOf(1, 3))),
            samplesFor(0.32));
    return finishEffect(std::move(s), CALL);
}

platform::PcmBuffer bearMulti() {
    // The longest roar lasts 1.08 s, so even one entering at 0.45 s ends by 1.53 s.
    return finishEffect(chorus(4, 1.7, 0.45, seedOf(2, 1),
                               [](Rng& rng, double pitch) { return roar(pitch, rng.range(0.9, 1.2), rng.next()); }),
                        CALL);
}

platform::PcmBuffer beaver(int variant) {
    // Unlike the bear's, the seed follows the variant, so variants 1 and 3 would both chitter but
    // with different random detail.
    Rng rng(seedOf(3, variant));
    if (variant != 2) return finishEffect(chitter(rng, 1.0, 6), CALL);
    // "Eek, eek!"
    Signal s = silence(0.5);
    mixInto(s, squeak(700, 1100, 950, 0.15, {vowel::I, vowel::E}, rng.next()));
    mixInto(s, squeak(760, 1180, 1000, 0.17, {vowel::I, vowel::E}, rng.next()), samplesFor(0.22));
    return finishEffect(std::move(s), CALL);
}

platform::PcmBuffer beaverMulti() {
    // Six syllables entering at 0.5 s need 1.24 s, within the 1.35 s.
    return finishEffect(chorus(4, 1.35, 0.5, seedOf(4, 1),
                               [](Rng& rng, double pitch) { return chitter(rng, pitch, 4 + rng.below(3)); }),
                        CALL);
}

platform::PcmBuffer penguinMulti() {
    // A bray's buffer is 0.95 s, so the latest entry at 0.8 s ends at 1.75 s.
    return finishEffect(chorus(4, 1.8, 0.8, seedOf(5, 1), [](Rng& rng, double pitch) { return bray(rng, pitch); }),
                        CALL);
}

platform::PcmBuffer ram(int variant) {
    switch (variant) {
        case 2:
            return finishEffect(bleat(280, 0.6, false, {vowel::E, vowel::A}, seedOf(6, 2)), CALL);
        case 3:
            // The lowest and longest bleat, and the one that lifts at its end: the pitch sinks
            // from 180 to about 175, then climbs to 202.
            return finishEffect(bleat(180, 1.0, true, {vowel::E, vowel::AE, vowel::A}, seedOf(6, 3)), CALL);
        default:
            return finishEffect(bleat(220, 0.8, false, {vowel::E, vowel::AE, vowel::A}, seedOf(6, 1)), CALL);
    }
}

platform::PcmBuffer ramMulti() {
    // The longest bleat is 0.9 s, so the latest entry ends by 1.5 s.
    return finishEffect(chorus(4, 1.6, 0.6, seedOf(7, 1),
                               [](Rng& rng, double pitch) {
                                   return bleat(220 * pitch, rng.range(0.6, 0.9), rng.uniform() < 0.4,
                                                {vowel::E, vowel::AE, vowel::A}, rng.next());
                               }),
                        CALL);
}

}  // namespace audio::sounds
