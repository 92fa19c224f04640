// The five music loops. Each is a few bars long and ends where it began: the last chord
// leads back into the first, and everything ringing at the end is heard again at the start.

#include <array>
#include <cmath>

#include "audio/Instruments.h"
#include "audio/Sequencer.h"
#include "audio/Sounds.h"
#include "audio/Sources.h"

namespace audio::sounds {

namespace {

using Instrument = Arrangement::Instrument;

// Derives a repeatable seed from pitch and position: midi 60 at beat 1.5 gives 475140 + 720 =
// 475860. Notes of one chord differ by multiples of 7919, so their noise and starting phases
// differ, while rendering the track again gives the same sound.
std::uint64_t noteSeed(const Note& n) { return std::uint64_t(n.midi) * 7919 + std::uint64_t(n.beat * 480); }

// The envelope is captured by value, so the returned instrument stays valid after this call. The
// written length becomes the gate, and the release sounds beyond it.
Instrument padWith(Adsr env) {
    return [env](const Note& n, double hz, double seconds) { return pad(hz, seconds, env, noteSeed(n)); };
}

// The written length is ignored: a struck bar rings for t60 seconds however short the note, so
// fast passages overlap.
Instrument glockWith(double t60, double hardness) {
    return [=](const Note&, double hz, double) { return glock(hz, t60, hardness); };
}

Instrument marimbaWith(double t60) {
    return [=](const Note&, double hz, double) { return marimba(hz, t60); };
}

// As with the struck bars, t60 and not the written length decides how long the string rings. Only
// the pick noise depends on the note's position.
Instrument pluckWith(double t60, double brightness) {
    return [=](const Note& n, double hz, double) { return pluck(hz, t60, brightness, noteSeed(n)); };
}

// `legato` is the share of the written length that the note is held.
Instrument bassWith(BassTone tone, double legato) {
    // A one-beat note at 120 bpm lasts 0.5 s; with legato 0.6 the gate closes after 0.3 s and the
    // release fills part of the gap before the next note.
    return [=](const Note&, double hz, double seconds) { return bass(hz, seconds * legato, tone); };
}

Instrument leadWith(LeadTone tone, double legato) {
    return [=](const Note& n, double hz, double seconds) { return lead(hz, seconds * legato, tone, noteSeed(n)); };
}

// Broken chords: one chord a bar, its tones picked in `order` on a grid of `step` beats.
std::vector<Note> arpeggio(const std::vector<std::vector<int>>& chords, const std::vector<int>& order, double step,
                           double beatsPerChord, float velocity) {
    std::vector<Note> out;
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::vector<int>& tones = chords[c];
        // Rounded, not truncated, so that a quotient falling just under a whole number does not
        // lose the last step. Four beats in steps of 0.25 give 16 notes.
        const int steps = static_cast<int>(std::lround(beatsPerChord / step));
        for (int k = 0; k < steps; ++k) {
            // `order` repeats when a chord has more steps than entries, and must not be empty. An
            // index past the chord's last tone continues an octave higher: with {62, 69, 73, 78},
            // index 5 is 69 + 12 = 81 and index 8 is 62 + 24 = 86.
            const int i = order[static_cast<std::size_t>(k) % order.size()];
            const int octave = i / int(tones.size());
            const int m = tones[static_cast<std::size_t>(i % int(tones.size()))] + 12 * octave;
            out.push_back({double(c) * beatsPerChord + k * step, step, m, velocity});
        }
    }
    return out;
}

// Twinkles scattered on a grid: snow in the air, or glitter.
std::vector<Note> sparkles(Rng& rng, int count, int beats, double grid, const std::vector<int>& scale) {
    std::vector<Note> out;
    // Slots run from 0 to slots - 1, so no twinkle starts at or after the loop's end: 24 beats on
    // a grid of 0.5 give 48 slots, the last at beat 23.5. Two may land in the same slot.
    const int slots = static_cast<int>(beats / grid);
    for (int k = 0; k < count; ++k)
        out.push_back({rng.below(slots) * grid, grid, scale[static_cast<std::size_t>(rng.below(int(scale.size())))],
                       static_cast<float>(rng.range(0.4, 1.0))});
    return out;
}

}  // namespace

