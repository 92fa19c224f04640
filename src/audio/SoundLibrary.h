#pragma once

namespace platform {
class SoundMixer;
}

namespace audio {

// Registers every named sound effect and music track with the mixer.
void registerAllSounds(platform::SoundMixer& mixer);

}  // namespace audio
