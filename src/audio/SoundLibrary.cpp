/*
 * Ties each sound's name to the function that synthesises it and hands the results out. A lookup
 * finds the table entry; from there a sound is either made afresh or taken from a library that is
 * built once and kept for the rest of the run. The library is a vector parallel to the table, so
 * an entry's position in the table is also the position of its finished buffer. Registration gives
 * the mixer callbacks that copy from this library.
 */
#include "audio/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/Sounds.h"

namespace audio {

namespace {

using K = SoundKind;
namespace s = sounds;

// The lambdas capture nothing, which lets them convert to the plain function pointer in SoundEntry
// and keeps the table constexpr. The array takes its size from the entries, so adding a line is
// enough to add a sound. Names must be unique, as the search stops at the first match.
constexpr std::array CATALOGUE{
    SoundEntry{"IceCrush1SFX", K::Effect, [] { return s::iceCrush(1); }},
    SoundEntry{"IceCrush2SFX", K::Effect, [] { return s::iceCrush(2); }},
    SoundEntry{"IceHit1SFX", K::Effect, [] { return s::iceHit(1); }},
    SoundEntry{"IceHit2SFX", K::Effect, [] { return s::iceHit(2); }},
    SoundEntry{"IceHit3SFX", K::Effect, [] { return s::iceHit(3); }},
    SoundEntry{"IceHit4SFX", K::Effect, [] { return s::iceHit(4); }},
    SoundEntry{"StoneCrush1SFX", K::Effect, [] { return s::stoneCrush(1); }},
    SoundEntry{"StoneCrush2SFX", K::Effect, [] { return s::stoneCrush(2); }},
    SoundEntry{"StoneCrush3SFX", K::Effect, [] { return s::stoneCrush(3); }},
    SoundEntry{"StoneHit1SFX", K::Effect, [] { return s::stoneHit(1); }},
    SoundEntry{"StoneHit2SFX", K::Effect, [] { return s::stoneHit(2); }},
    SoundEntry{"StoneHit3SFX", K::Effect, [] { return s::stoneHit(3); }},
    SoundEntry{"StoneHitAndGrind1SFX", K::Effect, [] { return s::stoneHitAndGrind(1); }},
    SoundEntry{"StoneHitAndGrind2SFX", K::Effect, [] { return s::stoneHitAndGrind(2); }},
    SoundEntry{"WoodCrush1SFX", K::Effect, [] { return s::woodCrush(1); }},
    SoundEntry{"WoodCrush2SFX", K::Effect, [] { return s::woodCrush(2); }},
    SoundEntry{"WoodHit1SFX", K::Effect, [] { return s::woodHit(1); }},
    SoundEntry{"WoodHit2SFX", K::Effect, [] { return s::woodHit(2); }},
    SoundEntry{"WoodHit3SFX", K::Effect, [] { return s::woodHit(3); }},
    SoundEntry{"WoodHitShort1SFX", K::Effect, [] { return s::woodHitShort(1); }},
    SoundEntry{"WoodHitShort2SFX", K::Effect, [] { return s::woodHitShort(2); }},
    SoundEntry{"WoodHitShort3SFX", K::Effect, [] { return s::woodHitShort(3); }},
    SoundEntry{"Poof1SFX", K::Effect, [] { return s::poof(1); }},
    SoundEntry{"Poof2SFX", K::Effect, [] { return s::poof(2); }},
    SoundEntry{"Poof3SFX", K::Effect, [] { return s::poof(3); }},
    SoundEntry{"VlorkJump1SFX", K::Effect, [] { return s::heroJump(1); }},
    SoundEntry{"VlorkJump2SFX", K::Effect, [] { return s::heroJump(2); }},
    SoundEntry{"VlorkJump3SFX", K::Effect, [] { return s::heroJump(3); }},
    SoundEntry{"VlorkHit1SFX", K::Effect, [] { return s::heroHit(1); }},
    SoundEntry{"VlorkHit2SFX", K::Effect, [] { return s::heroHit(2); }},
    SoundEntry{"WaterSplashSFX", K::Effect, [] { return s::waterSplash(); }},
    SoundEntry{"VlorkJumpLandSFX", K::Effect, [] { return s::heroJumpLand(); }},
    SoundEntry{"VlorkHardHitSFX", K::Effect, [] { return s::heroHardHit(); }},
    SoundEntry{"VlorkKnockOutSFX", K::Effect, [] { return s::heroKnockOut(); }},
    SoundEntry{"Bear1SFX", K::Effect, [] { return s::bear(1); }},
    SoundEntry{"Bear2SFX", K::Effect, [] { return s::bear(2); }},
    SoundEntry{"BearMultiSFX", K::Effect, [] { return s::bearMulti(); }},
    SoundEntry{"Beaver1SFX", K::Effect, [] { return s::beaver(1); }},
    SoundEntry{"Beaver2SFX", K::Effect, [] { return s::beaver(2); }},
    SoundEntry{"BeaverMultiSFX", K::Effect, [] { return s::beaverMulti(); }},
    SoundEntry{"PenguinMultiSFX", K::Effect, [] { return s::penguinMulti(); }},
    SoundEntry{"Ram1SFX", K::Effect, [] { return s::ram(1); }},
    SoundEntry{"Ram2SFX", K::Effect, [] { return s::ram(2); }},
    SoundEntry{"Ram3SFX", K::Effect, [] { return s::ram(3); }},
    // The game knows the ram group's call by this spelling.
    SoundEntry{"RamMutliSFX", K::Effect, [] { return s::ramMulti(); }},
    SoundEntry{"LogoTwinkle", K::Effect, [] { return s::logoTwinkle(); }},
    SoundEntry{"VlorkWalkSFX", K::Loop, [] { return s::heroWalk(); }},
    SoundEntry{"MenuMusic", K::Music, [] { return s::menuMusic(); }},
    SoundEntry{"TravelsMusic", K::Music, [] { return s::travelsMusic(); }},
    SoundEntry{"AnimalMusic", K::Music, [] { return s::animalMusic(); }},
    SoundEntry{"BattleMusic", K::Music, [] { return s::battleMusic(); }},
    SoundEntry{"MagicalMusic", K::Music, [] { return s::magicalMusic(); }},
};

// Returns a pointer into the table itself, not to a copy; sharedSound subtracts the table's start
// from it to get an index. The match is exact, including case.
const SoundEntry* find(std::string_view name) {
    for (const SoundEntry& e : CATALOGUE)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

std::span<const SoundEntry> soundCatalogue() { return CATALOGUE; }

platform::PcmBuffer synthesise(std::string_view name) {
    if (const SoundEntry* e = find(name)) return e->make();
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::fprintf(stderr, "vlork: no sound is made under the name \"%.*s\"\n", int(name.size()), name.data());
    return {};
}

namespace {

// The whole library, made once on every core. The game asks for every sound at start-up
// anyway, and made one after another they take most of a second.
const std::vector<std::shared_ptr<const platform::PcmBuffer>>& library() {
    static std::vector<std::shared_ptr<const platform::PcmBuffer>> made;
    static std::once_flag once;
    // Threads that arrive while the library is being made wait here until it is complete, so no
    // caller sees a half-filled vector. Later calls go straight through.
    std::call_once(once, [] {
        // The slots exist before any thread starts. Each worker then writes only to slots whose
        // numbers it has drawn, and the vector does not move under them, so no lock is needed.
        made.resize(CATALOGUE.size());
        // The long ones first, so no core is left with a track at the end.
        std::vector<std::size_t> order(CATALOGUE.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Kinds compare by their order in the enum, so Music comes before Loop and Loop before
        // Effect; reordering SoundKind would change the schedule. Here the music at indices 47 to
        // 51 goes first, then the walking loop at 46, then 0 to 45.
        std::stable_sort(order.begin(), order.end(),
                         [](std::size_t a, std::size_t b) { return CATALOGUE[a].kind > CATALOGUE[b].kind; });
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            // fetch_add gives each worker a different k, so no sound is made twice, and a worker
            // that draws a short sound soon comes back for another. The results go to the
            // catalogue's index, order[k], not to k.
            for (std::size_t k; (k = next.fetch_add(1)) < order.size();)
                made[order[k]] = std::make_shared<const platform::PcmBuffer>(CATALOGUE[order[k]].make());
        };
        // hardware_concurrency may return 0 when the count is unknown; that becomes 1, and the
        // calling thread does all the work.
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> helpers;
        // Counting starts at 1 because the calling thread is a worker as well.
        for (unsigned i = 1; i < cores; ++i) helpers.emplace_back(work);
        work();
        // The helpers use `next` and `order` by reference, so they must end before those locals go
        // out of scope.
        for (std::thread& t : helpers) t.join();
    });
    return made;
}

}  // namespace

// An unknown name returns null before library() is reached, so it does not set off the synthesis.
std::shared_ptr<const platform::PcmBuffer> sharedSound(std::string_view name) {
    const SoundEntry* e = find(name);
    return e ? library()[static_cast<std::size_t>(e - CATALOGUE.data())] : nullptr;
}

void registerAllSounds(platform::SoundMixer& mixer) {
    for (const SoundEntry& e : CATALOGUE) {
        const std::string_view name = e.name;
        // The callback returns a copy of the shared buffer. Dereferencing without a check relies
        // on the name coming from the catalogue, for which sharedSound has an entry. Nothing is
        // synthesised by this loop itself; the first callback to run builds the library if it is
        // not there yet.
        mixer.registerSound(std::string(name), [name] { return *sharedSound(name); });
    }
}

}  // namespace audio