// Calm and wintry: a slow waltz of soft chords, a music box and falling snow.
platform::PcmBuffer menuMusic() {
    // Eight bars of three beats at 90 bpm make a 16 s loop. Each part's lengths should add up to
    // 24 beats, as these do, or the seam will have a gap or an overlap.
    Arrangement a(90, 24, 101);
    Stereo pads = a.bus(), box = a.bus();
    const auto low = Arrangement::Target::direct(0.1f), snow = Arrangement::Target::direct(0.8f),
               bells = Arrangement::Target::direct(0.5f);
    a.play(pads,
           notes("d3+a3+c4+e4+f4:6 bb2+f3+a3+d4:6 g2+d3+f3+a3+bb3:6 a2+e3+g3+d4:3 a2+e3+g3+c#4:3"),
           padWith({1.2, 1.0, 0.8, 1.6}), 0.2f, 0, 0.6f);
    // Sweep the bus after its notes are in and before submit(), which adds the bus to the mix as
    // it stands. The cutoff rises from 700 to 1700 Hz and returns once per loop.
    sweepLooped(pads, 700, 1700, 1, 0.8);
    a.play(low, notes("d2:3 d2 bb1 bb1 g1 g1 a1 a1"), bassWith(BassTone::Round, 0.9), 0.22f, 0);
    a.play(box,
           notes("a5:1 f5 e5 d5:2 e5:1 f5:1 d5 c5 d5:3 bb4:1 d5 f5 g5:1.5 f5:.5 e5:1 e5:1 d5 e5 c#5:2 e5:1"),
           glockWith(1.6, 0.5), 0.5f, 0.1f);
    // Three quarters of a beat is 0.5 s at 90 bpm, so echoes fall between the beats of the tune.
    pingPongLooped(box, a.beatSeconds() * 0.75, 0.35, 0.3f);
    // A generator separate from the arrangement's own, so changing the number of flakes does not
    // alter their seed or the draws made while choosing other flakes' places beforehand.
    Rng rng(102);
    a.play(snow, sparkles(rng, 14, 24, 0.5, {86, 89, 93, 96, 98}), glockWith(1.0, 0.2), 0.12f, 0, 0.8f);
    // The bells mark the start of each half: beats 0 and 12, 8 s apart.
    a.hits(bells, sleighBells(103), {0, 12}, 0.07f, 0.3f);
    a.submit(pads, 1, 0.5f);
    a.submit(box, 1, 0.5f);
    return a.finish(Reverb(0.85, 0.45), 1.0f, MUSIC);
}

// Light and walking: a picked guitar, a bouncing bass, a flute and a clip-clop.
platform::PcmBuffer travelsMusic() {
    Arrangement a(120, 32, 201);
    const auto guitar = Arrangement::Target::direct(0.3f), low = Arrangement::Target::direct(0.05f),
               flute = Arrangement::Target::direct(0.4f), drums = Arrangement::Target::direct(0.15f);
    a.play(guitar,
           arpeggio({{55, 59, 62, 67}, {52, 55, 59, 64}, {48, 55, 60, 64}, {50, 57, 62, 66},
                     {55, 59, 62, 67}, {52, 55, 59, 64}, {45, 52, 55, 60}, {50, 57, 60, 66}},
                    {0, 1, 2, 3, 2, 1, 3, 2}, 0.5, 4, 0.8f),
           pluckWith(0.9, 0.5), 0.7f, 0.3f, 0.1f);
    // One note a beat, the `:1` on the first carrying over to the rest; 32 notes fill the 32
    // beats.
    a.play(low,
           notes("g2:1 d3 g2 d3 e2 b2 e2 g2 c3 g2 c3 e3 d3 a2 d3 f#3 g2 d3 g2 b2 e2 b2 e2 g2 a2 e3 a2 c3 d3 a2 d3 c3"),
           bassWith(BassTone::Pluck, 0.6), 0.35f, -0.05f);
    a.play(flute,
           notes("d5:1 g5:1 a5:.5 b5:1.5 a5:1 g5:1 e5:2 e5:1 g5:1 c6:1 b5:1 a5:3 r:1 "
                 "b5:1 a5:.5 g5:.5 b5:1 d6:1 b5:2 g5:1 e5:1 a5:1 c6:1 b5:1 a5:1 f#5:2 a5:1 r:1"),
           leadWith(LeadTone::Flute, 0.9), 0.28f, -0.15f);
    a.every(drums, kick(55), 0, 2, 0.35f, 0);
    // Two shakers with different seeds alternate, the louder between the beats and the softer on
    // them, so the pulse leans on the offbeat.
    a.every(drums, shaker(202), 0.5, 1, 0.22f, 0.25f);
    a.every(drums, shaker(203), 0, 1, 0.12f, 0.25f);
    // Woodblock on the odd beats answers the kick on the even ones, which makes the clip-clop.
    a.every(drums, woodblock(900), 1, 2, 0.2f, -0.4f);
    return a.finish(Reverb(0.6, 0.5), 0.8f, MUSIC);
}

