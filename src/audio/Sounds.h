#pragma once

// Every sound of the game, one function a family; the library names them.

#include "audio/Signal.h"

namespace audio::sounds {

// Where each family sits. Effects leave room above them: callers ask for more than full
// volume on strong blows, and several play at once.
inline constexpr Level IMPACT{-12, -3};
// A block hit by a critter is asked for up to 1.68 (a blow of a critter of scale 1.4), so it
// keeps 4.6 dB clear of full scale.
inline constexpr Level BLOW{-13.6, -4.6};
inline constexpr Level CALL{-13, -3};
// Heard over and over (the steps) or at the edge of things (a critter's poof).
inline constexpr Level SOFT{-17, -4};
// Music plays at a fraction of full volume, so it is mastered full.
inline constexpr Level MUSIC{-15, -1, MUSIC_WINDOW};

// Blocks, by material.
platform::PcmBuffer woodHit(int variant);
platform::PcmBuffer woodHitShort(int variant);
platform::PcmBuffer woodCrush(int variant);
platform::PcmBuffer stoneHit(int variant);
platform::PcmBuffer stoneHitAndGrind(int variant);
platform::PcmBuffer stoneCrush(int variant);
platform::PcmBuffer iceHit(int variant);
platform::PcmBuffer iceCrush(int variant);

// The hero and the world.
platform::PcmBuffer poof(int variant);
platform::PcmBuffer heroJump(int variant);
platform::PcmBuffer heroJumpLand();
platform::PcmBuffer heroHit(int variant);
platform::PcmBuffer heroHardHit();
platform::PcmBuffer heroKnockOut();
platform::PcmBuffer heroWalk();
platform::PcmBuffer waterSplash();
platform::PcmBuffer logoTwinkle();

// Critter calls.
platform::PcmBuffer bear(int variant);
platform::PcmBuffer bearMulti();
platform::PcmBuffer beaver(int variant);
platform::PcmBuffer beaverMulti();
platform::PcmBuffer penguinMulti();
platform::PcmBuffer ram(int variant);
platform::PcmBuffer ramMulti();

// Music loops.
platform::PcmBuffer menuMusic();
platform::PcmBuffer travelsMusic();
platform::PcmBuffer animalMusic();
platform::PcmBuffer battleMusic();
platform::PcmBuffer magicalMusic();

}  // namespace audio::sounds
