// The sound manager through the real mixer on the virtual clock: sounds of known lengths
// (tracks 10 s, the walk 1 s, every effect 0.1 s), so positions and ends are easy to tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/Analysis.h"
#include "audio/SoundLibrary.h"
#include "game/manager/SoundManager.h"
#include "game/util/Randomizer.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"

using namespace vlork;
using Music = SoundManager::Music;
using State = SoundManager::TrackState;
using platform::PcmBuffer;

namespace {

const std::vector<std::string> TRACKS{"MenuMusic", "TravelsMusic", "AnimalMusic", "BattleMusic", "MagicalMusic"};
constexpr double TRACK_MS = 10000;
constexpr double WALK_MS = 1000;

PcmBuffer lasting(double ms) {
    PcmBuffer b;
    b.samples.assign(static_cast<std::size_t>(ms * PcmBuffer::SAMPLE_RATE / 1000), 1000);
    return b;
}

using OneShot = void (SoundManager::*)(double);

struct Effect {
    OneShot play;
    const char* asset;
};

using S = SoundManager;
const std::vector<Effect> EFFECTS{
    {&S::playIceCrush1SFX, "IceCrush1SFX"},       {&S::playIceCrush2SFX, "IceCrush2SFX"},
    {&S::playIceHit1SFX, "IceHit1SFX"},           {&S::playIceHit2SFX, "IceHit2SFX"},
    {&S::playIceHit3SFX, "IceHit3SFX"},           {&S::playIceHit4SFX, "IceHit4SFX"},
    {&S::playStoneCrush1SFX, "StoneCrush1SFX"},   {&S::playStoneCrush2SFX, "StoneCrush2SFX"},
    {&S::playStoneCrush3SFX, "StoneCrush3SFX"},   {&S::playStoneHit1SFX, "StoneHit1SFX"},
    {&S::playStoneHit2SFX, "StoneHit2SFX"},       {&S::playStoneHit3SFX, "StoneHit3SFX"},
    {&S::playStoneHitAndGrind1SFX, "StoneHitAndGrind1SFX"},
    {&S::playStoneHitAndGrind2SFX, "StoneHitAndGrind2SFX"},
    {&S::playWoodCrush1SFX, "WoodCrush1SFX"},     {&S::playWoodCrush2SFX, "WoodCrush2SFX"},
    {&S::playWoodHit1SFX, "WoodHit1SFX"},         {&S::playWoodHit2SFX, "WoodHit2SFX"},
    {&S::playWoodHit3SFX, "WoodHit3SFX"},         {&S::playWoodHitShort1SFX, "WoodHitShort1SFX"},
    {&S::playWoodHitShort2SFX, "WoodHitShort2SFX"}, {&S::playWoodHitShort3SFX, "WoodHitShort3SFX"},
    {&S::playPoof1SFX, "Poof1SFX"},               {&S::playPoof2SFX, "Poof2SFX"},
    {&S::playPoof3SFX, "Poof3SFX"},               {&S::playVlorkJump1SFX, "VlorkJump1SFX"},
    {&S::playVlorkJump2SFX, "VlorkJump2SFX"},     {&S::playVlorkJump3SFX, "VlorkJump3SFX"},
    {&S::playVlorkHit1SFX, "VlorkHit1SFX"},       {&S::playVlorkHit2SFX, "VlorkHit2SFX"},
    {&S::playWaterSplashSFX, "WaterSplashSFX"},   {&S::playVlorkJumpLandSFX, "VlorkJumpLandSFX"},
    {&S::playVlorkHitHardSFX, "VlorkHardHitSFX"}, {&S::playVlorkKO_SFX, "VlorkKnockOutSFX"},
    {&S::playBear1SFX, "Bear1SFX"},               {&S::playBear2SFX, "Bear2SFX"},
    {&S::playBearMultiSFX, "BearMultiSFX"},       {&S::playBeaver1SFX, "Beaver1SFX"},
    {&S::playBeaver2SFX, "Beaver2SFX"},           {&S::playBeaverMultiSFX, "BeaverMultiSFX"},
    {&S::playPneguinMultiSFX, "PenguinMultiSFX"}, {&S::playRam1SFX, "Ram1SFX"},
    {&S::playRam2SFX, "Ram2SFX"},                 {&S::playRam3SFX, "Ram3SFX"},
    {&S::playRamMultiSFX, "RamMutliSFX"},         {&S::playLogoTwinkle, "LogoTwinkle"},
};

struct Family {
    const char* name;
    OneShot play;
    std::vector<std::string> variants;
};

const std::vector<Family> FAMILIES{
    {"ice crush", &SoundManager::playRandomIceCrushSFX, {"IceCrush1SFX", "IceCrush2SFX"}},
    {"ice hit", &SoundManager::playRandomIceHitSFX, {"IceHit1SFX", "IceHit2SFX", "IceHit3SFX", "IceHit4SFX"}},
    {"stone crush", &SoundManager::playRandomStoneCrushSFX, {"StoneCrush1SFX", "StoneCrush2SFX", "StoneCrush3SFX"}},
    {"stone hit", &SoundManager::playRandomStoneHitSFX, {"StoneHit1SFX", "StoneHit2SFX", "StoneHit3SFX"}},
    {"stone hit and grind", &SoundManager::playRandomStoneHitAndGrindSFX,
     {"StoneHitAndGrind1SFX", "StoneHitAndGrind2SFX"}},
    {"wood crush", &SoundManager::playRandomWoodCrushSFX, {"WoodCrush1SFX", "WoodCrush2SFX"}},
    {"wood hit", &SoundManager::playRandomWoodHitSFX, {"WoodHit1SFX", "WoodHit2SFX", "WoodHit3SFX"}},
    {"wood hit short", &SoundManager::playRandomWoodHitShortSFX,
     {"WoodHitShort1SFX", "WoodHitShort2SFX", "WoodHitShort3SFX"}},
    {"poof", &SoundManager::playRandomPoofSFX, {"Poof1SFX", "Poof2SFX", "Poof3SFX"}},
    {"hero jump", &SoundManager::playRandomVlorkJumpSFX, {"VlorkJump1SFX", "VlorkJump2SFX", "VlorkJump3SFX"}},
    {"hero hit", &SoundManager::playRandomVlorkHitSFX, {"VlorkHit1SFX", "VlorkHit2SFX"}},
};

// A runtime on the virtual clock with the manager's sounds registered, and the manager.
struct Rig {
    Rig() {
        for (const std::string& t : TRACKS) mixer.registerSound(t, [] { return lasting(TRACK_MS); });
        mixer.registerSound("VlorkWalkSFX", [] { return lasting(WALK_MS); });
        for (const Effect& e : EFFECTS) mixer.registerSound(e.asset, [] { return lasting(100); });
        sound = std::make_unique<SoundManager>();
    }
    ~Rig() { sound.reset(); }

