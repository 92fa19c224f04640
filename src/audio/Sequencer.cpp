/*
 * Turns note text into timed notes and mixes rendered sounds into a loop of fixed length. Sounds
 * go either straight into the mix, with a share to the reverb send, or into a bus that is heard
 * only once submit() adds it to both. Filters, echoes and the reverb run over the loop's end
 * before its start, so their state carries across the seam. A track therefore plays its parts,
 * treats its buses, submits them and calls finish() last. The arrangement's generator is shared by
 * its play() calls, so adding or reordering parts changes the variations of later notes.
 */
#include "audio/Sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace audio {

namespace {

// Reads a letter, an optional # or b and an octave digit into a MIDI number: "c#4" is 0 + 1 + 60 =
// 61 and "bb3" is 11 - 1 + 48 = 58. Anything left over after the octave makes the name unreadable.
std::optional<int> pitchOf(std::string_view p) {
    static constexpr int STEPS[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (p.empty() || p[0] < 'a' || p[0] > 'g') return std::nullopt;
    int midi = STEPS[p[0] - 'a'];
    p.remove_prefix(1);
    // An accidental counts only if something follows it, since the octave is required.
    if (p.size() > 1 && (p[0] == '#' || p[0] == 'b')) {
        midi += p[0] == '#' ? 1 : -1;
        p.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, err] = std::from_chars(p.data(), p.data() + p.size(), octave);
    if (err != std::errc() || end != p.data() + p.size() || octave < 0 || octave > 9) return std::nullopt;
    return midi + 12 * (octave + 1);
}

// Empty parts are dropped, so repeated separators do no harm and callers may use back() on a part.
// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t cut = text.find(by);
        if (cut != 0) parts.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return parts;
}

}  // namespace

// A length stays in force until another is given, while loudness returns to 0.8 with each token.
// "c4:2 e4 r g4:.5" puts c4 at beat 0, e4 at 2, a rest at 4 and g4 at 6.
std::vector<Note> notes(std::string_view text, double startBeat) {
    std::vector<Note> out;
    double beat = startBeat;
    double length = 1;
    for (std::string_view token : split(text, ' ')) {
        float velocity = 0.8f;
        if (token.back() == '!' || token.back() == '?') {
            velocity = token.back() == '!' ? 1.0f : 0.55f;
            token.remove_suffix(1);
        }
        const std::size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view len = token.substr(colon + 1);
            double value = 0;
            const auto [end, err] = std::from_chars(len.data(), len.data() + len.size(), value);
            // Written as !(value > 0) so that NaN is refused along with zero and negatives. A
            // refused token is skipped and takes up no time.
            if (err != std::errc() || end != len.data() + len.size() || !(value > 0)) continue;
            length = value;
            token = token.substr(0, colon);
        }
        if (token != "r") {
            std::vector<int> chord;
            for (std::string_view p : split(token, '+'))
                if (const auto m = pitchOf(p)) chord.push_back(*m);
            // A chord keeps the names that can be read. If none can, the token adds no time,
            // though a length it gave still applies to what follows.
            if (chord.empty()) continue;
            for (int m : chord) out.push_back({beat, length, m, velocity});
        }
        beat += length;
    }
    return out;
}

// Members are initialised in the order the class declares them, so `frames_` must be declared
// before `mix_` and `send_`, which take their size from it.
Arrangement::Arrangement(double bpm, int beats, std::uint64_t seed)
    : bpm_(bpm),
      frames_(static_cast<std::size_t>(samplesFor(beats * 60.0 / bpm))),
      rng_(seed),
      mix_(frames_),
      send_(frames_, 0.0f) {}

std::ptrdiff_t Arrangement::at(double beat) const { return samplesFor(beat * beatSeconds()); }

void Arrangement::place(Target to, const Signal& sound, std::ptrdiff_t at, float gain, float pan) {
    if (to.bus) {
        mixLooped(*to.bus, sound, at, gain, pan);
        return;
    }
    mixLooped(mix_, sound, at, gain, pan);
    // The send is mono and ignores pan, so the room hears a sound equally wherever it is placed.
    if (to.send > 0) mixLooped(send_, sound, at, gain * to.send * 0.7071f);
}

void Arrangement::play(Target to, const std::vector<Note>& list, const Instrument& instrument, float gain, float pan,
                       float spread) {
    for (const Note& n : list) {
        // Three draws per note, in fixed order: a delay of up to 6 ms, never an advance, a level
        // between 0.93 and 1, and a pan offset within `spread`.
        const std::ptrdiff_t nudge = samplesFor(rng_.range(0, 0.006));
        const float human = static_cast<float>(rng_.range(0.93, 1.0));
        const float place = pan + spread * rng_.bipolar();
        const Signal s = instrument(n, midiToHz(n.midi), n.beats * beatSeconds());
        this->place(to, s, at(n.beat) + nudge, gain * n.velocity * human, place);
    }
}

void Arrangement::hits(Target to, const Signal& sound, const std::vector<double>& beats, float gain, float pan) {
    for (double b : beats) place(to, sound, at(b), gain, pan);
}