// Playful: oom-pah tuba, a bouncing marimba tune, woodblocks and a spring.
platform::PcmBuffer animalMusic() {
    Arrangement a(132, 32, 301);
    const auto tuba = Arrangement::Target::direct(0.05f), pah = Arrangement::Target::direct(0.2f),
               tune = Arrangement::Target::direct(0.3f), drums = Arrangement::Target::direct(0.1f);
    // The tuba sounds on even beats and rests on odd ones, and the chords below do the reverse.
    // Dropping a single `r` from either part would shift everything after it and break the
    // oom-pah.
    a.play(tuba,
           notes("f2:1 r c3 r f2 r c3 r c2 r g2 r c2 r g2 r f2 r c3 r bb1 r f2 r f2 r c3 r c2 r g2 r"),
           bassWith(BassTone::Tuba, 0.7), 0.18f, 0);
    a.play(pah,
           notes("r:1 a3+c4+f4 r a3+c4+f4 r a3+c4+f4 r a3+c4+f4 r g3+bb3+e4 r g3+bb3+e4 r g3+bb3+e4 r g3+bb3+e4 "
                 "r a3+c4+f4 r a3+c4+f4 r bb3+d4+f4 r bb3+d4+f4 r a3+c4+f4 r a3+c4+f4 r g3+bb3+e4 r g3+bb3+e4"),
           marimbaWith(0.4), 0.25f, 0.2f, 0.2f);
    const std::vector<Note> melody =
        notes("c5:.5 f5 a5 c6 a5:1 f5:1 g5:.5 a5 g5 f5 e5:1 c5:1 bb4:.5 c5 e5 g5 bb5:1 g5:1 a5:.5 g5 f5 e5 g5:2 "
              "c5:.5 f5 a5 c6 d6:1 c6:1 bb5:.5 c6 d6 bb5 f5:1 d5:1 c5:.5 d5 f5 a5 g5:.5 f#5:.25 g5:.25 e5:1 "
              "f5:1 a5:.5 f5:.5 c5:.5 e5:.5 g5:1");
    a.play(tune, melody, marimbaWith(0.6), 0.5f, -0.1f);
    // A pizzicato shadow an octave down gives the tune body.
    std::vector<Note> shadow = melody;
    // Only the pitch changes, so the shadow keeps the melody's beats and lengths. It is played by
    // its own play() call and so draws its own small timing and level variations, which keeps the
    // two from fusing completely.
    for (Note& n : shadow) n.midi -= 12;
    a.play(tune, shadow, pluckWith(0.3, 0.3), 0.45f, 0.15f);
    a.every(drums, kick(60), 0, 2, 0.22f, 0);
    a.every(drums, clap(302), 1, 2, 0.5f, 0.1f);
    a.every(drums, woodblock(1250), 0.5, 1, 0.13f, 0.5f);
    // The pitch wobbles from 300 Hz up to 620, back to 540, up to 800 and down to 700 within 0.3
    // s. The level curve starts and ends at zero, so the spring needs no fade.
    const Signal spring = tone(Wave::Sine, Curve{{0, 300}, {0.05, 620}, {0.1, 540}, {0.15, 800}, {0.3, 700}},
                               Curve{{0, 0}, {0.01, 1}, {0.3, 0}}, 0.3);
    // The spring falls on the last beat of each 16-beat half, as a comic full stop.
    a.hits(drums, spring, {15, 31}, 0.12f, -0.3f);
    return a.finish(Reverb(0.45, 0.5), 0.7f, MUSIC);
}

