#pragma once

// A small cartoon voice: a buzzing source (with optional growl and breath) through three
// formant filters that glide between vowels. The hero's grunts and every critter call
// are made with it.

#include <vector>

#include "audio/Signal.h"

namespace audio {

struct Vowel {
    double f1, f2, f3;
};

namespace vowel {
inline constexpr Vowel A{800, 1200, 2600};
inline constexpr Vowel AE{660, 1700, 2400};
inline constexpr Vowel E{480, 1900, 2600};
inline constexpr Vowel I{300, 2250, 2900};
inline constexpr Vowel O{500, 850, 2500};
inline constexpr Vowel U{340, 700, 2300};
// The dark, closed throat of a growl.
inline constexpr Vowel R{420, 1050, 1700};
}  // namespace vowel

struct VoiceSpec {
    double seconds = 0.5;
    Curve pitch{{0, 200}};       // Hz over time
    Curve loudness{{0, 1}};      // 0..1 over time; should start and end at 0
    std::vector<Vowel> vowels{vowel::A};
    Curve vowelAt{{0, 0}};       // a fractional index into `vowels` over time
    double formantScale = 1;     // above 1 for small throats
    double growl = 0;            // 0..1: sub-harmonic and flutter of a rough throat
    double breath = 0.05;        // 0..1: noise in the source
    double vibratoHz = 5.5;
    double vibratoDepth = 0.01;  // a fraction of the pitch
    double brightness = 5000;    // the final low-pass, Hz; keeps the voice friendly
    std::uint64_t seed = 1;
};

// The start of most calls: `seconds` long, following its pitch and loudness curves and
// gliding evenly through `vowels` over the first `glide` share of its length. The throat
// is left at its defaults for the caller to shape.
VoiceSpec call(double seconds, Curve pitch, Curve loudness, std::vector<Vowel> vowels, double glide,
               std::uint64_t seed);

Signal voice(const VoiceSpec& def);

}  // namespace audio
