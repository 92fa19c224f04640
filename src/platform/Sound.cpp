/*
 * Turns named sample makers into cached buffers, plays them as channels and mixes them for SDL's
 * audio thread. play() puts a channel in the list; from then on mix() moves it through its
 * samples, or the clock does while no device is open, and update() on the game thread finds the
 * ends and sends the completions. While a channel is in the list, its volume changes, stops and
 * position queries go through the mixer and its mutex; after detach() it works from its own stored
 * values.
 */
#include "platform/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Runtime.h"

namespace platform {

namespace {

constexpr double FRAMES_PER_MS = PcmBuffer::SAMPLE_RATE / 1000.0;

// Callers pass volumes uncapped; the arithmetic only needs them finite and not negative.
double gainOf(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Rounds down to whole frames: 10.5 ms gives 463.05, so 463. The negated test also sends NaN to 0,
// and the cap keeps an infinite or huge time within what the cast can hold.
std::int64_t framesAt(double ms) {
    if (!(ms > 0)) return 0;
    return static_cast<std::int64_t>(std::min(std::floor(ms * FRAMES_PER_MS), 1e15));
}

// Clips rather than wraps: two channels at 20000 add up to 40000 and come out as 32767. NaN is
// caught first because lround has no defined result for it.
std::int16_t toSample(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<std::int16_t>(std::lround(v));
}

}  // namespace

// A channel count other than 1 or 2 gives no frames, which also avoids dividing by zero. A
// trailing half frame is not counted: 5 stereo samples are 2 frames.
std::size_t PcmBuffer::frames() const {
    return channels == 1 || channels == 2 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double PcmBuffer::durationMs() const { return double(frames()) * 1000.0 / SAMPLE_RATE; }

// --- SoundChannel -------------------------------------------------------------------
// The game thread is the only writer of mixer_, playing_ and finished_, so it reads them
// without the lock.

double SoundChannel::position() const { return mixer_ ? mixer_->positionOf(*this) : endPositionMs_; }

double SoundChannel::volume() const { return volume_; }

// The audio thread reads volume_ while it mixes, so an attached channel is written under the
// mixer's lock. A detached one has no other reader there and is set directly.
void SoundChannel::setVolume(double v) {
    if (mixer_)
        mixer_->setChannelVolume(*this, v);
    else
        volume_ = v;
}

void SoundChannel::stop() {
    if (mixer_)
        mixer_->stopChannel(*this);
    else
        playing_ = false;
}

// finished_ is set in update(), so a sound whose last sample has been mixed still counts as
// playing until the next update.
bool SoundChannel::playing() const { return playing_ && !finished_; }

bool SoundChannel::tweenGet(std::string_view property, double& value) const {
    if (property != "volume") return false;
    value = volume();
    return true;
}

bool SoundChannel::tweenSet(std::string_view property, double value) {
    if (property != "volume") return false;
    setVolume(value);
    return true;
}

// --- SoundMixer ---------------------------------------------------------------------

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() {
    // Closed first so that no callback can run on a mixer being destroyed. This also puts the
    // channels back on the clock, which the positions stored below are read from.
    closeDevice();
    std::lock_guard lock(mutex_);
    const std::int64_t now = clockNow();
    // detach() erases from channels_, so the loop walks a list moved out of it. Channels still
    // held by the game end up with a null mixer_ and can outlive the mixer.
    const std::vector<SoundChannelPtr> left = std::move(channels_);
    for (const SoundChannelPtr& c : left) detach(*c, now);
}

bool SoundMixer::openDevice() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "vlork: no audio (%s); sound is silent\n", SDL_GetError());
            return false;
        }
        // Remembered so that only a subsystem started here is shut down again; one that was
        // already running is left alone.
        ownsAudioSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = PcmBuffer::SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundMixer::audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so a frame of
    // ours stays 1/44100 s.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        std::fprintf(stderr, "vlork: no audio device (%s); sound is silent\n", SDL_GetError());
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Must come before device_ is set: livePosition() picks its time source by device_, and
        // here it still has to read the clock. The lock keeps the audio thread from seeing half of
        // the change.
        switchClockBase(true);
        device_ = id;
    }
    // SDL opens a device paused, so the first callback can come only now, when the channels
    // already have their frames.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SoundMixer::closeDevice() {
    if (!device_) return;
    SDL_AudioDeviceID id = 0;
    {
        std::lock_guard lock(mutex_);
        // device_ is still set here, so the positions are taken from the frames the callback has
        // reached.
        switchClockBase(false);
        id = device_;
        device_ = 0;
    }
    // Outside the lock: closing waits for a callback that may be waiting for it.
    SDL_CloseAudioDevice(id);
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
}