// Tense and driving: a pounding eighth-note bass, drums and toms, string stabs and brass.
platform::PcmBuffer battleMusic() {
    Arrangement a(144, 32, 401);
    Stereo stabs = a.bus(), drone = a.bus();
    const auto low = Arrangement::Target::direct(0.05f), drums = Arrangement::Target::direct(0.15f),
               brass = Arrangement::Target::direct(0.3f);
    const std::array<int, 8> roots{40, 40, 36, 38, 40, 40, 36, 35};
    const std::array<int, 8> drive{0, 0, 12, 0, 0, 7, 12, 0};
    std::vector<Note> bassline;
    // Eight half-beat notes a bar, each the bar's root plus an offset from `drive`, with the first
    // and fifth accented. In the third bar the root is 36, so the sixth note is 36 + 7 = 43 at
    // beat 10.5.
    for (std::size_t bar = 0; bar < roots.size(); ++bar)
        for (std::size_t k = 0; k < drive.size(); ++k)
            bassline.push_back({double(bar) * 4 + double(k) * 0.5, 0.5, roots[bar] + drive[k], k % 4 == 0 ? 1.0f : 0.75f});
    a.play(low, bassline, bassWith(BassTone::Pluck, 0.8), 0.3f, 0);
    a.every(drums, kick(50), 0, 1, 0.36f, 0);
    a.every(drums, snare(402), 1, 2, 0.5f, 0.05f);
    // With an accent on every second hit, the hats on the beat play at 0.14 and those between at
    // 0.6 of that, 0.084.
    a.every(drums, hat(403, 0.05), 0, 0.5, 0.14f, 0.3f, 2);
    std::vector<double> taiko;
    // Three hits a bar at uneven distances push against the steady kick: the second bar has them
    // at beats 4, 4.75 and 6.5.
    for (int bar = 0; bar < 8; ++bar)
        for (double b : {0.0, 0.75, 2.5}) taiko.push_back(bar * 4 + b);
    a.hits(drums, tom(90, 404), taiko, 0.25f, -0.2f);
    const std::array<double, 4> fill{160, 140, 120, 100};
    // Bars count from 0, so the fills close the fourth and eighth bars, at beats 14 to 15.5 and 30
    // to 31.5. The toms fall from 160 to 100 Hz while moving from pan -0.4 to 0.35.
    for (double bar : {3.0, 7.0})
        for (std::size_t k = 0; k < fill.size(); ++k)
            a.hits(drums, tom(fill[k], 405 + k), {bar * 4 + 2 + 0.5 * double(k)}, 0.3f, -0.4f + 0.25f * float(k));
    a.play(stabs,
           notes("e3+g3+b3:1.5 e3+g3+b3:2.5 e3+g3+b3:1.5 e3+g3+b3:2.5 c3+e3+g3:1.5 c3+e3+g3:2.5 d3+f#3+a3:4 "
                 "e3+g3+b3:1.5 e3+g3+b3:2.5 e3+g3+b3:1.5 e3+g3+b3:2.5 c3+e3+g3:1.5 c3+e3+g3:2.5 b2+d#3+f#3:4"),
           [](const Note& n, double hz, double seconds) {
               // Short bowed stabs, except the held chords at the ends of phrases.
               const double gate = n.beats >= 4 ? seconds * 0.9 : 0.2;
               // The choice rests on the written beats, not on seconds, so a tempo change keeps
               // the same notes held. At 144 bpm a four-beat chord gets a gate of about 1.5 s.
               return pad(hz, gate, {0.005, 0.15, 0.5, 0.12}, noteSeed(n));
           },
           0.2f, 0, 0.5f);
    // Two cycles over 32 beats put the brightest points at beats 8 and 24 and the darkest at 0 and
    // 16.
    sweepLooped(stabs, 1500, 3000, 2, 0.7);
    // Each hold's one-second release overlaps the next one's attack, and the second hold's release
    // wraps round to the loop's start, so the drone does not stop at the seam.
    a.play(drone, notes("e2+b2:16 e2+b2:16"), padWith({1.0, 1.0, 0.8, 1.0}), 0.14f, 0, 0.5f);
    sweepLooped(drone, 400, 1200, 2, 0.9);
    a.play(brass,
           notes("e5:1.5 b4:.5 e5:1 f#5:1 g5:1.5 f#5:.5 e5:1 d5:1 e5:1.5 c5:.5 e5:1 g5:1 f#5:3 d5:1 "
                 "b5:1.5 a5:.5 g5:1 f#5:1 g5:1 a5:1 b5:2 c6:1.5 b5:.5 a5:1 g5:1 f#5:2 d#5:2"),
           leadWith(LeadTone::Brass, 0.9), 0.3f, 0.1f);
    a.submit(stabs, 1, 0.25f);
    a.submit(drone, 1, 0.3f);
    return a.finish(Reverb(0.5, 0.5), 0.6f, MUSIC);
}

