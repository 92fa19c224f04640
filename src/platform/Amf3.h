#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The values the game stores: undefined, null, booleans, integers, numbers, strings and
// dense arrays.
struct Amf3Value {
    struct Undefined {
        bool operator==(const Undefined&) const = default;
    };
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Array = std::vector<Amf3Value>;
    std::variant<Undefined, Null, bool, std::int32_t, double, std::string, Array> value;

    Amf3Value() = default;
    Amf3Value(Null) : value(Null{}) {}
    Amf3Value(bool b) : value(b) {}
    Amf3Value(std::int32_t i) : value(i) {}
    Amf3Value(double d) : value(d) {}
    Amf3Value(std::string s) : value(std::move(s)) {}
    Amf3Value(const char* s) : value(std::string(s)) {}
    Amf3Value(Array a) : value(std::move(a)) {}

    bool isArray() const { return std::holds_alternative<Array>(value); }
    bool isNumber() const { return std::holds_alternative<std::int32_t>(value) || std::holds_alternative<double>(value); }
    const Array* array() const { return std::get_if<Array>(&value); }
    // Integers and numbers as a double; nullopt for anything else.
    std::optional<double> number() const;
    // A finite whole number within the 32-bit range, however it was written; nullopt for
    // anything else (a string, NaN, 1e20, 2.5).
    std::optional<std::int32_t> wholeNumber() const;
    bool operator==(const Amf3Value&) const = default;
};

namespace Amf3 {
// Integers that fit the 29-bit AMF3 integer are written as integers, other integers as
// doubles; arrays have a dense part only; a string met again is written as a reference.
// Empty for a value AMF3 cannot hold (a string or array longer than 2^28 - 1).
std::vector<std::uint8_t> encode(const Amf3Value& v);
// Reads exactly one value; nullopt for bytes that are not a well-formed value of the kinds
// above, for bytes left over after it, and for input nested or expanding beyond sane
// bounds. Arrays may refer back to earlier arrays; their associative part is skipped. The
// nesting bound counts arrays reached through references too, so whatever is read can be
// written and read again.
std::optional<Amf3Value> decode(const std::vector<std::uint8_t>& bytes);
// An integer as the game writes it (AMF3 integer or double by its size).
Amf3Value integer(std::int64_t i);
}  // namespace Amf3

}  // namespace platform
