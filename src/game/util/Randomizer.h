#pragma once

#include <cstdint>

namespace vlork {

// The game's one random source: every random draw of the game goes through it, so a seed
// and the same inputs give the same run.
class Randomizer {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 20240611;

    static void seed(std::uint64_t n);
    // Uniform in [0, 1).
    static double random();
    // Every integer from low to high, both included, equally likely.
    static int randIntInRange(int low, int high);
    // A real from low up to, but not including, high + 1.
    static double randNumberInRange(int low, int high);
};

}  // namespace vlork
