#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Tweenable.h"

namespace platform {

// Mono or stereo 16-bit samples at 44100 Hz.
struct PcmBuffer {
    static constexpr int SAMPLE_RATE = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved
    double durationMs() const;
};

class SoundMixer;

// One playing sound. Its volume is its own copy of the setting it was started with.
// It sends SOUND_COMPLETE on the game thread (during the frame's timer phase) when it
// has played to its end; a stopped channel never completes.
class SoundChannel : public EventDispatcher, public Tweenable {
public:
    double position() const;  // ms from the start of the sound
    double volume() const;
    void setVolume(double v);
    void stop();
    bool playing() const;
    const std::string& soundName() const { return name_; }

    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;

private:
    friend class SoundMixer;
    SoundMixer* mixer_ = nullptr;
    std::string name_;
    std::shared_ptr<const PcmBuffer> pcm_;
    double frame_ = 0;  // current sample frame (read by the audio thread)
    double volume_ = 1;
    bool playing_ = true;
    bool finished_ = false;
    std::int64_t startedAtMs_ = 0;  // for the silent device
    double startOffsetMs_ = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

// Our own mixer on SDL's audio callback; any number of sounds at once, one global volume.
// Without an audio device (headless, tests) it is silent and positions advance with the clock.
class SoundMixer {
public:
    struct PlayRecord {
        std::string name;
        double startMs;
        double volume;
        std::int64_t atMs;
    };

    SoundMixer();
    ~SoundMixer();

    // Opens SDL's audio device; false (and silent mode) when there is none.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_ != 0; }

    void registerSound(const std::string& name, std::function<PcmBuffer()> make);
    bool hasSound(const std::string& name) const;
    // Makes every registered sound now rather than at its first play.
    void prepareAll();
    std::shared_ptr<const PcmBuffer> pcm(const std::string& name);

    // Starts a sound from a position; null for an unknown name (reported once).
    SoundChannelPtr play(const std::string& name, double startMs, double volume);
    double globalVolume() const { return globalVolume_; }
    void setGlobalVolume(double v);

    // Advances the silent device and delivers completions; called once per frame.
    void update(std::int64_t nowMs);

    // Everything played, in order, for tests.
    const std::vector<PlayRecord>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    std::size_t activeChannels() const;

    // The audio callback's work: mixes the playing channels into `out` (stereo frames).
    void mix(std::int16_t* out, int frames);

private:
    friend class SoundChannel;
    double positionOf(const SoundChannel& c) const;
    void stopChannel(SoundChannel& c);

    std::map<std::string, std::function<PcmBuffer()>> makers_;
    std::map<std::string, std::shared_ptr<const PcmBuffer>> cache_;
    std::vector<SoundChannelPtr> channels_;
    std::vector<PlayRecord> log_;
    std::vector<std::string> reportedUnknown_;
    double globalVolume_ = 1;
    std::uint32_t device_ = 0;
    std::int64_t nowMs_ = 0;
    mutable std::recursive_mutex mutex_;
};

}  // namespace platform