// Shimmering: floating lydian chords, celesta arpeggios crossing the room, slow bells.
platform::PcmBuffer magicalMusic() {
    Arrangement a(108, 32, 501);
    Stereo pads = a.bus(), arps = a.bus();
    const auto bells = Arrangement::Target::direct(0.6f), low = Arrangement::Target::direct(0.1f),
               glitter = Arrangement::Target::direct(0.8f);
    a.play(pads,
           notes("d3+a3+c#4+f#4:4 d3+b3+e4+g#4 d3+a3+c#4+f#4 d3+b3+e4+g#4 b2+f#3+a3+c#4+d4 g2+d3+f#3+b3+c#4 "
                 "e3+g3+b3+d4+f#4 a2+e3+b3+c#4+e4"),
           padWith({1.5, 1.0, 0.8, 2.0}), 0.17f, 0, 0.45f);
    sweepLooped(pads, 600, 2200, 2, 1.0);
    // Sixteen notes a bar. The order starts at index 4, so with four-note chords most of the
    // figure lies an octave above the written tones, dips to index 3 and peaks two octaves up at
    // index 8.
    a.play(arps,
           arpeggio({{62, 69, 73, 78}, {62, 71, 76, 80}, {62, 69, 73, 78}, {62, 71, 76, 80},
                     {59, 66, 69, 73}, {55, 62, 66, 73}, {64, 67, 71, 74}, {57, 64, 71, 73}},
                    {4, 5, 6, 7, 6, 5, 4, 3, 4, 5, 6, 7, 8, 7, 6, 5}, 0.25, 4, 0.7f),
           glockWith(0.7, 0.3), 0.14f, 0, 0.3f);
    // The delay of 0.75 beat is three steps of the arpeggio's 0.25 grid, so echoes land on later
    // notes and thicken the pattern without blurring it.
    pingPongLooped(arps, a.beatSeconds() * 0.75, 0.45, 0.4f);
    a.play(bells, notes("f#5:2 a5:2 g#5:3 e5:1 f#5:2 c#6:2 b5:4 d6:2 c#6:1 b5:1 c#6:3 b5:1 b5:2 f#5:2 e5:4"),
           glockWith(2.5, 0.6), 0.5f, -0.1f);
    a.play(low, notes("d2:4 d2 d2 d2 b1 g1 e2 a1"), bassWith(BassTone::Round, 0.95), 0.16f, 0);
    Rng rng(502);
    // 32 beats on a grid of 0.25 give 128 slots for 20 twinkles. The wide spread scatters them
    // over nearly the whole stereo field.
    a.play(glitter, sparkles(rng, 20, 32, 0.25, {98, 100, 102, 105, 107, 110}), glockWith(0.5, 0.1), 0.1f, 0,
           0.9f);
    a.submit(pads, 1, 0.5f);
    a.submit(arps, 1, 0.5f);
    return a.finish(Reverb(0.9, 0.3), 1.0f, MUSIC);
}

}  // namespace audio::sounds