    void ms(int n) {
        for (int i = 0; i < n / platform::Runtime::FRAME_MS; ++i) {
            clock.advance(platform::Runtime::FRAME_MS);
            runtime.runFrame();
        }
    }
    int playsOf(const std::string& name) const {
        int n = 0;
        for (const auto& p : mixer.log()) n += p.name == name;
        return n;
    }

    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    platform::SoundMixer& mixer = runtime.sound();
    std::unique_ptr<SoundManager> sound;
};

}  // namespace

namespace {

// The steps of a case, on the menu track.
using Step = std::function<void(Rig&)>;
Step play(double seconds = 4, bool resume = true, bool fade = true) {
    return [=](Rig& r) { r.sound->playMenuMusic(resume, fade, seconds); };
}
Step stop(double seconds = 4, bool fade = true) { return [=](Rig& r) { r.sound->stopMenuMusic(fade, seconds); }; }
Step wait(int ms) { return [=](Rig& r) { r.ms(ms); }; }
Step musicVolume(double v) { return [=](Rig& r) { r.sound->setMusicVolume(v); }; }
Step mute() { return [](Rig& r) { r.sound->setSoundOn(false); }; }

}  // namespace

// One track from a fresh start: the steps, then where it stands. The fades use the tweening
// engine's default easing, quadOut: a fade-in has reached 3/4 of its way at half time, a
// fade-out keeps (1 - k)^2 of its start volume at k of its time.
TEST(SoundManagerTracks, MoveBetweenStoppedPlayingAndFadingOut) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        State state;
        double volume;    // the channel's; -1: no channel
        double position;  // the channel's, or where the next start resumes when stopped
        int plays;        // channels started
    };
    const double V = SoundManager::DEFAULT_MUSIC_VOLUME;
    const std::vector<Case> cases{
        {"a start fades in from silence, from its first frame on", {play()}, State::Playing, 0, 0, 1},
        {"half way through the fade-in", {play(), wait(2000)}, State::Playing, V * 0.75, 2000, 1},
        {"the fade-in done", {play(), wait(5000)}, State::Playing, V, 5000, 1},
        {"a start while it plays changes nothing, its fade included", {play(), wait(1000), play(1), wait(1000)},
         State::Playing, V * 0.75, 2000, 1},
        {"a stop fades out", {play(), wait(4000), stop(2), wait(1000)}, State::FadingOut, V * 0.25, 5000, 1},
        {"the fade-out done: stopped, its position remembered", {play(), wait(4000), stop(1), wait(1000)},
         State::Stopped, -1, 5000, 1},
        {"a stop of a stopped track changes nothing", {stop(), wait(1000)}, State::Stopped, -1, 0, 0},
        {"a stop during the fade-in fades out from the volume reached", {play(), wait(2000), stop(2), wait(1000)},
         State::FadingOut, V * 0.75 * 0.25, 3000, 1},
        {"a start during the fade-out goes on from the volume and the position reached",
         {play(), wait(4000), stop(2), wait(1000), play()}, State::Playing, V * 0.25, 5000, 2},
        {"... fading in from there; the fade-out never completes",
         {play(), wait(4000), stop(2), wait(1000), play(), wait(4000)}, State::Playing, V, 9000, 2},
        {"a second stop replaces the first fade from the volume reached; the first's end passes",
         {play(), wait(4000), stop(1), wait(500), stop(1), wait(500)}, State::FadingOut, V * 0.25 * 0.25, 5000, 1},
        {"... and the track stops once, when the last fade completes",
         {play(), wait(4000), stop(1), wait(500), stop(1), wait(1000)}, State::Stopped, -1, 5500, 1},
        {"at its end the track goes on from 0 on the same channel", {play(), wait(10500)}, State::Playing, V, 500, 1},
        {"a fade-out across the end stays a fade-out", {play(), wait(9000), stop(2), wait(1500)}, State::FadingOut,
         V * 0.25 * 0.25, 500, 1},
        {"... and remembers the position past the end", {play(), wait(9500), stop(1), wait(1000)}, State::Stopped,
         -1, 500, 1},
        {"a start from stopped resumes where the stop left it, from silence",
         {play(), wait(4000), stop(1), wait(2000), play()}, State::Playing, 0, 5000, 2},
        {"a change of musicVolume is for later fade-ins only", {play(), wait(5000), musicVolume(0.5), wait(1000)},
         State::Playing, V, 6000, 1},
        {"muted, a fade-out still completes and remembers its position",
         {mute(), play(), wait(4000), stop(1), wait(1000)}, State::Stopped, -1, 5000, 1},
        {"muted, the track still ends and goes on", {mute(), play(), wait(10500)}, State::Playing, V, 500, 1},
        {"the screens' start of the menu music: from 0 to musicVolume over 12 s",
         {musicVolume(0), play(12), stop(0.1), musicVolume(V), play(12), wait(6000)}, State::Playing, V * 0.75, 6000,
         2},
        {"without resume a start begins at 0; without fade it is at musicVolume at once",
         {play(), wait(3000), stop(1), wait(1000), play(4, false, false)}, State::Playing, V, 0, 2},
        {"without fade a stop is at once", {play(), wait(3000), stop(4, false)}, State::Stopped, -1, 3000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        for (const Step& step : c.steps) step(rig);
        const SoundManager& s = *rig.sound;
        EXPECT_EQ(s.trackState(Music::Menu), c.state);
        const auto& channel = s.trackChannel(Music::Menu);
        if (c.volume < 0) {
            EXPECT_EQ(channel, nullptr);
            EXPECT_DOUBLE_EQ(s.trackResumePosition(Music::Menu), c.position);
        } else {
            ASSERT_NE(channel, nullptr);
            EXPECT_NEAR(channel->volume(), c.volume, 1e-9);
            EXPECT_DOUBLE_EQ(channel->position(), c.position);
            EXPECT_TRUE(channel->playing());
        }
        EXPECT_EQ(rig.playsOf("MenuMusic"), c.plays);
        // Whatever happened, at most the current channel plays.
        EXPECT_EQ(rig.mixer.activeChannels(), channel ? 1u : 0u);
    }
}

