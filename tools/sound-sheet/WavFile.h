#pragma once

#include <filesystem>

#include "platform/Sound.h"

// Writes 16-bit PCM as a RIFF WAVE file; false if the file cannot be written.
bool writeWav(const std::filesystem::path& path, const platform::PcmBuffer& pcm);
