#pragma once

// Measurements of finished sounds, for the sound sheet and the tests: levels, and how a
// loop's end meets its start.

#include "audio/Signal.h"
#include "platform/Sound.h"

namespace audio {

struct Levels {
    double seconds = 0;
    double peakDb = -200;      // of full scale
    double rmsDb = -200;       // over the whole sound
    double loudnessDb = -200;  // see loudnessDb()
};

Levels levelsOf(const platform::PcmBuffer& pcm, double window = EFFECT_WINDOW);

// In full-scale units, the worst channel. A seamless loop steps from its last sample to
// its first no more than it steps anywhere inside, and keeps its slope.
struct Seam {
    double step = 0;                // |first - last|
    double typicalStep = 0;         // the 99th percentile of |x[i] - x[i-1]| inside
    double slopeChange = 0;         // |(first - last) - (last - second last)|
    double typicalSlopeChange = 0;  // the 99th percentile of the same inside
    double edge = 0;                // the larger of |first| and |last|
};

Seam seamOf(const platform::PcmBuffer& pcm);

}  // namespace audio
