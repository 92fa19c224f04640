#include "platform/Amf3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

namespace platform {

std::optional<double> Amf3Value::number() const {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return double(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

std::optional<std::int32_t> Amf3Value::wholeNumber() const {
    const std::optional<double> n = number();
    if (!n || !std::isfinite(*n) || std::trunc(*n) != *n) return std::nullopt;
    if (*n < double(std::numeric_limits<std::int32_t>::min()) || *n > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int32_t(*n);
}

namespace {

enum Marker : std::uint8_t {
    UNDEFINED = 0x00,
    NULL_MARKER = 0x01,
    FALSE_MARKER = 0x02,
    TRUE_MARKER = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    ARRAY = 0x09,
};

// The range of a signed 29-bit integer, -268435456 to 268435455.
constexpr std::int32_t INT29_MIN = -(1 << 28);
constexpr std::int32_t INT29_MAX = (1 << 28) - 1;
constexpr std::uint32_t U29_MAX = (1u << 29) - 1;

// Hostile bytes may nest deeply or repeat a large array by reference again and again;
// both are bounded so that decoding stays small in time and memory.
constexpr int MAX_DEPTH = 32;
constexpr std::size_t MAX_DECODED_BYTES = std::size_t(16) << 20;

// Appends to out as it goes, so after a false return out may hold a partial value; encode then
// discards it.
class Writer {
public:
    bool value(const Amf3Value& v) {
        return std::visit([this](const auto& x) { return put(x); }, v.value);
    }
    std::vector<std::uint8_t> out;

private:
    bool put(const Amf3Value::Undefined&) { return marker(UNDEFINED); }
    bool put(const Amf3Value::Null&) { return marker(NULL_MARKER); }
    bool put(bool b) { return marker(b ? TRUE_MARKER : FALSE_MARKER); }
    bool put(std::int32_t i) {
        // Such an integer comes back from decoding as a double, not as an int32.
        if (i < INT29_MIN || i > INT29_MAX) return put(double(i));
        marker(INTEGER);
        // The mask keeps the low 29 bits of the two's complement form: -1 becomes 0x1FFFFFFF,
        // written as four FF bytes.
        return u29(static_cast<std::uint32_t>(i) & U29_MAX);
    }
    bool put(double d) {
        marker(DOUBLE);
        const auto bits = std::bit_cast<std::uint64_t>(d);
        // Most significant byte first, whatever the byte order of the machine.
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
        return true;
    }
    bool put(const std::string& s) {
        marker(STRING);
        return utf8(s);
    }
    bool put(const Amf3Value::Array& a) {
        if (a.size() > (U29_MAX >> 1)) return false;
        marker(ARRAY);
        // The low bit set marks contents that follow inline, a clear one marks a reference; three
        // elements give a header of 7.
        u29(static_cast<std::uint32_t>(a.size() << 1 | 1));
        utf8({});  // no associative part
        for (const Amf3Value& item : a)
            if (!value(item)) return false;
        return true;
    }

    bool marker(std::uint8_t m) {
        out.push_back(m);
        return true;
    }
    // Seven bits per byte, high bit set when more follow, except that a fourth byte carries eight
    // full bits: 7 + 7 + 7 + 8 = 29. For example, 300 is written as 82 2C.
    bool u29(std::uint32_t v) {
        if (v < 0x80) {
            out.push_back(static_cast<std::uint8_t>(v));
        } else if (v < 0x4000) {
            out.push_back(static_cast<std::uint8_t>(v >> 7 | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            out.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
            out.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else {
            out.push_back(static_cast<std::uint8_t>(v >> 22 | 0x80));
            out.push_back(static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
        return true;
    }
    // A string already written is written again as a reference to its first writing.
    bool utf8(const std::string& s) {
        if (s.empty()) return u29(1);  // the empty string is never a reference
        if (auto it = strings_.find(s); it != strings_.end()) return u29(it->second << 1);
        if (s.size() > (U29_MAX >> 1)) return false;
        // The index is the table size before insertion. It must count just the strings written
        // inline and not empty, because Reader rebuilds the same numbering.
        strings_.emplace(s, static_cast<std::uint32_t>(strings_.size()));
        u29(static_cast<std::uint32_t>(s.size() << 1 | 1));
        out.insert(out.end(), s.begin(), s.end());
        return true;
    }

    std::map<std::string, std::uint32_t> strings_;
};

class Reader {
public:
    Reader(const std::uint8_t* begin, const std::uint8_t* end) : p_(begin), end_(end) {}

    // What a value read costs: its memory, and how many arrays deep it nests.
    struct Size {
        std::size_t cost = 0;
        int height = 0;
    };

    // `depth` is the number of arrays around the value.
    bool value(Amf3Value& v, Size& size, int depth) {
        std::uint8_t m = 0;
        if (!byte(m)) return false;
        size = {sizeof(Amf3Value), 0};
        switch (m) {
            case UNDEFINED: v = Amf3Value(); break;
            case NULL_MARKER: v = Amf3Value(Amf3Value::Null{}); break;
            case FALSE_MARKER: v = Amf3Value(false); break;
            case TRUE_MARKER: v = Amf3Value(true); break;
            case INTEGER: {
                std::uint32_t u = 0;
                if (!u29(u)) return false;
                // 29-bit two's complement
                v = Amf3Value(static_cast<std::int32_t>(u << 3) >> 3);
                break;
            }
            case DOUBLE: {
                if (end_ - p_ < 8) return false;
                std::uint64_t bits = 0;
                for (int i = 0; i < 8; ++i) bits = bits << 8 | *p_++;
                v = Amf3Value(std::bit_cast<double>(bits));
                break;
            }
            case STRING: {
                std::string s;
                if (!utf8(s)) return false;
                size.cost += s.size();
                v = Amf3Value(std::move(s));
                break;
            }
            case ARRAY: return array(v, size, depth + 1);
            default: return false;  // objects, dates, byte arrays and the rest are not ours
        }
        return charge(size.cost);
    }

    bool atEnd() const { return p_ == end_; }

private:
    struct Complex {
        Amf3Value value;
        Size size;
        bool complete = false;
    };

    bool byte(std::uint8_t& b) {
        if (p_ == end_) return false;
        b = *p_++;
        return true;
    }
    bool u29(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 3; ++i) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            v = v << 7 | (b & 0x7Fu);
            if (!(b & 0x80)) return true;
        }
        std::uint8_t b = 0;
        if (!byte(b)) return false;
        v = v << 8 | b;
        return true;
    }
    bool charge(std::size_t cost) {
        if (cost > budget_) return false;
        budget_ -= cost;
        return true;
    }
    bool utf8(std::string& s) {
        std::uint32_t header = 0;
        if (!u29(header)) return false;
        if (!(header & 1)) {
            const std::uint32_t index = header >> 1;
            if (index >= strings_.size()) return false;
            s = strings_[index];
            return charge(s.size());
        }
        const std::size_t length = header >> 1;
        if (length > static_cast<std::size_t>(end_ - p_)) return false;
        s.assign(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        if (!s.empty()) strings_.push_back(s);
        return true;
    }
    // `depth` counts this array.
    bool array(Amf3Value& v, Size& size, int depth) {
        if (depth > MAX_DEPTH) return false;
        std::uint32_t header = 0;
        if (!u29(header)) return false;
        if (!(header & 1)) {
            // A reference to an array still being read would make a cycle: not a value.
            const std::uint32_t index = header >> 1;
            if (index >= complex_.size() || !complex_[index].complete) return false;
            // A short chain of references can stand for a deep value; it counts as deep.
            size = complex_[index].size;
            if (depth - 1 + size.height > MAX_DEPTH || !charge(size.cost)) return false;
            v = complex_[index].value;
            return true;
        }
        const std::size_t slot = complex_.size();
        complex_.emplace_back();
        // The associative part is read and dropped: the game's arrays are dense.
        for (;;) {
            std::string key;
            if (!utf8(key)) return false;
            if (key.empty()) break;
            Amf3Value ignored;
            Size ignoredSize;
            if (!value(ignored, ignoredSize, depth)) return false;
        }
        const std::size_t count = header >> 1;
        // Every element takes at least one byte, so a count beyond the input is a lie.
        if (count > static_cast<std::size_t>(end_ - p_)) return false;
        Amf3Value::Array items;
        items.reserve(count);
        size = {sizeof(Amf3Value), 1};
        for (std::size_t i = 0; i < count; ++i) {
            Amf3Value item;
            Size itemSize;
            if (!value(item, itemSize, depth)) return false;
            size.cost += itemSize.cost;
            size.height = std::max(size.height, itemSize.height + 1);
            items.push_back(std::move(item));
        }
        // The table keeps its own copy for later references; that copy counts too.
        if (!charge(sizeof(Amf3Value)) || !charge(size.cost)) return false;
        v = Amf3Value(std::move(items));
        complex_[slot] = {v, size, true};
        return true;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::vector<std::string> strings_;
    std::vector<Complex> complex_;
    std::size_t budget_ = MAX_DECODED_BYTES;
};

}  // namespace

namespace Amf3 {

// An empty result means failure, since even the smallest value takes one marker byte.
std::vector<std::uint8_t> encode(const Amf3Value& v) {
    Writer w;
    if (!w.value(v)) return {};
    return std::move(w.out);
}

std::optional<Amf3Value> decode(const std::vector<std::uint8_t>& bytes) {
    Reader r(bytes.data(), bytes.data() + bytes.size());
    Amf3Value v;
    Reader::Size size;
    // One stored item is one value; anything after it means the bytes are not ours.
    if (!r.value(v, size, 0) || !r.atEnd()) return std::nullopt;
    return v;
}

// Uses the same limits as Writer, so the kind chosen here survives a round trip: 268435456 becomes
// a double. Beyond 2^53 the conversion may round.
Amf3Value integer(std::int64_t i) {
    if (i >= INT29_MIN && i <= INT29_MAX) return Amf3Value(static_cast<std::int32_t>(i));
    return Amf3Value(static_cast<double>(i));
}

}  // namespace Amf3

}  // namespace platform
