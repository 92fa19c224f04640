/*
 * Draws numbers from one function-local 64-bit Mersenne Twister, which holds a default seed until
 * another is set; both range functions scale one draw of random.
 */
#include "game/util/Randomizer.h"

#include <cmath>
#include <random>

namespace vlork {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(Randomizer::DEFAULT_SEED);
    return e;
}
}  // namespace

void Randomizer::seed(std::uint64_t n) { engine().seed(n); }

double Randomizer::random() {
    // 53 random bits: the same sequence on every standard library.
    return double(engine()() >> 11) * 0x1.0p-53;
}

int Randomizer::randIntInRange(int low, int high) {
    // Widened to double so extreme bounds cannot overflow int. For 1 to 6 the span is 6, and a
    // draw of 0.5 gives 3 + 1 = 4.
    const double span = double(high) - double(low) + 1;
    return int(std::floor(random() * span) + low);
}

double Randomizer::randNumberInRange(int low, int high) {
    return random() * (double(high) - double(low) + 1) + low;
}

}  // namespace vlork