// Every track has its own state and asset; one does not disturb another.
TEST(SoundManagerTracks, TheFiveTracksAreIndependent) {
    Rig rig;
    SoundManager& s = *rig.sound;
    const std::vector<std::pair<std::function<void()>, std::function<void()>>> calls{
        {[&] { s.playMenuMusic(); }, [&] { s.stopMenuMusic(true, 1); }},
        {[&] { s.playTravelsMusic(); }, [&] { s.stopTravelsMusic(true, 1); }},
        {[&] { s.playAnimalsMusic(); }, [&] { s.stopAnimalsMusic(true, 1); }},
        {[&] { s.playBattleMusic(); }, [&] { s.stopBattleMusic(true, 1); }},
        {[&] { s.playMagicalMusic(); }, [&] { s.stopMagicalMusic(true, 1); }},
    };
    // Started one second apart with the default fade.
    for (const auto& c : calls) {
        c.first();
        EXPECT_EQ(rig.mixer.log().back().volume, 0) << "the first start is from silence, not a blip of 0.15";
        rig.ms(1000);
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Music m = SoundManager::ALL_MUSIC[i];
        EXPECT_EQ(SoundManager::trackAsset(m), TRACKS[i]);
        EXPECT_EQ(s.trackChannel(m)->soundName(), TRACKS[i]);
        EXPECT_DOUBLE_EQ(s.trackChannel(m)->position(), 1000.0 * double(calls.size() - i));
    }
    calls[1].second();
    rig.ms(1000);
    for (Music m : SoundManager::ALL_MUSIC)
        EXPECT_EQ(s.trackState(m), m == Music::Travels ? State::Stopped : State::Playing);
    EXPECT_DOUBLE_EQ(s.trackResumePosition(Music::Travels), 5000);
    EXPECT_EQ(rig.mixer.activeChannels(), 4u);
    // A stop taken back at once by a start: each goes on where it was, at the volume it had.
    std::vector<double> volumes, positions;
    for (Music m : SoundManager::ALL_MUSIC) {
        const auto& c = s.trackChannel(m);
        volumes.push_back(c ? c->volume() : 0);
        positions.push_back(c ? c->position() : s.trackResumePosition(m));
    }
    for (const auto& c : calls) {
        c.second();
        c.first();
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Music m = SoundManager::ALL_MUSIC[i];
        EXPECT_EQ(s.trackState(m), State::Playing) << TRACKS[i];
        EXPECT_DOUBLE_EQ(s.trackChannel(m)->volume(), volumes[i]) << TRACKS[i];
        EXPECT_DOUBLE_EQ(s.trackChannel(m)->position(), positions[i]) << TRACKS[i];
    }
}