void SoundMixer::audioCallback(void* self, std::uint8_t* stream, int len) {
    // SDL gives the length in bytes and a stereo frame takes 4, so 4096 bytes are 1024 frames.
    static_cast<SoundMixer*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
                                        len / static_cast<int>(2 * sizeof(std::int16_t)));
}

// Channels keep their place when the mixer changes between the device's sample count
// and the clock.
void SoundMixer::switchClockBase(bool toDevice) {
    const std::int64_t now = clockNow();
    for (const SoundChannelPtr& c : channels_) {
        // livePosition() wraps a loop and would lose the passes made since the last update, so
        // they are counted first. A 1000 ms loop that has played 2300 ms gains 2 passes and goes
        // on at 300 ms, frame 13230.
        if (toDevice && c->loop_) countSilentPasses(*c, now);
        const double pos = livePosition(*c, now);
        if (toDevice) {
            c->frame_ = framesAt(pos);
        } else {
            c->startOffsetMs_ = pos;
            c->startedAtMs_ = now;
        }
    }
}

// Dropping the cached buffer makes a new maker take effect at the next play. Channels already
// playing share ownership of the old buffer and finish with it.
void SoundMixer::registerSound(const std::string& name, std::function<PcmBuffer()> make) {
    makers_[name] = std::move(make);
    cache_.erase(name);
}

bool SoundMixer::hasSound(const std::string& name) const { return makers_.contains(name); }

void SoundMixer::prepareAll() {
    for (const auto& entry : makers_) pcm(entry.first);
}

std::shared_ptr<const PcmBuffer> SoundMixer::pcm(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto maker = makers_.find(name);
    if (maker == makers_.end()) {
        if (reportedUnknown_.insert(name).second)
            std::fprintf(stderr, "vlork: no sound named \"%s\"; it stays silent\n", name.c_str());
        return nullptr;
    }
    // An empty maker yields a buffer without samples. Like the replacement for a bad channel count
    // below, it is cached and returned non-null, so play() still gives a channel, which completes
    // at the next update.
    PcmBuffer made = maker->second ? maker->second() : PcmBuffer{};
    if (made.channels != 1 && made.channels != 2) {
        std::fprintf(stderr, "vlork: sound \"%s\" has %d channels; it stays silent\n", name.c_str(), made.channels);
        made = PcmBuffer{};
    }
    made.samples.resize(made.frames() * static_cast<std::size_t>(made.channels));  // no half frame
    auto buffer = std::make_shared<const PcmBuffer>(std::move(made));
    cache_[name] = buffer;
    return buffer;
}

