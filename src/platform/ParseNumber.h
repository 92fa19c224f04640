#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <string_view>
#include <system_error>

namespace platform {

// Strict number parsing for command lines and scripts: the whole text must be the number,
// no sign for unsigned types, no spaces, no "nan" or "inf".
template <std::integral T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+') return false;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

inline bool parseNumber(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+') return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace platform
