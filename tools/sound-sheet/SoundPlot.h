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

// Lays the PNGs out in a grid, each scaled down, into one overview image; false if it
// cannot be written. Images that cannot be read leave their cell empty.
bool contactSheet(const std::filesystem::path& path, const std::vector<std::filesystem::path>& images);
