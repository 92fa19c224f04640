/*
 * Stores PCM as a 44-byte WAVE header followed by the samples, all numbers passing through two
 * little-endian writers.
 */
#include "WavFile.h"

#include <cstdint>
#include <fstream>

namespace {

// Shifting puts the lowest byte first, as RIFF wants, whatever the host's byte order.
void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const platform::PcmBuffer& pcm) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto data = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const std::uint32_t rate = platform::PcmBuffer::SAMPLE_RATE;
    out.write("RIFF", 4);
    // Counts what follows this field: the header's 44 bytes less 8, plus the samples.
    put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, data);
    for (std::int16_t s : pcm.samples) put16(out, static_cast<std::uint16_t>(s));
    // A write error sticks in the stream, so one test stands for the calls above.
    return static_cast<bool>(out);
}
