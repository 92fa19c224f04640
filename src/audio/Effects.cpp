// Blocks, the hero and the world: struck wood, stone and ice, splashes, poofs, steps and
// the logo's jingle.

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/Instruments.h"
#include "audio/Sounds.h"
#include "audio/Sources.h"
#include "audio/Voice.h"

namespace audio::sounds {

namespace {

// Picks the variant's entry; a variant out of range takes the first.
template <class T, std::size_t N>
T pick(const std::array<T, N>& values, int variant) {
    // Variants count from 1, so variant 2 of three entries reads index 1, while 0, a negative
    // number or 4 reads index 0. The test runs before the cast, so no negative number turns into a
    // huge index.
    return values[variant >= 1 && variant <= int(N) ? std::size_t(variant - 1) : 0];
}

// Variant 2 of family 3 gives 3002. A new sound needs an unused family number; 1 to 17 are taken
// below. An out-of-range variant is not folded here as in pick: woodHit(9) takes the first pitch
// but its own seed, 1009.
std::uint64_t seedOf(std::uint64_t family, int variant) { return family * 1000 + std::uint64_t(variant); }

// A block's own ring: partials at fixed ratios, each a little off so no two blocks match.
template <std::size_t N>
std::vector<Mode> modesOf(double f0, double decay, Rng& rng, const std::array<double, N>& ratio,
                          const std::array<double, N>& amp, const std::array<double, N>& t60) {
    std::vector<Mode> m;
    // Two draws per partial, frequency before amplitude, in the order the braces fix; the decay
    // time is not randomised. With f0 = 170 the second wood partial lands around 170 * 2.41 =
    // 409.7 Hz, between about 397 and 422.
    for (std::size_t k = 0; k < N; ++k)
        m.push_back({f0 * ratio[k] * rng.range(0.97, 1.03), amp[k] * rng.range(0.8, 1.1), t60[k] * decay});
    return m;
}

std::vector<Mode> woodModes(double f0, double decay, Rng& rng) {
    // The three lists run in parallel, one entry per partial: frequency ratio, amplitude, decay
    // time. All must have the length given as the template argument.
    return modesOf<5>(f0, decay, rng, {1, 2.41, 3.93, 5.6, 8.1}, {1, 0.55, 0.35, 0.2, 0.1},
                      {0.22, 0.14, 0.09, 0.06, 0.04});
}

std::vector<Mode> iceModes(double f0, double decay, Rng& rng) {
    // The ratios are close to wood's; what sets ice apart is that every partial lasts at least
    // twice as long, 0.45 against 0.22 for the first.
    return modesOf<5>(f0, decay, rng, {1, 2.32, 3.87, 5.62, 7.9}, {1, 0.6, 0.4, 0.25, 0.15},
                      {0.45, 0.3, 0.2, 0.12, 0.08});
}

std::vector<Mode> stoneModes(double f0, Rng& rng) {
    // Stone takes no decay factor and hardly rings: its longest partial has 0.05, so the mass
    // added in stoneKnock, with 0.12, outlasts it.
    return modesOf<4>(f0, 1, rng, {1, 2.24, 3.66, 5.5}, {0.5, 0.35, 0.25, 0.15}, {0.05, 0.04, 0.03, 0.02});
}

// What every blow on a block is made of: the tick of contact, the ring of the block and
// the thump of its mass.
struct Strike {
    // The knocks fill this struct by position, and several neighbours share a type, so reordering
    // fields would swap values without a compile error.
    std::vector<Mode> ring;
    double bend;
    double clickHz, clickQ;
    float clickGain;
    Mode mass;
    // Bends the mass apart from the ring. Every knock here gives the mass far more: 0.4 against
    // 0.02 for wood, 0.8 against 0.05 for stone, 0.3 against 0.01 for ice.
    double massBend;
};

Signal strike(const Strike& s, double seconds, std::uint64_t seed) {
    // The ring is the base the mass and click are mixed onto, both from sample 0 so the three
    // parts read as one blow. The seed reaches the click alone; the chance in the ring was settled
    // when its modes were made.
    Signal out = modal(s.ring, seconds, s.bend);
    mixInto(out, modal(std::span(&s.mass, 1), seconds, s.massBend));
    mixInto(out, click(seed, s.clickHz, s.clickQ, 0.006), 0, s.clickGain);
    return out;
}

// decay scales the ring only: 0.5 takes the first partial from 0.22 to 0.11, while the mass keeps
// the time the caller gave it.
Signal woodKnock(double f0, double decay, double clickHz, Mode mass, Rng& rng, double seconds) {
    return strike({woodModes(f0, decay, rng), 0.02, clickHz, 1.2, 0.5f, mass, 0.4}, seconds, rng.next());
}

Signal stoneKnock(double fs, double weight, Rng& rng, double seconds) {
    // fs moves every pitch of the knock together, so 1.12 gives a ring from 694 Hz and a mass at
    // 101 Hz. weight touches only the loudness of the mass.
    Signal s = strike({stoneModes(620 * fs, rng), 0.05, 1400 * fs, 0.8, 0.3f, {90 * fs, weight, 0.12}, 0.8},
                      seconds, rng.next());
    Signal grit = burst(Colour::White, rng.next(), 0.05, 0.0005, 0.04);
    // Filtered at the click's own frequency and Q, so grit and click stay one sound when fs
    // changes.
    bandpass(grit, 1400 * fs, 0.8);
    mixInto(s, grit, 0, 0.4f);
    return s;
}

Signal iceKnock(double f0, double decay, Rng& rng, double seconds) {
    // Click and mass are fixed at 5000 and 260 Hz, so f0 changes the ring alone.
    return strike({iceModes(f0, decay, rng), 0.01, 5000, 0.8, 0.6f, {260, 0.5, 0.05}, 0.3}, seconds, rng.next());
}

// Sharp broadband crack of something giving way.
Signal crack(Rng& rng, double seconds, double hpHz) {
    Signal s = burst(Colour::White, rng.next(), seconds, 0.0005, seconds * 0.7);
    // The cutoff decides how much body the crack keeps: stone calls with 300, wood with 700 and
    // ice, the thinnest, with 1500.
    highpass(s, hpHz);
    return s;
}

// Gain 1 at t = 0, falling by a factor of e every tau: with 0.35 a grain at t = 0.35 keeps 0.37 of
// its level and one at 0.7 keeps 0.14. tau must not be zero.
float settling(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

}  // namespace

// --- Wood ------------------------------------------------------------------------------

platform::PcmBuffer woodHit(int variant) {
    Rng rng(seedOf(1, variant));
    // The template arguments are spelled out because a bare brace list cannot deduce them.
    const double f0 = pick<double, 3>({170, 200, 148}, variant);
    return finishEffect(woodKnock(f0, 1.0, 1800, {85, 0.6, 0.12}, rng, 0.45), BLOW);
}

platform::PcmBuffer woodHitShort(int variant) {
    Rng rng(seedOf(2, variant));
    // The three pitches keep woodHit's spread, each about 1.65 times higher; with half the decay
    // and a lighter mass this gives a smaller block.
    const double f0 = pick<double, 3>({280, 330, 245}, variant);
    return finishEffect(woodKnock(f0, 0.5, 2600, {120, 0.3, 0.06}, rng, 0.2), IMPACT);
}

platform::PcmBuffer woodCrush(int variant) {
    Rng rng(seedOf(3, variant));
    // One second holds the latest piece: at variant 2 it lands at 0.56 s and rings for 0.2, ending
    // at 0.76.
    Signal s = silence(1.0);
    mixInto(s, crack(rng, 0.05, 700), 0, 0.9f);
    mixInto(s, woodKnock(pick<double, 2>({150, 176}, variant), 1.0, 1500, {80, 0.7, 0.15}, rng, 0.5), 0, 0.8f);
    // Splinters: small knocks that thin out as the block falls apart.
    scatter(s, rng, 14, 0.01, 0.16, [](Rng& r, double t) {
        // The factor 0.35 brings the first partial's decay down to 0.077, so the knock has mostly
        // died within its 0.12 s.
        Signal g = modal(woodModes(r.range(260, 900), 0.35, r), 0.12);
        mixInto(g, click(r.next(), r.range(1500, 4000), 1.5, 0.004), 0, 0.4f);
        scale(g, static_cast<float>(r.range(0.2, 0.5)) * settling(t, 0.35));
        return g;
    });
    // Fibres tearing.
    scatter(s, rng, 40, 0.0, 0.12, [](Rng& r, double t) {
        Signal g = click(r.next(), r.range(2000, 5000), 2, r.range(0.002, 0.004));
        // The shorter tau, 0.2 against the splinters' 0.35, lets the tearing die away first.
        scale(g, static_cast<float>(r.range(0.2, 0.6)) * settling(t, 0.2));
        return g;
    });
    // Pieces landing.
    for (double t : {0.31 + 0.04 * variant, 0.5 + 0.03 * variant})
        mixInto(s, woodKnock(rng.range(220, 340), 0.4, 2400, {110, 0.3, 0.05}, rng, 0.2), samplesFor(t), 0.3f);
    return finishEffect(std::move(s), IMPACT);
}

// --- Stone -----------------------------------------------------------------------------

platform::PcmBuffer stoneHit(int variant) {
    Rng rng(seedOf(4, variant));
    return finishEffect(stoneKnock(pick<double, 3>({1.0, 1.12, 0.9}, variant), 1.0, rng, 0.35), IMPACT);
}

platform::PcmBuffer stoneHitAndGrind(int variant) {
    Rng rng(seedOf(5, variant));
    Signal s = silence(1.0);
    mixInto(s, stoneKnock(pick<double, 2>({0.95, 0.82}, variant), 1.2, rng, 0.4));
    // The block scraping on: rough low noise broken into gravel.
    Signal grind = silence(0.95);
    // The declarators run left to right, so brown takes the first draw and white the second;
    // swapping them would change the sound. Each then runs on its own generator and leaves rng
    // alone.
    Noise brown(Colour::Brown, rng.next()), white(Colour::White, rng.next());
    for (float& v : grind) v = brown.next() * 0.6f + white.next() * 0.4f;
    // Graining comes before the filter, here and in the other sounds that use it, so the filter
    // also acts on whatever edges the graining makes.
    grainy(grind, rng, 0.004, 2.0);
    const double from = pick<double, 2>({750, 950}, variant), to = pick<double, 2>({450, 520}, variant);
    // The scrape darkens as the block slows: variant 1 passes 600 Hz at 0.4 s and reaches 450 at
    // 0.8, which the curve then holds.
    sweptBandpass(grind, Curve{{0, from}, {0.8, to}}, 1.6);
    // Silent for the first 0.04 s so the knock is heard alone, full at 0.08, and back to zero at
    // 0.85, before the 0.95 s buffer ends, so the scrape does not stop with a step.
    shape(grind, Curve{{0, 0}, {0.04, 0}, {0.08, 1}, {0.35, 0.8}, {0.85, 0}});
    mixInto(s, grind, 0, 2.5f);
    scatter(s, rng, 22, 0.05, 0.25, [](Rng& r, double t) {
        Signal g = click(r.next(), r.range(2000, 3500), 2.5, 0.003);
        scale(g, static_cast<float>(r.range(0.1, 0.3)) * settling(t, 0.4));
        return g;
    });
    return finishEffect(std::move(s), BLOW);
}

platform::PcmBuffer stoneCrush(int variant) {
    Rng rng(seedOf(6, variant));
    const double fs = pick<double, 3>({1.0, 0.9, 1.1}, variant);
    Signal s = silence(1.4);
    // Two modes an octave apart, moved by the variant: 63 and 126 Hz for variant 2.
    const std::array<Mode, 2> thud{{{70 * fs, 1.0, 0.3}, {140 * fs, 0.4, 0.15}}};
    mixInto(s, modal(thud, 0.5, 1.0));
    mixInto(s, crack(rng, 0.03, 300), 0, 0.9f);
    // Rubble: grains of every size, thinning out.
    scatter(s, rng, 70, 0.02, 0.3, [](Rng& r, double t) {
        Signal g = click(r.next(), r.range(500, 3500), r.range(2, 5), r.range(0.008, 0.025));
        scale(g, static_cast<float>(r.range(0.25, 0.6)) * settling(t, 0.6));
        return g;
    });
    scatter(s, rng, 8, 0.04, 0.25, [fs](Rng& r, double t) {
        // fs is captured so the small stones follow the variant's pitch, always above it: for
        // variant 1 their rings start between 806 and 1364 Hz.
        Signal g = stoneKnock(fs * r.range(1.3, 2.2), 0.3, r, 0.2);
        scale(g, static_cast<float>(r.range(0.2, 0.4)) * settling(t, 0.5));
        return g;
    });
    Signal rumble = burst(Colour::Brown, rng.next(), 0.9, 0.005, 0.6);
    lowpass(rumble, 250);
    mixInto(s, rumble, 0, 0.5f);
    return finishEffect(std::move(s), IMPACT);
}

// --- Ice -------------------------------------------------------------------------------

platform::PcmBuffer iceHit(int variant) {
    Rng rng(seedOf(7, variant));
    const double f0 = pick<double, 4>({1320, 1560, 1180, 1450}, variant);
    // The fourth also answers every knock of an ice block on something, so it is kept short.
    const double decay = variant == 4 ? 0.6 : 1.0;
    // For the fourth variant the first partial's 0.45 becomes 0.27; click and mass are unchanged.
    return finishEffect(iceKnock(f0, decay, rng, 0.55), BLOW);
}

platform::PcmBuffer iceCrush(int variant) {
    Rng rng(seedOf(8, variant));
    Signal s = silence(1.4);
    mixInto(s, crack(rng, 0.04, 1500));
    mixInto(s, click(rng.next(), 3000, 0.7, 0.006));
    // Kept as a named object because the span below only points at it.
    const Mode thunk{pick<double, 2>({220, 250}, variant), 0.6, 0.1};
    mixInto(s, modal(std::span(&thunk, 1), 0.2, 0.5));
    // Shards ringing as they scatter.
    scatter(s, rng, 50, 0.01, 0.25, [](Rng& r, double t) {
        Signal g = ping(r.range(2200, 7000), r.range(0.03, 0.15), 0.18);
        scale(g, static_cast<float>(r.range(0.15, 0.45)) * settling(t, 0.5));
        return g;
    });
    Signal crunch = burst(Colour::White, rng.next(), 0.45, 0.002, 0.25);
    grainy(crunch, rng, 0.003, 3.0);
    highpass(crunch, 2000);
    mixInto(s, crunch, 0, 0.5f);
    // Three larger shards come late. The last can start at 0.7 s and is 0.2 long, so it ends by
    // 0.9, inside the 1.4 s buffer.
    for (int k = 0; k < 3; ++k)
        mixInto(s, modal(iceModes(rng.range(1800, 3200), 0.3, rng), 0.2), samplesFor(rng.range(0.3, 0.7)), 0.25f);
    return finishEffect(std::move(s), IMPACT);
}

// --- Critters vanishing ------------------------------------------------------------------

platform::PcmBuffer poof(int variant) {
    Signal s = burst(Colour::Pink, seedOf(9, variant), 0.5, 0.012, 0.3);
    const std::array<Curve, 3> sweeps{Curve{{0, 500}, {0.05, 1600}, {0.35, 650}},
                                      Curve{{0, 420}, {0.06, 1300}, {0.4, 520}},
                                      Curve{{0, 650}, {0.04, 2000}, {0.3, 900}}};
    // Each sweep rises quickly, falls more slowly and then holds its last value for the rest of
    // the burst. The whump's pitches keep the same order: variant 2 lowest, variant 3 highest.
    sweptBandpass(s, pick(sweeps, variant), 1.2);
    const Mode whump{pick<double, 3>({150, 130, 175}, variant), 0.5, 0.15};
    mixInto(s, modal(std::span(&whump, 1), 0.3, 0.6), 0, 0.5f);
    return finishEffect(std::move(s), SOFT);
}

// --- The hero ------------------------------------------------------------------------------

namespace {

// The hero is small: his voice sits high and his throat is short.
constexpr double HERO_THROAT = 1.2;

VoiceSpec heroVoice(double seconds, Curve pitch, Curve loudness, std::vector<Vowel> vowels, std::uint64_t seed) {
    // Formant scale and breath replace whatever call set. Callers that want growl or vibrato
    // change the returned spec before handing it to voice.
    VoiceSpec v = call(seconds, std::move(pitch), std::move(loudness), std::move(vowels), 0.8, seed);
    v.formantScale = HERO_THROAT;
    v.breath = 0.2;
    return v;
}

// A soft blow on the body: a muffled punch and its puff.
Signal bodyBlow(double hz, double weight, std::uint64_t seed) {
    // Weight makes the low mode both louder and longer: 0.8 and 0.2 at weight 1, 1.6 and 0.3 at
    // weight 2. The upper mode only gets louder.
    const std::array<Mode, 2> body{{{hz, 0.8 * weight, 0.1 + 0.1 * weight}, {hz * 2, 0.3 * weight, 0.06}}};
    Signal s = modal(body, 0.35, 0.7);
    mixInto(s, click(seed, 900, 1, 0.008), 0, 0.5f);
    // seed + 1 gives the puff other noise than the click.
    Signal puff = burst(Colour::Pink, seed + 1, 0.06 + 0.06 * weight, 0.001, 0.05 + 0.05 * weight);
    lowpass(puff, 1200);
    mixInto(s, puff, 0, 0.4f);
    return s;
}

}  // namespace

platform::PcmBuffer heroJump(int variant) {
    struct Hup {
        double from, to, seconds;
        std::vector<Vowel> vowels;
        double whoopFrom, whoopTo;
    };
    // Any variant other than 2 or 3 takes the first set, the same rule as pick.
    const Hup hup = variant == 2   ? Hup{360, 430, 0.14, {vowel::I, vowel::E}, 300, 820}
                    : variant == 3 ? Hup{300, 360, 0.2, {vowel::O, vowel::I}, 240, 640}
                                   : Hup{320, 380, 0.16, {vowel::U, vowel::A}, 260, 720};
    Signal s = silence(0.32);
    // The pitch tops out three quarters through, then holds: 380 Hz at 0.12 s of variant 1's 0.16.
    // The loudness points need seconds * 0.5 to stay above 0.015 to keep their times rising.
    const VoiceSpec v = heroVoice(hup.seconds, Curve{{0, hup.from}, {hup.seconds * 0.75, hup.to}},
                                  Curve{{0, 0}, {0.015, 1}, {hup.seconds * 0.5, 0.8}, {hup.seconds, 0}}, hup.vowels,
                                  seedOf(10, variant));
    mixInto(s, voice(v), 0, 0.8f);
    // The spring in the legs: a quick rising whoop.
    Curve rise{{0, hup.whoopFrom}, {0.06, hup.whoopFrom * 1.6}, {0.18, hup.whoopTo}};
    // For variant 1 the whoop climbs 260, 416, 720 Hz. It starts at 0.01 s and its loudness is
    // zero at 0.2, the tone's full length, so it ends without a step.
    mixInto(s, tone(Wave::Triangle, rise, Curve{{0, 0}, {0.01, 0.35}, {0.15, 0.2}, {0.2, 0}}, 0.2), samplesFor(0.01),
            0.6f);
    Signal scuff = burst(Colour::Pink, seedOf(10, variant) + 7, 0.05, 0.002, 0.04);
    lowpass(scuff, 1500);
    mixInto(s, scuff, 0, 0.3f);
    return finishEffect(std::move(s), IMPACT);
}

platform::PcmBuffer heroJumpLand() {
    Rng rng(seedOf(11, 1));
    const std::array<Mode, 2> thump{{{95, 1.0, 0.12}, {190, 0.3, 0.06}}};
    Signal s = modal(thump, 0.3, 0.6);
    Signal snow = burst(Colour::Pink, rng.next(), 0.2, 0.003, 0.12);
    lowpass(snow, 900);
    mixInto(s, snow, 0, 0.6f);
    Signal crunch = burst(Colour::White, rng.next(), 0.12, 0.002, 0.08);
    grainy(crunch, rng, 0.003, 2.5);
    bandpass(crunch, 2200, 0.9);
    mixInto(s, crunch, 0, 0.5f);
    return finishEffect(std::move(s), IMPACT);
}

platform::PcmBuffer heroHit(int variant) {
    Signal s = bodyBlow(110, 1.0, seedOf(12, variant));
    const VoiceSpec v =
        variant == 2 ? heroVoice(0.35, Curve{{0, 400}, {0.08, 430}, {0.3, 260}},
                                 Curve{{0, 0}, {0.02, 1}, {0.2, 0.7}, {0.34, 0}}, {vowel::A, vowel::O, vowel::U},
                                 seedOf(12, variant))
                     : heroVoice(0.3, Curve{{0, 340}, {0.2, 240}}, Curve{{0, 0}, {0.02, 1}, {0.15, 0.7}, {0.28, 0}},
                                 {vowel::O, vowel::U}, seedOf(12, variant));
    Signal oof = voice(v);
    // The voice sets the final length: resize cuts or zero-pads the blow to fit. The 0.03 s added
    // must exceed the 0.015 s start below, or the voice would run past the end.
    s.resize(oof.size() + static_cast<std::size_t>(samplesFor(0.03)), 0.0f);
    mixInto(s, oof, samplesFor(0.015), 0.9f);
    return finishEffect(std::move(s), IMPACT);
}

platform::PcmBuffer heroHardHit() {
    Signal s = bodyBlow(80, 1.6, seedOf(13, 1));
    VoiceSpec v = heroVoice(0.5, Curve{{0, 450}, {0.1, 480}, {0.45, 230}},
                            Curve{{0, 0}, {0.02, 1}, {0.3, 0.75}, {0.5, 0}}, {vowel::A, vowel::O, vowel::U},
                            seedOf(13, 1));
    v.growl = 0.25;
    const Signal ow = voice(v);
    // The voice enters later here, at 0.03 s, so the added room grows to 0.05.
    s.resize(ow.size() + static_cast<std::size_t>(samplesFor(0.05)), 0.0f);
    mixInto(s, ow, samplesFor(0.03), 0.9f);
    return finishEffect(std::move(s), IMPACT);
}

platform::PcmBuffer heroKnockOut() {
    Signal s = silence(1.5);
    mixInto(s, bodyBlow(70, 2.0, seedOf(14, 1)));
    VoiceSpec v = heroVoice(1.0, Curve{{0, 380}, {0.9, 140}}, Curve{{0, 0}, {0.04, 1}, {0.7, 0.6}, {1.0, 0}},
                            {vowel::O, vowel::U}, seedOf(14, 1));
    v.vibratoHz = 6;
    v.vibratoDepth = 0.04;
    v.growl = 0.05;
    mixInto(s, voice(v), samplesFor(0.05), 0.9f);
    // Falling over: a sliding whistle down.
    Curve fall{{0, 1400}, {0.3, 900}, {0.6, 560}, {0.9, 350}};
    // Starts together with the voice, just after the blow, and reaches zero loudness at 0.95,
    // exactly the tone's length.
    mixInto(s, tone(Wave::Sine, fall, Curve{{0, 0}, {0.05, 0.15}, {0.8, 0.12}, {0.95, 0}}, 0.95), samplesFor(0.05));
    // Seeing stars.
    for (double t : {0.75, 0.92, 1.1}) mixInto(s, glock(2400 + 300 * t, 0.35, 0.6), samplesFor(t), 0.18f);
    return finishEffect(std::move(s), IMPACT);
}

platform::PcmBuffer heroWalk() {
    // Four steps in snow, left and right a little different; the loop starts and ends
    // between steps, so it meets itself in silence.
    constexpr double STEP = 0.3;
    // An even count keeps left and right alternating across the loop point, where the last right
    // step meets the first left one.
    constexpr int STEPS = 4;
    Rng rng(seedOf(15, 1));
    Signal loop = silence(STEP * STEPS);
    for (int k = 0; k < STEPS; ++k) {
        const bool left = k % 2 == 0;
        const double band = (left ? 1900 : 1750) * rng.range(0.95, 1.05);
        const float level = left ? 1.0f : 0.85f;
        for (int part = 0; part < 2; ++part) {  // heel, then toe
            Signal crunch = burst(Colour::White, rng.next(), 0.16, 0.004, 0.12);
            grainy(crunch, rng, 0.003, 2.5);
            bandpass(crunch, band * (part ? 1.15 : 1.0), 0.7);
            // The last toe starts at 0.955 s and its 0.16 s burst ends at 1.115, short of the 1.2
            // s loop, which leaves the silence around the seam.
            const double at = 0.02 + k * STEP + part * 0.035;
            mixLooped(loop, crunch, samplesFor(at), level * (part ? 0.45f : 0.7f));
        }
        const Mode thud{85, 0.3, 0.06};
        mixLooped(loop, modal(std::span(&thud, 1), 0.1, 0.3), samplesFor(0.02 + k * STEP), level);
        Signal soft = burst(Colour::Pink, rng.next(), 0.05, 0.002, 0.04);
        lowpass(soft, 600);
        mixLooped(loop, soft, samplesFor(0.02 + k * STEP), 0.35f * level);
    }
    master(loop, SOFT);
    // Comes after master so the ends reach zero at the final level. At 3 ms it is over well before
    // the first heel at 0.02 s.
    fade(loop, 0.003, 0.003);
    return toPcm(loop);
}

// --- The world ---------------------------------------------------------------------------

platform::PcmBuffer waterSplash() {
    Rng rng(seedOf(16, 1));
    Signal s = silence(1.2);
    Signal slap = burst(Colour::White, rng.next(), 0.04, 0.0005, 0.05);
    lowpass(slap, 3000);
    mixInto(s, slap, 0, 0.8f);
    // The plunge: the cavity's note falling as it closes.
    mixInto(s, tone(Wave::Sine, Curve{{0, 900}, {0.06, 280}}, Curve{{0, 0}, {0.003, 0.8}, {0.08, 0}}, 0.09));
    Signal spray = burst(Colour::White, rng.next(), 0.6, 0.01, 0.45);
    grainy(spray, rng, 0.005, 2.0);
    // Together with the low-pass below this leaves a band from 1500 to 7000 Hz, clear of the body
    // under 500.
    highpass(spray, 1500);
    lowpass(spray, 7000);
    mixInto(s, spray, 0, 0.6f);
    Signal body = burst(Colour::Brown, rng.next(), 0.4, 0.003, 0.3);
    lowpass(body, 500);
    mixInto(s, body, 0, 0.7f);
    // Bubbles coming up.
    scatter(s, rng, 18, 0.08, 0.25, [](Rng& r, double t) {
        const double f = r.range(500, 1600), d = r.range(0.015, 0.04);
        // Each bubble rises to 1.6 times its pitch over its life, 1000 to 1600 Hz for example. d
        // is at least 0.015, so the 0.002 attack point always comes before the end point.
        Signal b = tone(Wave::Sine, Curve{{0, f}, {d, f * 1.6}}, Curve{{0, 0}, {0.002, 1}, {d, 0}}, d);
        scale(b, static_cast<float>(r.range(0.1, 0.3)) * settling(t, 0.6));
        return b;
    });
    return finishEffect(std::move(s), IMPACT);
}

platform::PcmBuffer logoTwinkle() {
    Rng rng(seedOf(17, 1));
    Signal s = silence(3.0);
    // A run up the pentatonic scale, then the chord it arrives at.
    const std::array<int, 6> run{84, 86, 88, 91, 93, 96};
    // Notes start 0.075 s apart, the last at 0.415, so the chord at 0.55 follows after a slightly
    // longer gap. The chord reuses four notes of the run.
    for (std::size_t k = 0; k < run.size(); ++k)
        mixInto(s, glock(midiToHz(run[k]), 0.9, 0.7), samplesFor(0.04 + 0.075 * double(k)), 0.5f);
    for (int m : {84, 88, 91, 96}) mixInto(s, glock(midiToHz(m), 1.8, 0.4), samplesFor(0.55), 0.35f);
    // Glitter around it.
    scatter(s, rng, 24, 0.1, 0.45, [](Rng& r, double) {
        Signal g = ping(r.range(4000, 9000), r.range(0.05, 0.2), 0.25);
        // No settling here, unlike the crushes: late glitter is as loud as early glitter.
        scale(g, static_cast<float>(r.range(0.05, 0.15)));
        return g;
    });
    Reverb room(0.7, 0.3);
    Signal l(s.size()), r(s.size());
    // The whole sound goes through in one call, into separate buffers, so s is still dry when the
    // wet sound is added. The room writes only s.size() samples, so its tail ends with the 3 s
    // buffer.
    room.process(s.data(), l.data(), r.data(), s.size());
    // Folds the stereo room to mono: where both sides hold x, the sample gains 0.5x.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.25f * (l[i] + r[i]);
    return finishEffect(std::move(s), CALL);
}

}  // namespace audio::sounds