SoundChannelPtr SoundMixer::play(const std::string& name, double startMs, double volume, bool loop) {
    std::shared_ptr<const PcmBuffer> buffer = pcm(name);
    if (!buffer) return nullptr;
    const std::int64_t now = clockNow();
    auto c = std::make_shared<SoundChannel>();
    c->mixer_ = this;
    c->name_ = name;
    c->pcm_ = std::move(buffer);
    c->volume_ = volume;
    // A loop of zero frames would never fill a chunk in mix(), which would spin there with the
    // lock held, and livePosition() would take a remainder by zero.
    c->loop_ = loop && c->pcm_->frames() > 0;
    double start = std::isfinite(startMs) && startMs > 0 ? startMs : 0;
    // A loop started past its end ends one pass there, whichever device counts it.
    if (c->loop_) start = std::min(start, c->pcm_->durationMs());
    // The start is stored both as milliseconds for the clock and as a frame for the device, so the
    // channel is right in either mode. No lock is needed until it joins the list.
    c->startOffsetMs_ = start;
    c->startedAtMs_ = now;
    c->frame_ = framesAt(start);
    {
        std::lock_guard lock(mutex_);
        channels_.push_back(c);
    }
    // Drops the older half at once, so a full log moves its entries once in 4096 plays instead of
    // at every play.
    if (log_.size() >= LOG_LIMIT) log_.erase(log_.begin(), log_.begin() + LOG_LIMIT / 2);
    Runtime* rt = Runtime::currentOrNull();
    log_.push_back({name, startMs, volume, now, rt && &rt->sound() == this ? rt->frameCount() : 0});
    return c;
}

void SoundMixer::setGlobalVolume(double v) {
    std::lock_guard lock(mutex_);
    globalVolume_ = v;
}

std::int64_t SoundMixer::clockNow() const {
    // A sound started by a timer comes before this frame's update; the clock already
    // knows the frame's time.
    if (Runtime* rt = Runtime::currentOrNull(); rt && &rt->sound() == this) return std::max(nowMs_, rt->now());
    return nowMs_;
}

// Callers hold mutex_, since the audio thread moves frame_. The clamp matters for a sound that has
// run past its end but has not been through update() yet: it reports its full length.
double SoundMixer::livePosition(const SoundChannel& c, std::int64_t now) const {
    const double length = c.pcm_->durationMs();
    double pos = device_ ? double(c.frame_) / FRAMES_PER_MS : c.startOffsetMs_ + double(now - c.startedAtMs_);
    if (c.loop_ && !device_) pos = std::fmod(pos, length);  // the device wraps its frames itself
    return std::clamp(pos, 0.0, length);
}

// The silent device counts a looping channel's passes from the clock, and starts the
// count again from the present pass.
void SoundMixer::countSilentPasses(SoundChannel& c, std::int64_t now) {
    const double length = c.pcm_->durationMs();
    const double played = c.startOffsetMs_ + double(now - c.startedAtMs_);
    if (played < length) return;
    // A long frame can cover several passes: a 400 ms loop that has played 900 ms gains 2 and
    // restarts its count at 100 ms.
    const double passes = std::floor(played / length);
    c.passes_ += static_cast<std::int64_t>(passes);
    c.startOffsetMs_ = played - passes * length;
    c.startedAtMs_ = now;
}

double SoundMixer::positionOf(const SoundChannel& c) const {
    std::lock_guard lock(mutex_);
    return livePosition(c, clockNow());
}

void SoundMixer::setChannelVolume(SoundChannel& c, double v) {
    std::lock_guard lock(mutex_);
    c.volume_ = v;
}

// Call with mutex_ held. Erasing drops the list's reference, so a caller that goes on using the
// channel must hold one of its own.
void SoundMixer::detach(SoundChannel& c, std::int64_t now) {
    c.endPositionMs_ = livePosition(c, now);
    c.mixer_ = nullptr;
    std::erase_if(channels_, [&](const SoundChannelPtr& p) { return p.get() == &c; });
}

void SoundMixer::stopChannel(SoundChannel& c) {
    std::lock_guard lock(mutex_);
    if (c.mixer_ != this) return;
    detach(c, clockNow());
    c.playing_ = false;
}

