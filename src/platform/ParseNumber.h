#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

enum class NumberRead { Ok, NotANumber, OutOfRange };

// Strict number parsing for command lines and scripts: the whole text must be the number,
// no sign for unsigned types, no spaces, no "nan" or "inf". A whole number too large for the
// type is out of range, not "not a number", so that a message can say which.
template <std::integral T>
NumberRead readNumber(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+') return NumberRead::NotANumber;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (end != text.data() + text.size()) return NumberRead::NotANumber;
    if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
    if (ec != std::errc{}) return NumberRead::NotANumber;
    out = v;
    return NumberRead::Ok;
}

template <std::integral T>
bool parseNumber(std::string_view text, T& out) {
    return readNumber(text, out) == NumberRead::Ok;
}

// Reads a whole number from `min` to `max` into `out`. When it cannot, the reason for a
// message: "WHAT 'TEXT' is not a whole number of MIN or more" or "WHAT 'TEXT' is out of range
// (the largest is MAX)", with TEXT shown as input is in messages.
std::string readCount(std::string_view what, std::string_view text, std::uint64_t& out, std::uint64_t min = 0,
                      std::uint64_t max = std::numeric_limits<std::uint64_t>::max());

inline bool parseNumber(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+') return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace platform