// A channel that is no longer a track's or the walk's changes nothing when its end comes.
TEST(SoundManagerTracks, AReplacedChannelRestartsNothing) {
    Rig rig;
    SoundManager& s = *rig.sound;
    s.playMenuMusic();
    rig.ms(3300);
    s.stopMenuMusic(true, 2);
    rig.ms(1000);
    const auto oldTrack = s.trackChannel(Music::Menu);
    s.playMenuMusic();  // during the fade-out: a new channel from where the old one was
    s.playVlorkWalk();
    rig.ms(300);
    const auto oldWalk = s.walkChannel();
    s.stopVlorkWalk();
    s.playVlorkWalk();
    rig.ms(100);
    ASSERT_NE(s.trackChannel(Music::Menu), oldTrack);
    ASSERT_NE(s.walkChannel(), oldWalk);
    EXPECT_EQ(s.trackResumePosition(Music::Menu), 4300);
    EXPECT_EQ(s.walkResumePosition(), 300);
    for (const auto& old : {oldTrack, oldWalk}) {
        platform::Event end(platform::Event::SOUND_COMPLETE);
        old->dispatchEvent(end);
    }
    EXPECT_EQ(s.trackResumePosition(Music::Menu), 4300);
    EXPECT_EQ(s.walkResumePosition(), 300);
    rig.ms(TRACK_MS);  // well past where the old channels would have ended
    EXPECT_EQ(rig.playsOf("MenuMusic"), 2);
    EXPECT_EQ(rig.playsOf("VlorkWalkSFX"), 2);
    EXPECT_EQ(rig.mixer.activeChannels(), 2u);
}

