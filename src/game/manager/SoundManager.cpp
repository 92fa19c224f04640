#include "game/manager/SoundManager.h"

#include <string_view>

#include "game/util/Randomizer.h"
#include "platform/Runtime.h"
#include "platform/Tween.h"

namespace vlork {

namespace {

constexpr std::array EFFECT_ASSETS{
    "IceCrush1SFX",     "IceCrush2SFX",     "IceHit1SFX",      "IceHit2SFX",       "IceHit3SFX",
    "IceHit4SFX",       "StoneCrush1SFX",   "StoneCrush2SFX",  "StoneCrush3SFX",   "StoneHit1SFX",
    "StoneHit2SFX",     "StoneHit3SFX",     "StoneHitAndGrind1SFX", "StoneHitAndGrind2SFX", "WoodCrush1SFX",
    "WoodCrush2SFX",    "WoodHit1SFX",      "WoodHit2SFX",     "WoodHit3SFX",      "WoodHitShort1SFX",
    "WoodHitShort2SFX", "WoodHitShort3SFX", "Poof1SFX",        "Poof2SFX",         "Poof3SFX",
    "VlorkJump1SFX",    "VlorkJump2SFX",    "VlorkJump3SFX",   "VlorkHit1SFX",     "VlorkHit2SFX",
    "WaterSplashSFX",   "VlorkJumpLandSFX", "VlorkHardHitSFX", "VlorkKnockOutSFX", "Bear1SFX",
    "Bear2SFX",         "BearMultiSFX",     "Beaver1SFX",      "Beaver2SFX",       "BeaverMultiSFX",
    "PenguinMultiSFX",  "Ram1SFX",          "Ram2SFX",         "Ram3SFX",          "RamMutliSFX",
    "LogoTwinkle",
};

constexpr const char* WALK_ASSET = "VlorkWalkSFX";

constexpr std::array<const char*, SoundManager::ALL_MUSIC.size()> TRACK_ASSETS{
    "MenuMusic", "TravelsMusic", "AnimalMusic", "BattleMusic", "MagicalMusic"};

constexpr std::string_view VOLUME = "volume";

std::size_t indexOf(SoundManager::Music m) { return static_cast<std::size_t>(m); }

}  // namespace

// A music track: its loop, with the loop's volume setting as the tweened property. The
// setting and the current channel move together, so that a fade-in is heard from its
// start volume and not from the one its channel was started with.
class SoundManager::Track : public platform::Tweenable {
public:
    Track(const char* asset, double volume) : loop{asset, volume} {}

    void setVolume(double v) {
        loop.volume = v;
        if (loop.channel) loop.channel->setVolume(v);
    }
    bool tweenGet(std::string_view property, double& value) const override {
        if (property != VOLUME) return false;
        value = loop.volume;
        return true;
    }
    bool tweenSet(std::string_view property, double value) override {
        if (property != VOLUME) return false;
        setVolume(value);
        return true;
    }

