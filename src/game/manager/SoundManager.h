#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/Sound.h"

namespace platform {
class Runtime;
}

namespace vlork {

// Every sound of the game. One-shot effects play at the volume the caller passes, uncapped;
// a family picks one of its numbered variants with the game's random source; the hero's
// walking sound and the five music tracks loop until stopped and resume where they
// stopped, and the tracks fade in and out. It also holds the global sound switch.
class SoundManager {
public:
    static constexpr double DEFAULT_SFX_VOLUME = 0.8;
    static constexpr double DEFAULT_MUSIC_VOLUME = 0.15;
    static inline double SFX_VOLUME = DEFAULT_SFX_VOLUME;

    enum class Music { Menu, Travels, Animals, Battle, Magical };
    static constexpr std::array ALL_MUSIC{Music::Menu, Music::Travels, Music::Animals, Music::Battle,
                                          Music::Magical};
    enum class TrackState { Stopped, Playing, FadingOut };

    // Makes every sound it plays now, so that none is made at the moment it is played.
    SoundManager();
    // Its loops stop with it.
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool soundOn() const { return soundOn_; }
    // Silences or restores everything at once through the platform's global volume; fades,
    // loops and ends go on unheard.
    void setSoundOn(bool on);
    // The volume every fade-in of a track aims at, read when the fade-in starts.
    double musicVolume() const { return musicVolume_; }
    void setMusicVolume(double v) { musicVolume_ = v; }

    // Families: -1 stands for SFX_VOLUME.
    void playRandomIceCrushSFX(double volume = -1);
    void playRandomIceHitSFX(double volume = -1);
    void playRandomStoneCrushSFX(double volume = -1);
    void playRandomStoneHitSFX(double volume = -1);
    void playRandomStoneHitAndGrindSFX(double volume = -1);
    void playRandomWoodCrushSFX(double volume = -1);
    void playRandomWoodHitSFX(double volume = -1);
    void playRandomWoodHitShortSFX(double volume = -1);
    void playRandomPoofSFX(double volume = -1);
    void playRandomVlorkJumpSFX(double volume = -1);
    void playRandomVlorkHitSFX(double volume = -1);

    // The variants of the families.
    void playIceCrush1SFX(double volume);
    void playIceCrush2SFX(double volume);
    void playIceHit1SFX(double volume);
    void playIceHit2SFX(double volume);
    void playIceHit3SFX(double volume);
    void playIceHit4SFX(double volume);
    void playStoneCrush1SFX(double volume);
    void playStoneCrush2SFX(double volume);
    void playStoneCrush3SFX(double volume);
    void playStoneHit1SFX(double volume);
    void playStoneHit2SFX(double volume);
    void playStoneHit3SFX(double volume);
    void playStoneHitAndGrind1SFX(double volume);
    void playStoneHitAndGrind2SFX(double volume);
    void playWoodCrush1SFX(double volume);
    void playWoodCrush2SFX(double volume);
    void playWoodHit1SFX(double volume);
    void playWoodHit2SFX(double volume);
    void playWoodHit3SFX(double volume);
    void playWoodHitShort1SFX(double volume);
    void playWoodHitShort2SFX(double volume);
    void playWoodHitShort3SFX(double volume);
    void playPoof1SFX(double volume);
    void playPoof2SFX(double volume);
    void playPoof3SFX(double volume);
    void playVlorkJump1SFX(double volume);
    void playVlorkJump2SFX(double volume);
    void playVlorkJump3SFX(double volume);
    void playVlorkHit1SFX(double volume);
    void playVlorkHit2SFX(double volume);

    // Single effects.
    void playWaterSplashSFX(double volume);
    void playVlorkJumpLandSFX(double volume);
    void playVlorkHitHardSFX(double volume);
    void playVlorkKO_SFX(double volume);
    void playBear1SFX(double volume);
    void playBear2SFX(double volume);
    void playBearMultiSFX(double volume);
    void playBeaver1SFX(double volume);
    void playBeaver2SFX(double volume);
    void playBeaverMultiSFX(double volume);
    void playPneguinMultiSFX(double volume);
    void playRam1SFX(double volume);
    void playRam2SFX(double volume);
    void playRam3SFX(double volume);
    void playRamMultiSFX(double volume);
    void playLogoTwinkle(double volume);

    // The hero's walking sound: started twice it plays once; it loops while it runs.
    void playVlorkWalk();
    void stopVlorkWalk();

    // A start resumes the track where it last stopped (from the start without `resume`)
    // and fades it in over `seconds` to musicVolume (at once without `fade`); a track that
    // plays and is not fading out is left as it is. A stop fades it out and then stops it,
    // remembering where (at once without `fade`); a track that does not play is left alone.
    void playMenuMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopMenuMusic(bool fade = true, double seconds = 4);
    void playTravelsMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopTravelsMusic(bool fade = true, double seconds = 4);
    void playAnimalsMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopAnimalsMusic(bool fade = true, double seconds = 4);
    void playBattleMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopBattleMusic(bool fade = true, double seconds = 4);
    void playMagicalMusic(bool resume = true, bool fade = true, double seconds = 4);
    void stopMagicalMusic(bool fade = true, double seconds = 4);
    // The same for a track named by its value (the level scripts name theirs so).
    void playMusic(Music m, bool resume = true, bool fade = true, double seconds = 4);
    void stopMusic(Music m, bool fade = true, double seconds = 4);

    // What the loops are doing, for the trace and the tests.
    static const char* trackAsset(Music m);
    TrackState trackState(Music m) const;
    // The channel a track or the walk plays on now; null while it is stopped.
    const platform::SoundChannelPtr& trackChannel(Music m) const;
    const platform::SoundChannelPtr& walkChannel() const { return walk_.channel; }
    // Where the next start from the stopped state resumes, in ms.
    double trackResumePosition(Music m) const;
    double walkResumePosition() const { return walk_.position; }

private:
    // A sound that loops until it is stopped and resumes where it stopped: the walk and
    // each track.
    struct Loop {
        const char* asset;
        double volume;       // the volume setting its channel starts with
        double position = 0; // ms
        bool playing = false;
        platform::SoundChannelPtr channel;
        platform::ListenerId endListener = 0;
    };
    class Track;

    void effect(const char* asset, double volume);
    using OneShot = void (SoundManager::*)(double);
    template <std::size_t N>
    void playRandom(const std::array<OneShot, N>& variants, double volume);

    bool startLoop(Loop& loop, double fromMs);
    void stopLoop(Loop& loop);
    Track& track(Music m) const;

    platform::Runtime& runtime_;
    bool soundOn_ = true;
    double musicVolume_ = DEFAULT_MUSIC_VOLUME;
    // One setting for every one-shot effect; each channel keeps its own copy of it.
    double effectVolume_ = SFX_VOLUME;
    Loop walk_;
    // Shared, because the tweens of their volumes hold them weakly.
    std::array<std::shared_ptr<Track>, ALL_MUSIC.size()> tracks_;
};

}  // namespace vlork
