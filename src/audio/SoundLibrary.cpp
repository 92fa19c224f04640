#include "audio/SoundLibrary.h"

#include "platform/Sound.h"

namespace audio {

void registerAllSounds(platform::SoundMixer&) {}

}  // namespace audio
