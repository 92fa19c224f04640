#include "platform/Sound.h"

namespace platform {

// Placeholder until the mixer lands.
double PcmBuffer::durationMs() const {
    if (channels <= 0) return 0;
    return double(samples.size() / channels) * 1000.0 / SAMPLE_RATE;
}
double SoundChannel::position() const { return 0; }
double SoundChannel::volume() const { return volume_; }
void SoundChannel::setVolume(double v) { volume_ = v; }
void SoundChannel::stop() { playing_ = false; }
bool SoundChannel::playing() const { return playing_; }
bool SoundChannel::tweenGet(std::string_view, double& v) const {
    v = volume_;
    return true;
}
bool SoundChannel::tweenSet(std::string_view, double v) {
    volume_ = v;
    return true;
}
SoundMixer::SoundMixer() = default;
SoundMixer::~SoundMixer() = default;
bool SoundMixer::openDevice() { return false; }
void SoundMixer::closeDevice() {}
void SoundMixer::registerSound(const std::string& name, std::function<PcmBuffer()> make) { makers_[name] = std::move(make); }
bool SoundMixer::hasSound(const std::string& name) const { return makers_.contains(name); }
void SoundMixer::prepareAll() {}
std::shared_ptr<const PcmBuffer> SoundMixer::pcm(const std::string&) { return nullptr; }
SoundChannelPtr SoundMixer::play(const std::string& name, double startMs, double volume) {
    log_.push_back({name, startMs, volume, nowMs_});
    auto c = std::make_shared<SoundChannel>();
    c->name_ = name;
    c->volume_ = volume;
    return c;
}
void SoundMixer::setGlobalVolume(double v) { globalVolume_ = v; }
void SoundMixer::update(std::int64_t nowMs) { nowMs_ = nowMs; }
std::size_t SoundMixer::activeChannels() const { return 0; }
void SoundMixer::mix(std::int16_t*, int) {}
double SoundMixer::positionOf(const SoundChannel&) const { return 0; }
void SoundMixer::stopChannel(SoundChannel&) {}

}  // namespace platform