// Works in two steps: ends are collected under the lock, then events are sent without it. Handlers
// may therefore start or stop sounds without changing the list being walked, and the audio thread
// does not wait for them.
void SoundMixer::update(std::int64_t nowMs) {
    struct Due {
        SoundChannelPtr channel;
        std::int64_t ends;
    };
    std::vector<Due> due;
    {
        std::lock_guard lock(mutex_);
        nowMs_ = nowMs;
        for (const SoundChannelPtr& c : channels_) {
            if (c->loop_) {
                if (!device_) countSilentPasses(*c, nowMs_);
                // A loop owes one event for each pass since the last update: with 5 passes made
                // and 3 reported, 2 are due.
                if (c->passes_ > c->passesReported_) due.push_back({c, c->passes_ - c->passesReported_});
                c->passesReported_ = c->passes_;
                continue;
            }
            const bool ended = device_ ? c->frame_ >= static_cast<std::int64_t>(c->pcm_->frames())
                                       : c->startOffsetMs_ + double(nowMs_ - c->startedAtMs_) >= c->pcm_->durationMs();
            if (ended) due.push_back({c, 1});
        }
    }
    for (const Due& d : due) {
        const SoundChannelPtr& c = d.channel;
        for (std::int64_t k = 0; k < d.ends; ++k) {
            // An earlier completion handler may have stopped this one; stopped never completes.
            if (c->mixer_ != this) break;
            if (!c->loop_) {
                // Detached before the event, so a handler sees the channel as no longer playing,
                // with its position frozen.
                std::lock_guard lock(mutex_);
                detach(*c, nowMs_);
                c->finished_ = true;
            }
            Event e(Event::SOUND_COMPLETE);
            c->dispatchEvent(e);
        }
    }
}

// Includes sounds that have reached their end but have not yet been taken out by update().
std::size_t SoundMixer::activeChannels() const {
    std::lock_guard lock(mutex_);
    return channels_.size();
}

void SoundMixer::mix(std::int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    constexpr int CHUNK = 256;
    // Sums are kept unclipped in doubles until every channel is in: 30000 + 30000 - 40000 gives
    // 20000, where clipping after each step would not. With no channels the zeros still overwrite
    // the output, giving silence.
    double acc[2 * CHUNK];
    std::lock_guard lock(mutex_);
    const double master = gainOf(globalVolume_);
    for (int done = 0; done < frames; done += CHUNK) {
        const int n = std::min(CHUNK, frames - done);
        std::fill(acc, acc + 2 * n, 0.0);
        for (const SoundChannelPtr& c : channels_) {
            const PcmBuffer& b = *c->pcm_;
            const double gain = gainOf(c->volume_) * master;
            // A loop goes on from its first frame within the same chunk.
            for (int filled = 0; filled < n;) {
                const std::int64_t left = static_cast<std::int64_t>(b.frames()) - c->frame_;
                // A one-shot started past its end has a negative remainder; the clamp makes that
                // 0, so nothing is read beyond the samples.
                const int count = static_cast<int>(std::clamp<std::int64_t>(left, 0, n - filled));
                // Only the adding is skipped at zero gain. The frame still moves on below, so a
                // muted sound keeps its time and completes.
                if (gain > 0 && count > 0) {
                    const std::int16_t* s = b.samples.data() + c->frame_ * b.channels;
                    double* a = acc + 2 * filled;
                    for (int i = 0; i < count; ++i, s += b.channels) {
                        a[2 * i] += s[0] * gain;
                        // The last sample of the frame: the right one in stereo, and the same one
                        // as the left in mono.
                        a[2 * i + 1] += s[b.channels - 1] * gain;
                    }
                }
                c->frame_ += count;
                filled += count;
                // A one-shot leaves here, finished or with the chunk full. A loop of 100 frames
                // fills a 256-frame chunk with 100, 100 and 56, adding 2 passes and stopping at
                // frame 56.
                if (!c->loop_ || c->frame_ < static_cast<std::int64_t>(b.frames())) break;
                c->frame_ = 0;
                ++c->passes_;
            }
        }
        std::int16_t* dst = out + 2 * done;
        for (int j = 0; j < 2 * n; ++j) dst[j] = toSample(acc[j]);
    }
}

}  // namespace platform
