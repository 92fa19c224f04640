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

    void playVlorkWalk();
    void stopVlorkWalk();
    void playRandomVlorkJumpSFX(double volume = -1);
    void playRandomVlorkHitSFX(double volume = -1);
    void playVlorkJumpLandSFX(double volume);
    void playVlorkKO_SFX(double volume);
    void playVlorkHitHardSFX(double volume);
    void playWaterSplashSFX(double volume);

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
    platform::SoundChannelPtr walkChannel_;
    double walkPosition_ = 0;
    bool walkPlaying_ = false;
    std::string musicAskedFor_;
};

}  // namespace vlork
