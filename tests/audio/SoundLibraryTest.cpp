/*
 * Checks the synthesised sounds against the names, loudness, lengths and loop points the game
 * relies on. The name lists here are the reference: the catalogue must match them exactly, and
 * most tests walk them through sound(), which fetches the library's shared copy. Measurements of
 * level and seam come from the audio analysis functions, while the likeness of variants is
 * computed here. The last test makes the sounds again and compares them with the shared copies
 * sample by sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/Analysis.h"
#include "audio/SoundLibrary.h"
#include "platform/Sound.h"

using audio::SoundKind;

namespace {

// Every sound the game plays by name, as its sound manager creates them.
const std::vector<std::string> EFFECTS{
    "IceCrush1SFX",     "IceCrush2SFX",     "IceHit1SFX",       "IceHit2SFX",
    "IceHit3SFX",       "IceHit4SFX",       "StoneCrush1SFX",   "StoneCrush2SFX",
    "StoneCrush3SFX",   "StoneHit1SFX",     "StoneHit2SFX",     "StoneHit3SFX",
    "StoneHitAndGrind1SFX", "StoneHitAndGrind2SFX", "WoodCrush1SFX", "WoodCrush2SFX",
    "WoodHit1SFX",      "WoodHit2SFX",      "WoodHit3SFX",      "WoodHitShort1SFX",
    "WoodHitShort2SFX", "WoodHitShort3SFX", "Poof1SFX",         "Poof2SFX",
    "Poof3SFX",         "VlorkJump1SFX",    "VlorkJump2SFX",    "VlorkJump3SFX",
    "VlorkHit1SFX",     "VlorkHit2SFX",     "WaterSplashSFX",   "VlorkJumpLandSFX",
    "VlorkHardHitSFX",  "VlorkKnockOutSFX", "Bear1SFX",         "Bear2SFX",
    "BearMultiSFX",     "Beaver1SFX",       "Beaver2SFX",       "BeaverMultiSFX",
    "PenguinMultiSFX",  "Ram1SFX",          "Ram2SFX",          "Ram3SFX",
    "RamMutliSFX",      "LogoTwinkle",
};
const std::vector<std::string> MUSIC{"MenuMusic", "TravelsMusic", "AnimalMusic", "BattleMusic", "MagicalMusic"};
// Kept apart from the effects because it is catalogued as a loop and tested for its seam along
// with the music.
const std::string WALK = "VlorkWalkSFX";

std::vector<std::string> allNames() {
    std::vector<std::string> all = EFFECTS;
    all.push_back(WALK);
    all.insert(all.end(), MUSIC.begin(), MUSIC.end());
    return all;
}

// Throws when there is no such sound, so a test fails with the name instead of following a null
// pointer.
const platform::PcmBuffer& sound(const std::string& name) {
    const auto pcm = audio::sharedSound(name);
    if (!pcm) throw std::runtime_error("no sound " + name);
    return *pcm;  // the library keeps it for the whole run
}

// Takes the kind from the catalogue, not from the lists above, so a wrong entry there also changes
// which limits a sound is held to.
SoundKind kindOf(const std::string& name) {
    for (const auto& e : audio::soundCatalogue())
        if (e.name == name) return e.kind;
    throw std::runtime_error("not in the catalogue: " + name);
}

// The numbered variants of each family, by the name without its number.
std::map<std::string, std::vector<std::string>> families() {
    // Cuts out the first digit and groups by what is left: "StoneHit1SFX" and "StoneHit2SFX" both
    // go to "StoneHitSFX", while "WoodHitShort1SFX" goes to "WoodHitShortSFX", apart from the
    // "WoodHitSFX" family. Names without a digit are left out.
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& n : EFFECTS) {
        const auto digit = std::find_if(n.begin(), n.end(), [](char c) { return std::isdigit(c); });
        if (digit == n.end()) continue;
        out[std::string(n.begin(), digit) + std::string(digit + 1, n.end())].push_back(n);
    }
    // A family of one has nothing to be compared with. After this each list has at least two
    // members, so taking its minimum and maximum is well defined.
    std::erase_if(out, [](const auto& f) { return f.second.size() < 2; });
    return out;
}

// Cosine similarity over the length of the shorter sound, from -1 to 1. Volume does not matter:
// {3, 4} against {6, 8} gives 50 / sqrt(25 * 100) = 1. The small term keeps silence from dividing
// zero by zero and gives 0 instead.
double correlation(const platform::PcmBuffer& a, const platform::PcmBuffer& b) {
    const std::size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a.samples[i]) * b.samples[i];
        aa += double(a.samples[i]) * a.samples[i];
        bb += double(b.samples[i]) * b.samples[i];
    }
    return ab / std::sqrt(aa * bb + 1e-9);
}

}  // namespace

TEST(SoundLibrary, TheCatalogueHoldsExactlyTheGamesSounds) {
    std::set<std::string> catalogued;
    // insert() reports whether the name was new, so a name catalogued twice fails here; the set
    // comparison below could not show it.
    for (const auto& e : audio::soundCatalogue()) EXPECT_TRUE(catalogued.insert(std::string(e.name)).second) << e.name;
    const std::vector<std::string> all = allNames();
    // Set equality works both ways: a missing sound fails, and so does an extra one.
    EXPECT_EQ(catalogued, std::set<std::string>(all.begin(), all.end()));
    for (const std::string& n : EFFECTS) EXPECT_EQ(kindOf(n), SoundKind::Effect) << n;
    EXPECT_EQ(kindOf(WALK), SoundKind::Loop);
    for (const std::string& n : MUSIC) EXPECT_EQ(kindOf(n), SoundKind::Music) << n;
}

TEST(SoundLibrary, EveryNameIsRegisteredAndPlaysSamples) {
    platform::SoundMixer mixer;
    audio::registerAllSounds(mixer);
    for (const std::string& n : allNames()) {
        ASSERT_TRUE(mixer.hasSound(n)) << n;
        const auto pcm = mixer.pcm(n);
        ASSERT_TRUE(pcm) << n;
        EXPECT_GT(pcm->frames(), 0u) << n;
        // Music is stereo; effects and the walk loop are mono.
        EXPECT_EQ(pcm->channels, kindOf(n) == SoundKind::Music ? 2 : 1) << n;
        // One sample beyond 1000, about 30 dB below full scale, is enough to show that the sound
        // is not silence.
        const bool audible = std::any_of(pcm->samples.begin(), pcm->samples.end(), [](auto s) { return std::abs(s) > 1000; });
        EXPECT_TRUE(audible) << n;
    }
}

TEST(SoundLibrary, AnUnknownNameMakesNothing) {
    // The two calls answer an unknown name differently: the shared lookup gives null, synthesis an
    // empty buffer.
    EXPECT_EQ(audio::sharedSound("NoSuchSFX"), nullptr);
    EXPECT_TRUE(audio::synthesise("NoSuchSFX").samples.empty());
    platform::SoundMixer mixer;
    audio::registerAllSounds(mixer);
    EXPECT_FALSE(mixer.hasSound("RamMultiSFX"));  // the game asks for the other spelling
}

// Effects leave 3 dB above them for blows that ask for more than full volume; music is
// played quietly and may come closer. Nothing reaches full scale.
TEST(SoundLibrary, NothingClipsAndEffectsKeepTheirHeadroom) {
    for (const std::string& n : allNames()) {
        const audio::Levels lv = audio::levelsOf(sound(n));
        // The limits lie a tenth of a decibel above -1 and -3, which leaves room for rounding.
        // -2.9 dB is about 0.72 of full scale, -0.9 dB about 0.90.
        const double ceiling = kindOf(n) == SoundKind::Music ? -0.9 : -2.9;
        EXPECT_LE(lv.peakDb, ceiling) << n;
        const auto& s = sound(n).samples;
        EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](auto v) { return v == 32767 || v == -32768; })) << n;
    }
}

TEST(SoundLibrary, LoudnessIsEvenAcrossAndWithinFamilies) {
    for (const std::string& n : EFFECTS) {
        const double loud = audio::levelsOf(sound(n)).loudnessDb;
        EXPECT_GE(loud, -18.5) << n;
        EXPECT_LE(loud, -11.0) << n;
    }
    // Effects as a whole may spread over 7.5 dB, but the variants of one family only over 2.5 dB,
    // so that switching between them does not sound like a change of volume.
    for (const auto& [family, members] : families()) {
        std::vector<double> loud;
        for (const std::string& n : members) loud.push_back(audio::levelsOf(sound(n)).loudnessDb);
        const auto [lo, hi] = std::minmax_element(loud.begin(), loud.end());
        EXPECT_LE(*hi - *lo, 2.5) << family;
    }
    for (const std::string& n : MUSIC) {
        // Music is measured with its own window and must lie between -16 and -14 dB.
        const double loud = audio::levelsOf(sound(n), audio::MUSIC_WINDOW).loudnessDb;
        EXPECT_NEAR(loud, -15.0, 1.0) << n;
    }
}

TEST(SoundLibrary, VariantsOfAFamilyDifferFromEachOther) {
    // Each pair is compared once, so a family of four gives six comparisons. The absolute value
    // makes an inverted copy count as the same sound.
    for (const auto& [family, members] : families())
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j)
                EXPECT_LT(std::abs(correlation(sound(members[i]), sound(members[j]))), 0.9)
                    << members[i] << " and " << members[j];
}

TEST(SoundLibrary, DurationsFitTheirUse) {
    // Limits in seconds, while durationMs() gives milliseconds; hence the division by 1000 below.
    struct Range {
        std::string name;
        double min, max;
    };
    const std::vector<Range> ranges{
        {"WoodHitShort1SFX", 0.05, 0.3}, {"StoneHit1SFX", 0.05, 0.5},   {"IceHit4SFX", 0.1, 0.5},
        {"WoodCrush1SFX", 0.4, 1.5},     {"StoneCrush1SFX", 0.5, 1.6},  {"VlorkJump1SFX", 0.1, 0.5},
        {"VlorkKnockOutSFX", 0.6, 2.0},  {"BearMultiSFX", 0.8, 2.2},    {"LogoTwinkle", 1.0, 3.0},
        {WALK, 0.6, 3.0},
    };
    for (const Range& r : ranges) {
        const double s = sound(r.name).durationMs() / 1000;
        EXPECT_GE(s, r.min) << r.name;
        EXPECT_LE(s, r.max) << r.name;
    }
    // A general limit for effects, which also covers those without a range of their own above.
    for (const std::string& n : EFFECTS) EXPECT_LE(sound(n).durationMs(), 3000) << n;
    for (const std::string& n : MUSIC) {
        EXPECT_GE(sound(n).durationMs(), 8000) << n;
        EXPECT_LE(sound(n).durationMs(), 20000) << n;
    }
}

// The game restarts the walk and the music when they end: the last samples must run on
// into the first without a step or a kink.
TEST(SoundLibrary, LoopsMeetThemselvesAtTheirSeam) {
    std::vector<std::string> loops = MUSIC;
    loops.push_back(WALK);
    for (const std::string& n : loops) {
        const audio::Seam seam = audio::seamOf(sound(n));
        // The jump and the change of slope at the seam are held against what is typical of the
        // same sound, so a rough sound may have a rougher seam than a smooth one.
        EXPECT_LE(seam.step, seam.typicalStep) << n;
        EXPECT_LE(seam.slopeChange, seam.typicalSlopeChange) << n;
        EXPECT_LT(seam.edge, 0.01) << n;
    }
}

TEST(SoundLibrary, SynthesisGivesTheSameBytesEveryTime) {
    // The shared copies were made on several threads; these again on this one.
    for (const std::string& n : allNames()) {
        // Calls the synthesis directly, because sharedSound() would only hand back the copy it is
        // to be compared with.
        const platform::PcmBuffer again = audio::synthesise(n);
        EXPECT_EQ(again.channels, sound(n).channels) << n;
        // The match must be exact, so the synthesis may not depend on the thread it runs on or on
        // which sounds were made before. Comparing inside EXPECT_TRUE reports the name on failure,
        // not the samples.
        EXPECT_TRUE(again.samples == sound(n).samples) << n;
    }
}
