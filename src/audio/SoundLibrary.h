#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/Sound.h"

namespace audio {

enum class SoundKind {
    Effect,  // played once
    Loop,    // restarted by the game as it ends: the walking sound
    Music,   // a music track, restarted as it ends
};

struct SoundEntry {
    std::string_view name;
    SoundKind kind;
    platform::PcmBuffer (*make)();
};

// Every named sound of the game, in a fixed order.
std::span<const SoundEntry> soundCatalogue();

// Synthesises a sound afresh; an unknown name gives an empty buffer and a line on stderr.
platform::PcmBuffer synthesise(std::string_view name);

// The sound made once per process and shared: every game made in one run (the tests make
// many) pays for the synthesis only once. The first call makes the whole library, spread
// over the machine's cores. Null for an unknown name.
std::shared_ptr<const platform::PcmBuffer> sharedSound(std::string_view name);

// Registers every named sound effect and music track with the mixer.
void registerAllSounds(platform::SoundMixer& mixer);

}  // namespace audio