TEST(SoundManagerWalk, PlaysOnceLoopsAndResumesWhereItStopped) {
    Rig rig;
    SoundManager& s = *rig.sound;
    s.stopVlorkWalk();  // never started: nothing to stop
    EXPECT_EQ(s.walkChannel(), nullptr);
    EXPECT_EQ(s.walkResumePosition(), 0);

    s.playVlorkWalk();
    s.playVlorkWalk();
    rig.ms(300);
    s.playVlorkWalk();
    EXPECT_EQ(rig.playsOf("VlorkWalkSFX"), 1);
    EXPECT_EQ(rig.mixer.log().back().volume, SoundManager::SFX_VOLUME);

    s.stopVlorkWalk();
    s.stopVlorkWalk();
    EXPECT_EQ(s.walkChannel(), nullptr);
    EXPECT_EQ(s.walkResumePosition(), 300);
    rig.ms(500);
    s.playVlorkWalk();
    EXPECT_EQ(rig.mixer.log().back().startMs, 300);
    const auto channel = s.walkChannel();

    rig.ms(1000);  // across its end: the same channel goes on from the start
    EXPECT_EQ(s.walkChannel(), channel);
    EXPECT_TRUE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 300);
    EXPECT_EQ(rig.playsOf("VlorkWalkSFX"), 2);
    s.stopVlorkWalk();
    EXPECT_EQ(s.walkResumePosition(), 300);
    EXPECT_EQ(rig.mixer.activeChannels(), 0u);
}

TEST(SoundManagerLife, EverySoundIsMadeWhenTheManagerIsBuiltAndLoopsStopWithIt) {
    platform::VirtualClock clock;
    platform::Runtime runtime{clock};
    std::map<std::string, int> made;
    std::vector<std::string> names = TRACKS;
    for (const char* n : {"VlorkWalkSFX", "IceHit1SFX", "RamMutliSFX", "PenguinMultiSFX", "LogoTwinkle"})
        names.push_back(n);
    for (const std::string& n : names)
        runtime.sound().registerSound(n, [&made, n] {
            ++made[n];
            return lasting(n.ends_with("Music") ? TRACK_MS : 100);
        });
    testing::internal::CaptureStderr();  // the effects not registered here are said once
    auto sound = std::make_unique<SoundManager>();
    testing::internal::GetCapturedStderr();
    for (const std::string& n : names) EXPECT_EQ(made[n], 1) << n;
    sound->playIceHit1SFX(1);
    sound->playRamMultiSFX(1);
    sound->playPneguinMultiSFX(1);
    sound->playLogoTwinkle(1);
    sound->playVlorkWalk();
    sound->playBattleMusic();
    for (const std::string& n : names) EXPECT_EQ(made[n], 1) << n;

    sound.reset();
    EXPECT_EQ(runtime.sound().activeChannels(), 4u) << "the one-shots play out; the loops stop";
    for (int i = 0; i < 500; ++i) {
        clock.advance(platform::Runtime::FRAME_MS);
        runtime.runFrame();
    }
    EXPECT_EQ(runtime.sound().activeChannels(), 0u);
}

TEST(SoundManagerSwitch, SoundOnSetsTheGlobalVolume) {
    Rig rig;
    SoundManager& s = *rig.sound;
    EXPECT_TRUE(s.soundOn());
    EXPECT_EQ(rig.mixer.globalVolume(), 1);
    s.setSoundOn(false);
    EXPECT_FALSE(s.soundOn());
    EXPECT_EQ(rig.mixer.globalVolume(), 0);
    s.setSoundOn(true);
    EXPECT_EQ(rig.mixer.globalVolume(), 1);
}


// Each effect once from its start, at the volume passed as it is: 0 plays unheard, and a
// strong blow's volume above 1 reaches the mixer uncapped.
TEST(SoundManagerEffects, EachPlaysItsAssetAtTheVolumePassed) {
    Rig rig;
    SoundManager& s = *rig.sound;
    for (double volume : {0.8, 0.0, 1.68}) {
        rig.mixer.clearLog();
        for (const Effect& e : EFFECTS) (s.*e.play)(volume);
        ASSERT_EQ(rig.mixer.log().size(), EFFECTS.size());
        for (std::size_t i = 0; i < EFFECTS.size(); ++i) {
            EXPECT_EQ(rig.mixer.log()[i].name, EFFECTS[i].asset);
            EXPECT_EQ(rig.mixer.log()[i].volume, volume) << EFFECTS[i].asset;
            EXPECT_EQ(rig.mixer.log()[i].startMs, 0);
        }
    }
    // Overlapping effects keep their own volumes.
    EXPECT_EQ(rig.mixer.activeChannels(), 3 * EFFECTS.size());
}

