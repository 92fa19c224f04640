#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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
    std::size_t frames() const;
    double durationMs() const;
};

class SoundMixer;

// One playing sound. Its volume is its own copy of the setting it was started with.
// It sends SOUND_COMPLETE on the game thread (during the frame's timer phase) when it
// has played to its end; a stopped channel never completes. A looping channel goes on
// from its first sample at the very sample where it ends, so no gap is heard; its
// position wraps to 0 and each end of a pass is still sent as SOUND_COMPLETE. Its
// tweenable property is "volume".
class SoundChannel : public EventDispatcher, public Tweenable {
public:
    double position() const;  // ms from the start of the sound; frozen once it has ended
    double volume() const;
    void setVolume(double v);
    void stop();
    bool playing() const;
    bool looping() const { return loop_; }
    const std::string& soundName() const { return name_; }

    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;

private:
    friend class SoundMixer;
    // All fields below are guarded by the mixer's mutex while the channel is in its list.
    SoundMixer* mixer_ = nullptr;  // null once the channel has left the mixer
    std::string name_;
    std::shared_ptr<const PcmBuffer> pcm_;
    std::int64_t frame_ = 0;  // next sample frame the audio callback mixes
    double volume_ = 1;
    bool playing_ = true;
    bool finished_ = false;
    bool loop_ = false;
    std::int64_t passes_ = 0;          // ends of a pass of a looping channel so far
    std::int64_t passesReported_ = 0;  // of those, the ones sent as SOUND_COMPLETE
    std::int64_t startedAtMs_ = 0;  // clock time of the start, for the silent device
    double startOffsetMs_ = 0;
    double endPositionMs_ = 0;  // the position when the channel left the mixer
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

// Our own mixer on SDL's audio callback; any number of sounds at once, one global volume.
// Volumes above 1 are played louder; the sum is saturated to the 16-bit range.
// Without an audio device (headless, tests) it is silent and positions advance with the
// runtime's clock, so the game sees the same positions and completions either way.
class SoundMixer {
public:
    struct PlayRecord {
        std::string name;
        double startMs;
        double volume;
        std::int64_t atMs;
        std::uint64_t frame;  // the runtime's frame count at the play; 0 before the first frame
    };
    // The log keeps the most recent plays only, so a long session does not grow it forever.
    static constexpr std::size_t LOG_LIMIT = 8192;

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Opens SDL's audio device; false (and silent mode) when there is none.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_ != 0; }

    // `make` runs at the first play or in prepareAll, on the game thread.
    void registerSound(const std::string& name, std::function<PcmBuffer()> make);
    bool hasSound(const std::string& name) const;
    // Makes every registered sound now rather than at its first play.
    void prepareAll();
    // The sound's samples, made if need be; null for an unknown name.
    std::shared_ptr<const PcmBuffer> pcm(const std::string& name);

    // Starts a sound from a position; null for an unknown name (reported once). A sound
    // without samples cannot loop: it ends at once.
    SoundChannelPtr play(const std::string& name, double startMs, double volume, bool loop = false);
    double globalVolume() const { return globalVolume_; }
    void setGlobalVolume(double v);

    // Advances the silent device and delivers completions; called once per frame.
    void update(std::int64_t nowMs);

    // Every play, in order, for tests.
    const std::vector<PlayRecord>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    std::size_t activeChannels() const;

    // The audio callback's work: mixes the playing channels into `out` (interleaved
    // stereo frames) and moves them on. Without a device nothing calls it but tests.
    void mix(std::int16_t* out, int frames);

private:
    friend class SoundChannel;
    std::int64_t clockNow() const;
    double positionOf(const SoundChannel& c) const;
    double livePosition(const SoundChannel& c, std::int64_t now) const;
    void setChannelVolume(SoundChannel& c, double v);
    void stopChannel(SoundChannel& c);
    void detach(SoundChannel& c, std::int64_t now);
    void countSilentPasses(SoundChannel& c, std::int64_t now);
    void switchClockBase(bool toDevice);
    static void audioCallback(void* self, std::uint8_t* stream, int len);

    std::map<std::string, std::function<PcmBuffer()>> makers_;
    std::map<std::string, std::shared_ptr<const PcmBuffer>> cache_;
    std::vector<SoundChannelPtr> channels_;  // playing, in start order
    std::vector<PlayRecord> log_;
    std::set<std::string> reportedUnknown_;
    double globalVolume_ = 1;
    std::uint32_t device_ = 0;
    bool ownsAudioSubsystem_ = false;
    std::int64_t nowMs_ = 0;
    // Guards the channels and the global volume against the audio thread; the audio
    // callback holds it while it mixes.
    mutable std::recursive_mutex mutex_;
};

}  // namespace platform
