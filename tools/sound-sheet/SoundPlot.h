#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Sound.h"

struct PlotInfo {
    std::vector<std::string> lines;  // header text, one line each
    bool loop = false;               // shows how the end meets the start
};

// Draws a sound's waveform, its level in dB over time and its spectrogram into a PNG;
// false if the file cannot be written.
bool plotSound(const std::filesystem::path& path, const platform::PcmBuffer& pcm, const PlotInfo& info);