// Repeats one rendered sound without random variation. Accents count from the first hit, and 0 for
// `accentEvery` leaves all hits at full gain. `step` must be positive or the loop would not end.
void Arrangement::every(Target to, const Signal& sound, double first, double step, float gain, float pan,
                        int accentEvery) {
    const double total = double(frames_) / SAMPLE_RATE / beatSeconds();
    int k = 0;
    for (double b = first; b < total - 1e-9; b += step, ++k) {
        const bool unaccented = accentEvery > 0 && k % accentEvery != 0;
        place(to, sound, at(b), unaccented ? gain * 0.6f : gain, pan);
    }
}

void Arrangement::submit(const Stereo& bus, float gain, float send) {
    mixInto(mix_, bus, gain);
    // The bus is folded to mono for the room. `gain` scales both paths, so `send` stays a share of
    // what is heard. Submitting a bus twice would add it twice.
    for (std::size_t i = 0; i < frames_; ++i) send_[i] += 0.5f * gain * send * (bus.left[i] + bus.right[i]);
}

platform::PcmBuffer Arrangement::finish(const Reverb& room, float wet, Level level) {
    // A copy, because processing changes the reverb's state and the caller's room is const.
    Reverb r = room;
    // The room runs over the loop's end first: its tail has died away within the warm-up,
    // so the loop's start hears the end as it will when the loop comes round. Whole
    // pairs of samples, as the room takes them.
    const std::size_t warmup = std::min(frames_, static_cast<std::size_t>(samplesFor(r.tailSeconds()))) & ~std::size_t(1);
    constexpr std::size_t CHUNK = 4096;
    Signal l(CHUNK), rr(CHUNK);
    // The warm-up output is thrown away; only the state left in `r` matters, and the next loop
    // carries on from it.
    for (std::size_t from = frames_ - warmup; from < frames_; from += CHUNK)
        r.process(send_.data() + from, l.data(), rr.data(), std::min(CHUNK, frames_ - from));
    for (std::size_t from = 0; from < frames_; from += CHUNK) {
        const std::size_t n = std::min(CHUNK, frames_ - from);
        r.process(send_.data() + from, l.data(), rr.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            mix_.left[from + i] += wet * l[i];
            mix_.right[from + i] += wet * rr[i];
        }
    }
    // The order matters: the high-pass and mastering must see the reverb, and the fade comes after
    // them so that nothing later lifts the ends from silence. This works on `mix_` itself, so
    // finish() is meant to be called once.
    highpassLooped(mix_, 30);
    master(mix_, level);
    // The game restarts a track when it hears that it ended, a frame or so later; meeting
    // that gap at silence keeps it from clicking, and costs a dip of a few milliseconds.
    fade(mix_, 0.003, 0.003);
    return toPcm(mix_);
}

void sweepLooped(Stereo& bus, double lowHz, double highHz, int cycles, double q) {
    const std::size_t n = bus.size();
    for (Signal* c : {&bus.left, &bus.right}) {
        Svf f(lowHz, q);
        overLoop(n, static_cast<std::size_t>(samplesFor(0.1)), [&](std::size_t i, bool warming) {
            if (i % CONTROL_STEP == 0) {
                // Runs from 0 to 1 and back in each cycle, and `cycles` is whole, so the cutoff
                // meets itself at the seam. The sweep is even in pitch: halfway between 700 and
                // 1700 Hz it stands near 1091 Hz.
                const double phase = 0.5 - 0.5 * std::cos(TWO_PI * cycles * double(i) / double(n));
                f.set(lowHz * std::pow(highHz / lowHz, phase), q);
            }
            const float y = f.process((*c)[i]).low;
            // Warm-up samples are left as they were, since the main pass filters them again.
            if (!warming) (*c)[i] = y;
        });
    }
}

void highpassLooped(Stereo& bus, double hz) {
    for (Signal* c : {&bus.left, &bus.right}) {
        Biquad f = Biquad::highpass(hz);
        filterLooped(*c, static_cast<std::size_t>(samplesFor(0.3)), [&](float x) { return f.process(x); });
    }
}

void pingPongLooped(Stereo& bus, double delaySeconds, double feedback, float wet) {
    const std::size_t d = static_cast<std::size_t>(std::max(1, samplesFor(delaySeconds)));
    const float fb = static_cast<float>(std::clamp(feedback, 0.0, 0.9));
    std::vector<float> left(d, 0.0f), right(d, 0.0f);
    OnePole toneL(4000), toneR(4000);
    std::size_t p = 0;
    // The number of echoes until the level falls to 0.001: about 6.6 at a feedback of 0.35. The
    // floor of 0.01 keeps the logarithm finite when feedback is 0, and the warm-up is capped at 6
    // s.
    const double repeats = std::log(0.001) / std::log(std::max(0.01, double(fb)));
    const std::size_t warmup = std::min<std::size_t>(static_cast<std::size_t>(repeats * 2 * double(d)), samplesFor(6));
    overLoop(bus.size(), warmup, [&](std::size_t i, bool warming) {
        const float outL = left[p], outR = right[p];
        // Only the left line takes the input, and each line feeds the other, so echoes alternate.
        // With feedback 0.35 the first comes left at full level, the next right at 0.35 and the
        // third left at about 0.12, each hop also losing treble.
        left[p] = 0.5f * (bus.left[i] + bus.right[i]) + fb * toneL.lowpass(outR);
        right[p] = fb * toneR.lowpass(outL);
        if (++p == d) p = 0;
        if (warming) return;
        bus.left[i] += wet * outL;
        bus.right[i] += wet * outR;
    });
}

}  // namespace audio
