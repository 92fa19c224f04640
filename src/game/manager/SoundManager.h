#pragma once

#include <string>

#include "platform/Sound.h"

namespace vlork {

// Every sound of the game, played by asset name. For now only the calls that the hero and
// the contact rules make, forwarded to the platform mixer; the tracks and the remaining
// effects come with the sound issue.
class SoundManager {
public:
    static constexpr double DEFAULT_SFX_VOLUME = 0.8;
    static constexpr double DEFAULT_MUSIC_VOLUME = 0.15;
    static inline double SFX_VOLUME = DEFAULT_SFX_VOLUME;

    SoundManager();

    bool soundOn() const { return soundOn_; }
    // Silences or restores everything at once through the platform's global volume.
    void setSoundOn(bool on);
    // The volume every fade-in of a track aims at, read when the fade-in starts.
    double musicVolume() const { return musicVolume_; }
    void setMusicVolume(double v) { musicVolume_ = v; }
    void playLogoTwinkle(double volume);

    void playVlorkWalk();
    void stopVlorkWalk();
    void playRandomVlorkJumpSFX(double volume = -1);
    void playRandomVlorkHitSFX(double volume = -1);
    void playVlorkJumpLandSFX(double volume);
    void playVlorkKO_SFX(double volume);
    void playVlorkHitHardSFX(double volume);
    void playWaterSplashSFX(double volume);
    // A vanishing critter.
    void playRandomPoofSFX(double volume = -1);

    // Blocks: hit and break by material, and the sounds of a block striking something.
    void playRandomIceCrushSFX(double volume = -1);
    void playRandomIceHitSFX(double volume = -1);
    void playRandomStoneCrushSFX(double volume = -1);
    void playRandomStoneHitSFX(double volume = -1);
    void playRandomStoneHitAndGrindSFX(double volume = -1);
    void playRandomWoodCrushSFX(double volume = -1);
    void playRandomWoodHitSFX(double volume = -1);
    void playRandomWoodHitShortSFX(double volume = -1);
    void playIceHit4SFX(double volume);

    // The music tracks: a track resumes where it last stopped and fades in, or fades out and
    // remembers where it stopped. They come with the music; for now each call only notes
    // which track the levels asked for.
    void playMenuMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopMenuMusic(bool fade = true, double seconds = 4);
    void playTravelsMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopTravelsMusic(bool fade = true, double seconds = 4);
    const std::string& musicAskedFor() const { return musicAskedFor_; }

private:
    platform::SoundChannelPtr play(const std::string& name, double volume, double fromMs = 0);
    void playRandom(const char* prefix, int variants, double volume);

    bool soundOn_ = true;
    double musicVolume_ = DEFAULT_MUSIC_VOLUME;
    platform::SoundChannelPtr walkChannel_;
    double walkPosition_ = 0;
    bool walkPlaying_ = false;
    std::string musicAskedFor_;
};

}  // namespace vlork
