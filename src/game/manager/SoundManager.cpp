/*
 * Plays sounds by asset name through the platform's sound service. Single effects go straight to
 * play, families go through playRandom, which builds the name of one variant, and the walking
 * sound keeps its channel and position so that it can resume. The global switch changes only the
 * platform volume and stops nothing.
 */
#include "game/manager/SoundManager.h"

#include "game/util/Randomizer.h"
#include "platform/Runtime.h"

namespace vlork {

SoundManager::SoundManager() = default;

void SoundManager::setSoundOn(bool on) {
    soundOn_ = on;
    platform::Runtime::current().sound().setGlobalVolume(on ? 1.0 : 0.0);
}

void SoundManager::playLogoTwinkle(double volume) { play("LogoTwinkle", volume); }

platform::SoundChannelPtr SoundManager::play(const std::string& name, double volume, double fromMs) {
    return platform::Runtime::current().sound().play(name, fromMs, volume);
}

// The name is prefix, number and suffix: a draw of 2 for IceHit gives IceHit2SFX. Assets must
// therefore be numbered from 1 without gaps up to the count passed.
void SoundManager::playRandom(const char* prefix, int variants, double volume) {
    // Only this method replaces -1, reading SFX_VOLUME at each call; the single effects pass their
    // volume on unchanged.
    if (volume == -1) volume = SFX_VOLUME;
    play(prefix + std::to_string(Randomizer::randIntInRange(1, variants)) + "SFX", volume);
}

void SoundManager::playVlorkWalk() {
    // Callers may ask repeatedly while the hero walks; without this test the sounds would pile up.
    if (walkPlaying_) return;
    walkChannel_ = play("VlorkWalkSFX", SFX_VOLUME, walkPosition_);
    walkPlaying_ = true;
}

void SoundManager::stopVlorkWalk() {
    if (!walkChannel_) return;
    // The position is taken before the channel stops, and the next playVlorkWalk starts from it.
    walkPosition_ = walkChannel_->position();
    walkChannel_->stop();
    walkPlaying_ = false;
}

void SoundManager::playRandomVlorkJumpSFX(double volume) { playRandom("VlorkJump", 3, volume); }
void SoundManager::playRandomVlorkHitSFX(double volume) { playRandom("VlorkHit", 2, volume); }
void SoundManager::playVlorkJumpLandSFX(double volume) { play("VlorkJumpLandSFX", volume); }
void SoundManager::playVlorkKO_SFX(double volume) { play("VlorkKnockOutSFX", volume); }
void SoundManager::playVlorkHitHardSFX(double volume) { play("VlorkHardHitSFX", volume); }
void SoundManager::playWaterSplashSFX(double volume) { play("WaterSplashSFX", volume); }
void SoundManager::playRandomPoofSFX(double volume) { playRandom("Poof", 3, volume); }

void SoundManager::playRandomIceCrushSFX(double volume) { playRandom("IceCrush", 2, volume); }
void SoundManager::playRandomIceHitSFX(double volume) { playRandom("IceHit", 4, volume); }
void SoundManager::playRandomStoneCrushSFX(double volume) { playRandom("StoneCrush", 3, volume); }
void SoundManager::playRandomStoneHitSFX(double volume) { playRandom("StoneHit", 3, volume); }
void SoundManager::playRandomStoneHitAndGrindSFX(double volume) { playRandom("StoneHitAndGrind", 2, volume); }
void SoundManager::playRandomWoodCrushSFX(double volume) { playRandom("WoodCrush", 2, volume); }
void SoundManager::playRandomWoodHitSFX(double volume) { playRandom("WoodHit", 3, volume); }
void SoundManager::playRandomWoodHitShortSFX(double volume) { playRandom("WoodHitShort", 3, volume); }
void SoundManager::playIceHit4SFX(double volume) { play("IceHit4SFX", volume); }

void SoundManager::playMenuMusic(bool, bool, double) { musicAskedFor_ = "menu"; }
void SoundManager::stopMenuMusic(bool, double) {
    // Cleared only while the menu is still the last track asked for: after menu and then travels,
    // a late stop of the menu leaves travels in place.
    if (musicAskedFor_ == "menu") musicAskedFor_.clear();
}
void SoundManager::playTravelsMusic(bool, bool, double) { musicAskedFor_ = "travels"; }
void SoundManager::stopTravelsMusic(bool, double) {
    if (musicAskedFor_ == "travels") musicAskedFor_.clear();
}

}  // namespace vlork
