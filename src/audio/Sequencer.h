#pragma once

// Music as loops: notes written in a compact text, placed on stereo buses of one loop's
// length (what rings past the end comes in at the start), buses treated as loops, and a
// shared room, so every track meets itself at its seam.

#include <functional>
#include <string_view>
#include <vector>

#include "audio/Signal.h"

namespace audio {

struct Note {
    double beat;   // start, in beats from the loop's start
    double beats;  // written length
    int midi;
    float velocity;
};

// Notes one after another from `startBeat`. Tokens are separated by spaces: a pitch
// such as `c4`, `f#5` or `bb3` (`r` is a rest), `+` joining pitches into a chord, then
// `:` and a length in beats; without a length the previous one holds. `!` after a token
// accents it, `?` plays it softly. A token that cannot be read is skipped.
std::vector<Note> notes(std::string_view text, double startBeat = 0);

class Arrangement {
public:
    Arrangement(double bpm, int beats, std::uint64_t seed);

    std::size_t frames() const { return frames_; }
    double beatSeconds() const { return 60.0 / bpm_; }
    std::ptrdiff_t at(double beat) const;
    Stereo bus() const { return Stereo(frames_); }

    // Where a part is played: onto a bus of its own, to be treated and then submitted,
    // or straight into the track with a share of it sent to the room.
    struct Target {
        Target(Stereo& b) : bus(&b) {}  // implicit: a bus is a target
        static Target direct(float send) { return Target(send); }
        Stereo* bus = nullptr;
        float send = 0;

    private:
        explicit Target(float s) : send(s) {}
    };

    using Instrument = std::function<Signal(const Note& note, double hz, double seconds)>;
    // Plays notes through an instrument, each a little off the grid and in level, as
    // hands play, and placed within `spread` around `pan`.
    void play(Target to, const std::vector<Note>& notes, const Instrument& instrument, float gain, float pan,
              float spread = 0);
    // One sound at each of the beats given.
    void hits(Target to, const Signal& sound, const std::vector<double>& beats, float gain, float pan);
    // One sound on every `step` beats from `first` to the loop's end, every `accentEvery`-th
    // louder (0 for none).
    void every(Target to, const Signal& sound, double first, double step, float gain, float pan, int accentEvery = 0);

    // Mixes a bus into the track and sends `send` of it to the room.
    void submit(const Stereo& bus, float gain, float send);
    // The room, the level and the seam: the finished loop.
    platform::PcmBuffer finish(const Reverb& room, float wet, Level level);

private:
    void place(Target to, const Signal& sound, std::ptrdiff_t at, float gain, float pan);

    double bpm_;
    std::size_t frames_;
    Rng rng_;
    Stereo mix_;
    Signal send_;
};

// Loop-aware treatments of a bus.
// A low-pass whose cutoff swings between `lowHz` and `highHz` `cycles` whole times per
// loop, so the sweep meets itself at the seam.
void sweepLooped(Stereo& bus, double lowHz, double highHz, int cycles, double q);
void highpassLooped(Stereo& bus, double hz);
// Echoes that cross from side to side.
void pingPongLooped(Stereo& bus, double delaySeconds, double feedback, float wet);

}  // namespace audio
