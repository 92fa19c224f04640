#include "platform/Quote.h"

#include <cstdint>
#include <cstdio>

namespace platform {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when
// the first byte does not begin one (overlong forms, surrogates and values past U+10FFFF are
// not well formed).
std::size_t decodeUtf8(std::string_view s, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, min = 0x80, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, min = 0x800, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Characters that would vanish or break the line: C0 and C1 controls, DEL, the byte order mark.
bool isInvisible(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFEFF; }

void appendEscape(std::string& out, const char* format, unsigned value) {
    char buf[12];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    std::size_t shown = 0;
    while (!text.empty()) {
        if (shown == MAX_SHOWN) {
            out += "\u2026";
            break;
        }
        char32_t cp = 0;
        std::size_t len = decodeUtf8(text, cp);
        if (len == 0) {
            appendEscape(out, "\\x%02X", static_cast<unsigned char>(text.front()));
            len = 1;
        } else if (cp == '\\') {
            out += "\\\\";
        } else if (isInvisible(cp)) {
            appendEscape(out, cp < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(cp));
        } else {
            out.append(text.substr(0, len));
        }
        text.remove_prefix(len);
        ++shown;
    }
    return out;
}

std::string inQuotes(std::string_view text) {
    std::string out(1, '\'');
    out += printable(text);
    out += '\'';
    return out;
}

}  // namespace platform
