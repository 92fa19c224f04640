#pragma once

// The little band the music tracks are played by. Every instrument returns one note,
// its release included, starting and ending at silence.

#include "audio/Signal.h"

namespace audio {

// A plucked string (Karplus-Strong): `t60` is how long the note rings, `brightness` 0..1
// how hard it is picked.
Signal pluck(double hz, double t60, double brightness, std::uint64_t seed);

// A struck metal bar (glockenspiel, music box, celesta by hardness 0..1): the bar's own
// inharmonic partials, the upper ones dying first.
Signal glock(double hz, double t60, double hardness);

// A wooden bar over a resonator: a warm fundamental with its fourth-harmonic partner.
Signal marimba(double hz, double t60);

// A string-ensemble pad: detuned saws under a slow envelope. Raw and bright; its bus
// darkens it, so a whole chord is filtered once.
Signal pad(double hz, double gate, const Adsr& envelope, std::uint64_t seed);

enum class BassTone {
    Round,  // a soft sine-and-triangle bass
    Pluck,  // a picked, filtered saw
    Tuba,   // a puffed brass bass for oom-pah
};
Signal bass(double hz, double gate, BassTone tone);

enum class LeadTone {
    Flute,  // sine with breath
    Brass,  // a saw whose filter opens with the note
};
// Vibrato sets in after the first 150 ms, as a player would.
Signal lead(double hz, double gate, LeadTone tone, std::uint64_t seed);

// Percussion.
Signal kick(double hz = 52);
Signal snare(std::uint64_t seed);
Signal hat(std::uint64_t seed, double t60);
Signal shaker(std::uint64_t seed);
Signal woodblock(double hz);
Signal tom(double hz, std::uint64_t seed);
Signal clap(std::uint64_t seed);
// A small bunch of sleigh bells, shaken once.
Signal sleighBells(std::uint64_t seed);

}  // namespace audio