// A family draws a whole number from 1 to its size with the game's one random source and
// plays that variant: the same draws as the source's own, so a seed replays them, and over
// many plays every variant comes up about as often.
TEST(SoundManagerEffects, AFamilyPicksEachVariantWithTheSeededSource) {
    Rig rig;
    SoundManager& s = *rig.sound;
    constexpr int PLAYS = 600;
    for (const Family& f : FAMILIES) {
        SCOPED_TRACE(f.name);
        const int n = int(f.variants.size());
        Randomizer::seed(77);
        std::vector<std::string> expected;
        for (int i = 0; i < PLAYS; ++i) expected.push_back(f.variants[Randomizer::randIntInRange(1, n) - 1]);
        Randomizer::seed(77);
        rig.mixer.clearLog();
        for (int i = 0; i < PLAYS; ++i) (s.*f.play)(0.5);
        std::vector<std::string> played;
        std::map<std::string, int> count;
        for (const auto& p : rig.mixer.log()) {
            played.push_back(p.name);
            ++count[p.name];
            EXPECT_EQ(p.volume, 0.5);
        }
        EXPECT_EQ(played, expected);
        ASSERT_EQ(count.size(), f.variants.size());
        for (const std::string& v : f.variants) EXPECT_NEAR(count[v], PLAYS / n, PLAYS / n / 4) << v;
    }
}

TEST(SoundManagerEffects, AFamilyWithoutAVolumeOrWithMinusOnePlaysAtTheEffectVolume) {
    Rig rig;
    SoundManager& s = *rig.sound;
    for (const Family& f : FAMILIES) {
        rig.mixer.clearLog();
        (s.*f.play)(-1);
        (s.*f.play)(0);
        (s.*f.play)(1.2);
        ASSERT_EQ(rig.mixer.log().size(), 3u) << f.name;
        EXPECT_EQ(rig.mixer.log()[0].volume, 0.8) << f.name;
        EXPECT_EQ(rig.mixer.log()[1].volume, 0) << f.name;
        EXPECT_EQ(rig.mixer.log()[2].volume, 1.2) << f.name;
    }
    rig.mixer.clearLog();
    s.playRandomPoofSFX();
    s.playRandomVlorkJumpSFX();
    for (const auto& p : rig.mixer.log()) EXPECT_EQ(p.volume, SoundManager::SFX_VOLUME) << p.name;
}

namespace {

// What the mixer makes of one sound started at a volume, all of it.
PcmBuffer heard(const std::string& name, double volume) {
    platform::SoundMixer mixer;
    audio::registerAllSounds(mixer);
    const std::size_t frames = mixer.pcm(name)->frames();
    mixer.play(name, 0, volume);
    PcmBuffer out;
    out.channels = 2;
    out.samples.resize(2 * frames);
    mixer.mix(out.samples.data(), int(frames));
    return out;
}

// The largest volume the game asks of each effect: volumes are passed uncapped, and the
// strongest come from the biggest critters, of scale 1.4.
double largestVolume(const std::string& name) {
    const double SFX = SoundManager::DEFAULT_SFX_VOLUME;
    // A block a critter hits without breaking it: the effect volume x 300 x scale / 200.
    for (const char* family : {"IceHit", "StoneHitAndGrind", "WoodHit"})
        if (name.starts_with(family) && !name.starts_with("WoodHitShort")) return SFX * 300 * 1.4 / 200;
    // The hero hurt by a beaver: the effect volume x its scale.
    if (name.starts_with("VlorkHit")) return SFX * 1.4;
    // Everything else is asked for at most the effect volume.
    return SFX;
}

}  // namespace

// The synthesised sounds as the mixer plays them at what the game asks: none clips, and
// the music under the effects is neither lost nor in their way.
TEST(SoundManagerLoudness, NoEffectClipsAtItsLargestVolumeAndTheMusicSitsUnderTheEffects) {
    std::vector<double> effects;
    for (const Effect& e : EFFECTS) {
        const double volume = largestVolume(e.asset);
        const PcmBuffer out = heard(e.asset, volume);
        const auto [lo, hi] = std::minmax_element(out.samples.begin(), out.samples.end());
        EXPECT_LT(*hi, 32767) << e.asset << " at " << volume;
        EXPECT_GT(*lo, -32768) << e.asset << " at " << volume;
        effects.push_back(audio::levelsOf(heard(e.asset, SoundManager::SFX_VOLUME)).loudnessDb);
    }
    std::sort(effects.begin(), effects.end());
    const double effect = effects[effects.size() / 2];
    for (const std::string& track : TRACKS) {
        const double music =
            audio::levelsOf(heard(track, SoundManager::DEFAULT_MUSIC_VOLUME), audio::MUSIC_WINDOW).loudnessDb;
        EXPECT_GT(effect - music, 12) << track;
        EXPECT_LT(effect - music, 20) << track;
    }
}