    Loop loop;
    bool fadingOut = false;
};

SoundManager::SoundManager() : runtime_(platform::Runtime::current()), walk_{WALK_ASSET, SFX_VOLUME} {
    for (Music m : ALL_MUSIC) tracks_[indexOf(m)] = std::make_shared<Track>(TRACK_ASSETS[indexOf(m)], musicVolume_);
    platform::SoundMixer& mixer = runtime_.sound();
    for (const char* asset : EFFECT_ASSETS) mixer.pcm(asset);
    mixer.pcm(WALK_ASSET);
    for (const char* asset : TRACK_ASSETS) mixer.pcm(asset);
}

SoundManager::~SoundManager() {
    // Their end handlers and fades refer to this manager.
    stopLoop(walk_);
    for (const auto& t : tracks_) {
        runtime_.tweens().killTweensOf(t.get());
        stopLoop(t->loop);
    }
}

void SoundManager::setSoundOn(bool on) {
    soundOn_ = on;
    runtime_.sound().setGlobalVolume(on ? 1.0 : 0.0);
}

// --- Effects --------------------------------------------------------------------------

void SoundManager::effect(const char* asset, double volume) {
    effectVolume_ = volume;
    runtime_.sound().play(asset, 0, effectVolume_);
}

template <std::size_t N>
void SoundManager::playRandom(const std::array<OneShot, N>& variants, double volume) {
    if (volume == -1) volume = SFX_VOLUME;
    (this->*variants[static_cast<std::size_t>(Randomizer::randIntInRange(1, int(N)) - 1)])(volume);
}

using S = SoundManager;

void S::playRandomIceCrushSFX(double v) { playRandom<2>({&S::playIceCrush1SFX, &S::playIceCrush2SFX}, v); }
void S::playRandomIceHitSFX(double v) {
    playRandom<4>({&S::playIceHit1SFX, &S::playIceHit2SFX, &S::playIceHit3SFX, &S::playIceHit4SFX}, v);
}
void S::playRandomStoneCrushSFX(double v) {
    playRandom<3>({&S::playStoneCrush1SFX, &S::playStoneCrush2SFX, &S::playStoneCrush3SFX}, v);
}
void S::playRandomStoneHitSFX(double v) {
    playRandom<3>({&S::playStoneHit1SFX, &S::playStoneHit2SFX, &S::playStoneHit3SFX}, v);
}
void S::playRandomStoneHitAndGrindSFX(double v) {
    playRandom<2>({&S::playStoneHitAndGrind1SFX, &S::playStoneHitAndGrind2SFX}, v);
}
void S::playRandomWoodCrushSFX(double v) { playRandom<2>({&S::playWoodCrush1SFX, &S::playWoodCrush2SFX}, v); }
void S::playRandomWoodHitSFX(double v) {
    playRandom<3>({&S::playWoodHit1SFX, &S::playWoodHit2SFX, &S::playWoodHit3SFX}, v);
}
void S::playRandomWoodHitShortSFX(double v) {
    playRandom<3>({&S::playWoodHitShort1SFX, &S::playWoodHitShort2SFX, &S::playWoodHitShort3SFX}, v);
}
void S::playRandomPoofSFX(double v) { playRandom<3>({&S::playPoof1SFX, &S::playPoof2SFX, &S::playPoof3SFX}, v); }
void S::playRandomVlorkJumpSFX(double v) {
    playRandom<3>({&S::playVlorkJump1SFX, &S::playVlorkJump2SFX, &S::playVlorkJump3SFX}, v);
}
void S::playRandomVlorkHitSFX(double v) { playRandom<2>({&S::playVlorkHit1SFX, &S::playVlorkHit2SFX}, v); }

void S::playIceCrush1SFX(double v) { effect("IceCrush1SFX", v); }
void S::playIceCrush2SFX(double v) { effect("IceCrush2SFX", v); }
void S::playIceHit1SFX(double v) { effect("IceHit1SFX", v); }
void S::playIceHit2SFX(double v) { effect("IceHit2SFX", v); }
void S::playIceHit3SFX(double v) { effect("IceHit3SFX", v); }
void S::playIceHit4SFX(double v) { effect("IceHit4SFX", v); }
void S::playStoneCrush1SFX(double v) { effect("StoneCrush1SFX", v); }
void S::playStoneCrush2SFX(double v) { effect("StoneCrush2SFX", v); }
void S::playStoneCrush3SFX(double v) { effect("StoneCrush3SFX", v); }
void S::playStoneHit1SFX(double v) { effect("StoneHit1SFX", v); }
void S::playStoneHit2SFX(double v) { effect("StoneHit2SFX", v); }
void S::playStoneHit3SFX(double v) { effect("StoneHit3SFX", v); }
void S::playStoneHitAndGrind1SFX(double v) { effect("StoneHitAndGrind1SFX", v); }
void S::playStoneHitAndGrind2SFX(double v) { effect("StoneHitAndGrind2SFX", v); }
void S::playWoodCrush1SFX(double v) { effect("WoodCrush1SFX", v); }
void S::playWoodCrush2SFX(double v) { effect("WoodCrush2SFX", v); }
void S::playWoodHit1SFX(double v) { effect("WoodHit1SFX", v); }
void S::playWoodHit2SFX(double v) { effect("WoodHit2SFX", v); }
void S::playWoodHit3SFX(double v) { effect("WoodHit3SFX", v); }
void S::playWoodHitShort1SFX(double v) { effect("WoodHitShort1SFX", v); }
void S::playWoodHitShort2SFX(double v) { effect("WoodHitShort2SFX", v); }
void S::playWoodHitShort3SFX(double v) { effect("WoodHitShort3SFX", v); }
void S::playPoof1SFX(double v) { effect("Poof1SFX", v); }
void S::playPoof2SFX(double v) { effect("Poof2SFX", v); }
void S::playPoof3SFX(double v) { effect("Poof3SFX", v); }
void S::playVlorkJump1SFX(double v) { effect("VlorkJump1SFX", v); }
void S::playVlorkJump2SFX(double v) { effect("VlorkJump2SFX", v); }
void S::playVlorkJump3SFX(double v) { effect("VlorkJump3SFX", v); }
void S::playVlorkHit1SFX(double v) { effect("VlorkHit1SFX", v); }
void S::playVlorkHit2SFX(double v) { effect("VlorkHit2SFX", v); }

void S::playWaterSplashSFX(double v) { effect("WaterSplashSFX", v); }
void S::playVlorkJumpLandSFX(double v) { effect("VlorkJumpLandSFX", v); }
void S::playVlorkHitHardSFX(double v) { effect("VlorkHardHitSFX", v); }
void S::playVlorkKO_SFX(double v) { effect("VlorkKnockOutSFX", v); }
void S::playBear1SFX(double v) { effect("Bear1SFX", v); }
void S::playBear2SFX(double v) { effect("Bear2SFX", v); }
void S::playBearMultiSFX(double v) { effect("BearMultiSFX", v); }
void S::playBeaver1SFX(double v) { effect("Beaver1SFX", v); }
void S::playBeaver2SFX(double v) { effect("Beaver2SFX", v); }
void S::playBeaverMultiSFX(double v) { effect("BeaverMultiSFX", v); }
void S::playPneguinMultiSFX(double v) { effect("PenguinMultiSFX", v); }
void S::playRam1SFX(double v) { effect("Ram1SFX", v); }
void S::playRam2SFX(double v) { effect("Ram2SFX", v); }
void S::playRam3SFX(double v) { effect("Ram3SFX", v); }
void S::playRamMultiSFX(double v) { effect("RamMutliSFX", v); }
void S::playLogoTwinkle(double v) { effect("LogoTwinkle", v); }

// --- Loops ----------------------------------------------------------------------------

bool SoundManager::startLoop(Loop& loop, double fromMs) {
    loop.channel = runtime_.sound().play(loop.asset, fromMs, loop.volume, true);
    // Without a channel (a sound the mixer does not know, said once there) the loop
    // stays stopped and the next start tries again.
    if (!loop.channel) return false;
    loop.endListener =
        loop.channel->addEventListener(platform::Event::SOUND_COMPLETE, [&loop](platform::Event& e) {
            // The mixer has already begun the next pass; a replaced channel changes nothing.
            if (e.target() == loop.channel.get()) loop.position = 0;
        });
    loop.playing = true;
    return true;
}

void SoundManager::stopLoop(Loop& loop) {
    if (!loop.channel) return;
    loop.position = loop.channel->position();
    loop.channel->removeEventListener(loop.endListener);
    loop.channel->stop();
    loop.channel.reset();
    loop.playing = false;
}

void SoundManager::playVlorkWalk() {
    if (!walk_.playing) startLoop(walk_, walk_.position);
}

void SoundManager::stopVlorkWalk() { stopLoop(walk_); }

// --- Music ----------------------------------------------------------------------------

SoundManager::Track& SoundManager::track(Music m) const { return *tracks_[indexOf(m)]; }

const char* SoundManager::trackAsset(Music m) { return TRACK_ASSETS[indexOf(m)]; }

SoundManager::TrackState SoundManager::trackState(Music m) const {
    const Track& t = track(m);
    if (!t.loop.playing) return TrackState::Stopped;
    return t.fadingOut ? TrackState::FadingOut : TrackState::Playing;
}

const platform::SoundChannelPtr& SoundManager::trackChannel(Music m) const { return track(m).loop.channel; }

double SoundManager::trackResumePosition(Music m) const { return track(m).loop.position; }

void SoundManager::playMusic(Music m, bool resume, bool fade, double seconds) {
    Track& t = track(m);
    if (t.loop.playing && !t.fadingOut) return;
    const bool wasFadingOut = t.fadingOut;
    // A fade-out hands over where it has got to, in position and in volume, and never
    // completes now.
    stopLoop(t.loop);
    runtime_.tweens().killTweensOf(&t);
    t.fadingOut = false;
    t.setVolume(!fade ? musicVolume_ : wasFadingOut ? t.loop.volume : 0.0);
    if (!startLoop(t.loop, resume ? t.loop.position : 0) || !fade) return;
    platform::TweenVars in;
    in.props = {{std::string(VOLUME), musicVolume_}};
    runtime_.tweens().to(tracks_[indexOf(m)], seconds, std::move(in));
}

void SoundManager::stopMusic(Music m, bool fade, double seconds) {
    Track& t = track(m);
    if (!t.loop.playing) return;
    auto stopNow = [this, &t] {
        t.fadingOut = false;
        stopLoop(t.loop);
    };
    if (!fade) {
        runtime_.tweens().killTweensOf(&t);
        return stopNow();
    }
    // Set before the tween: one of no length completes at once.
    t.fadingOut = true;
    platform::TweenVars out;
    out.props = {{std::string(VOLUME), 0.0}};
    out.onComplete = stopNow;
    runtime_.tweens().to(tracks_[indexOf(m)], seconds, std::move(out));
}

void S::playMenuMusic(bool resume, bool fade, double seconds) { playMusic(Music::Menu, resume, fade, seconds); }
void S::stopMenuMusic(bool fade, double seconds) { stopMusic(Music::Menu, fade, seconds); }
void S::playTravelsMusic(bool resume, bool fade, double seconds) { playMusic(Music::Travels, resume, fade, seconds); }
void S::stopTravelsMusic(bool fade, double seconds) { stopMusic(Music::Travels, fade, seconds); }
void S::playAnimalsMusic(bool resume, bool fade, double seconds) { playMusic(Music::Animals, resume, fade, seconds); }
void S::stopAnimalsMusic(bool fade, double seconds) { stopMusic(Music::Animals, fade, seconds); }
void S::playBattleMusic(bool resume, bool fade, double seconds) { playMusic(Music::Battle, resume, fade, seconds); }
void S::stopBattleMusic(bool fade, double seconds) { stopMusic(Music::Battle, fade, seconds); }
void S::playMagicalMusic(bool resume, bool fade, double seconds) { playMusic(Music::Magical, resume, fade, seconds); }
void S::stopMagicalMusic(bool fade, double seconds) { stopMusic(Music::Magical, fade, seconds); }

}  // namespace vlork
