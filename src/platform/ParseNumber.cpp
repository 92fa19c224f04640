/*
 * Adds limits and message wording to readNumber.
 */
#include "platform/ParseNumber.h"

#include "platform/Quote.h"

namespace platform {

std::string readCount(std::string_view what, std::string_view text, std::uint64_t& out, std::uint64_t min,
                      std::uint64_t max) {
    std::uint64_t v = 0;
    NumberRead r = readNumber(text, v);
    std::string reason(what);
    reason += ' ';
    reason += inQuotes(text);
    // A number too big for 64 bits reads the same as one above `max`.
    if (r == NumberRead::OutOfRange || (r == NumberRead::Ok && v > max))
        return reason + " is out of range (the largest is " + std::to_string(max) + ")";
    if (r != NumberRead::Ok || v < min) return reason + " is not a whole number of " + std::to_string(min) + " or more";
    // Reached only on success; a failed read leaves `out` untouched.
    out = v;
    return {};
}

}  // namespace platform
