#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How text from outside (a script line, a command-line value, a file name) appears in a
// message: one line of valid UTF-8 whatever the input, and short whatever its length. At most
// MAX_SHOWN characters, then "…"; control characters (NUL among them), the byte order mark and
// bytes that are not UTF-8 are shown as escapes (\x00, \uFEFF, \xFF), a backslash as \\. An
// escape counts as one character.
constexpr std::size_t MAX_SHOWN = 80;
std::string printable(std::string_view text);

// The same in single quotes.
std::string inQuotes(std::string_view text);

}  // namespace platform
