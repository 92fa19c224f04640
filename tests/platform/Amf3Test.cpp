#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/Amf3.h"

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Array = Amf3Value::Array;

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes repeat(const Bytes& part, int n) {
    Bytes out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Array intsFrom(int first, int count) {
    Array a;
    for (int i = 0; i < count; ++i) a.push_back(Amf3::integer(first + i));
    return a;
}

TEST(Amf3, ValuesOfEveryKindRoundTrip) {
    const std::vector<Amf3Value> table = {
        Amf3Value(),
        Amf3Value(Amf3Value::Null{}),
        false,
        true,
        Amf3::integer(0),
        Amf3::integer(127),
        Amf3::integer(128),
        Amf3::integer(16383),
        Amf3::integer(16384),
        Amf3::integer(2097151),
        Amf3::integer(2097152),
        Amf3::integer(-1),
        Amf3::integer(-(1 << 28)),
        Amf3::integer((1 << 28) - 1),
        Amf3::integer(std::int64_t(1) << 40),
        Amf3::integer(-(std::int64_t(1) << 40)),
        1.5,
        -0.25,
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::lowest(),
        "",
        "gems",
        std::string("caf\xc3\xa9 \xe2\x9d\x84"),
        std::string(20000, 'x'),
        Array{},
        intsFrom(-3, 240),
        Array{"a", "b", "a", Array{"b", Amf3Value(), Array{}}, "", ""},
        Array{Array{Array{Array{1.25}}}},
    };
    for (const Amf3Value& v : table) {
        const Bytes bytes = Amf3::encode(v);
        ASSERT_FALSE(bytes.empty());
        const auto back = Amf3::decode(bytes);
        ASSERT_TRUE(back.has_value()) << "index " << (&v - table.data());
        EXPECT_EQ(*back, v) << "index " << (&v - table.data());
    }
    const auto nan = Amf3::decode(Amf3::encode(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(nan && nan->number());
    EXPECT_TRUE(std::isnan(*nan->number()));
}

TEST(Amf3, WritesTheKnownBytes) {
    const struct {
        Amf3Value value;
        Bytes bytes;
    } table[] = {
        {Amf3::integer(1), {0x04, 0x01}},
        {Amf3::integer(127), {0x04, 0x7F}},
        {Amf3::integer(128), {0x04, 0x81, 0x00}},
        {Amf3::integer(300), {0x04, 0x82, 0x2C}},
        {Amf3::integer(16383), {0x04, 0xFF, 0x7F}},
        {Amf3::integer(16384), {0x04, 0x81, 0x80, 0x00}},
        {Amf3::integer(2097151), {0x04, 0xFF, 0xFF, 0x7F}},
        {Amf3::integer(2097152), {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {Amf3::integer(-2), {0x04, 0xFF, 0xFF, 0xFF, 0xFE}},
        {Amf3::integer(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {Amf3::integer((1 << 28) - 1), {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {Amf3::integer(-(1 << 28)), {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {Amf3::integer(1 << 28), {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
        // an int32 too wide for AMF3 goes out as a double as well
        {Amf3Value(std::int32_t(1) << 28), {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
        {Amf3::integer(300000000), {0x05, 0x41, 0xB1, 0xE1, 0xA3, 0, 0, 0, 0}},
        {Amf3::integer(-300000000), {0x05, 0xC1, 0xB1, 0xE1, 0xA3, 0, 0, 0, 0}},
        {1.5, {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {Amf3Value(), {0x00}},
        {Amf3Value(Amf3Value::Null{}), {0x01}},
        {false, {0x02}},
        {true, {0x03}},
        {"abc", {0x06, 0x07, 'a', 'b', 'c'}},
        {"", {0x06, 0x01}},
        {intsFrom(1, 4), {0x09, 0x09, 0x01, 0x04, 0x01, 0x04, 0x02, 0x04, 0x03, 0x04, 0x04}},
        // the second "ab" is a reference to the first
        {Array{"ab", "ab"}, {0x09, 0x05, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x00}},
    };
    for (const auto& row : table) EXPECT_EQ(Amf3::encode(row.value), row.bytes);
}

// The saved progress's entries as the format lays them out: a dense array is its marker,
// its length as a U29 with the low bit set, an empty associative part, then its values.
TEST(Amf3, TheProgressEntriesHaveTheFormatsBytes) {
    EXPECT_EQ(Amf3::encode(Array{1, 0, 0, 1}),
              (Bytes{0x09, 0x09, 0x01, 0x04, 0x01, 0x04, 0x00, 0x04, 0x00, 0x04, 0x01}));
    EXPECT_EQ(Amf3::encode(Amf3::integer(7)), (Bytes{0x04, 0x07}));
    EXPECT_EQ(Amf3::encode(Amf3::integer(650)), (Bytes{0x04, 0x85, 0x0A}));

    // 240 values: the length 240 is the U29 481, two bytes.
    Array stats;
    for (int level = 1; level <= 30; ++level)
        for (int v : {level, -1, 0, 0, 0, 0, 0, 0}) stats.push_back(Amf3::integer(v));
    Bytes statsBytes = {0x09, 0x83, 0x61, 0x01};
    for (int level = 1; level <= 30; ++level)
        statsBytes.insert(statsBytes.end(), {0x04, std::uint8_t(level), 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x04,
                                             0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00});
    EXPECT_EQ(Amf3::encode(stats), statsBytes);

    Array states(25, Amf3::integer(2));
    states[0] = Amf3::integer(3);
    Bytes statesBytes = {0x09, 0x33, 0x01, 0x04, 0x03};
    for (int i = 1; i < 25; ++i) statesBytes.insert(statesBytes.end(), {0x04, 0x02});
    EXPECT_EQ(Amf3::encode(states), statesBytes);
}

// [[], [<1>], [<2>], ...]: each element an array holding a reference to the one before, so
// that element k stands for k + 1 arrays nested, in a few bytes each.
Bytes referenceChain(int n) {
    Bytes out = {0x09};
    const auto u29 = [&out](std::uint32_t v) {
        if (v >= 0x80) out.push_back(std::uint8_t(v >> 7 | 0x80));
        out.push_back(std::uint8_t(v & 0x7F));
    };
    u29(std::uint32_t(n) << 1 | 1);
    out.push_back(0x01);
    out.insert(out.end(), {0x09, 0x01, 0x01});
    for (int k = 1; k < n; ++k) {
        out.insert(out.end(), {0x09, 0x03, 0x01, 0x09});
        u29(std::uint32_t(k) << 1);  // the top array is reference 0, element k - 1 is k
    }
    return out;
}

TEST(Amf3, NestingReachedThroughReferencesCountsTowardTheDepthLimit) {
    // The top array and 31 elements: the last stands 32 arrays deep, the limit.
    const auto deepest = Amf3::decode(referenceChain(31));
    ASSERT_TRUE(deepest);
    const auto* last = &deepest->array()->back();
    int depth = 1;
    while (last->array() && !last->array()->empty()) {
        last = &last->array()->front();
        ++depth;
    }
    EXPECT_EQ(depth + 1, 32);
    const auto again = Amf3::decode(Amf3::encode(*deepest));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *deepest);

    for (int n : {32, 300}) EXPECT_EQ(Amf3::decode(referenceChain(n)), std::nullopt) << n;
}

TEST(Amf3, IntegersBeyondTwentyNineBitsBecomeDoubles) {
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(Amf3::integer((1 << 28) - 1).value));
    EXPECT_TRUE(std::holds_alternative<double>(Amf3::integer(1 << 28).value));
    EXPECT_TRUE(std::holds_alternative<double>(Amf3::integer(-(1 << 28) - 1).value));
    const auto back = Amf3::decode(Amf3::encode(Amf3Value(std::numeric_limits<std::int32_t>::min())));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number(), double(std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(Amf3Value("x").number(), std::nullopt);
}

TEST(Amf3, ReadsReferencesAndSkipsTheAssociativePart) {
    const struct {
        Bytes bytes;
        Amf3Value value;
    } table[] = {
        // [[1, 2], <the array at index 1>]
        {{0x09, 0x05, 0x01, 0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02, 0x09, 0x02}, Array{intsFrom(1, 2), intsFrom(1, 2)}},
        // ["k", <string 0>], with strings referenced inside nested arrays
        {{0x09, 0x05, 0x01, 0x06, 0x03, 'k', 0x09, 0x03, 0x01, 0x06, 0x00}, Array{"k", Array{"k"}}},
        // {k: 5, <string 0>: 6} and a dense [7]
        {{0x09, 0x03, 0x03, 'k', 0x04, 0x05, 0x00, 0x04, 0x06, 0x01, 0x04, 0x07}, Array{Amf3::integer(7)}},
        // the associative key is then referable as a string value
        {{0x09, 0x03, 0x03, 'k', 0x03, 0x01, 0x06, 0x00}, Array{"k"}},
    };
    for (const auto& row : table) {
        const auto v = Amf3::decode(row.bytes);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, row.value);
    }
}

TEST(Amf3, MalformedAndHostileInputGivesNothing) {
    const Bytes deep = concat({repeat({0x09, 0x03, 0x01}, 100), {0x01}});
    const Bytes shallowEnough = concat({repeat({0x09, 0x03, 0x01}, 30), {0x01}});
    ASSERT_TRUE(Amf3::decode(shallowEnough));

    // An array of 4000 integers, then an array of 4000 references to it: gigabytes if
    // every reference were copied without a bound.
    const Bytes big = Amf3::encode(intsFrom(0, 4000));
    const Bytes bomb = concat({{0x09, 0x05, 0x01}, big, {0x09, 0xBE, 0x41, 0x01}, repeat({0x09, 0x02}, 4000)});
    const Bytes modestReuse = concat({{0x09, 0x05, 0x01}, big, {0x09, 0x15, 0x01}, repeat({0x09, 0x02}, 10)});
    ASSERT_TRUE(Amf3::decode(modestReuse));

    const Bytes table[] = {
        {},
        {0x04},                          // integer without its bytes
        {0x04, 0x80, 0x80, 0x80},        // four-byte integer cut short
        {0x05, 0x3F, 0xF8},              // double cut short
        {0x06, 0x07, 'a'},               // string shorter than its length
        {0x06, 0xFF, 0xFF, 0xFF, 0xFF},  // string claiming 2^28 bytes
        {0x06, 0x02},                    // reference to a string never read
        {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // array claiming 2^28 elements
        {0x09, 0x07, 0x01, 0x04, 0x01},  // array of 3 with 1 element
        {0x09, 0x03},                    // array without its associative end
        {0x09, 0x03, 0x01, 0x09, 0x00},  // array containing itself
        {0x09, 0x02},                    // reference to an array never read
        {0x09, 0x03, 0x03, 'k'},         // associative key without its value
        {0x0A, 0x0B, 0x01, 0x01},        // an object: not a kind we store
        {0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0},  // a date
        {0x0C, 0x03, 0x00},                    // a byte array
        {0x11},
        {0xFF},
        {0x04, 0x01, 0x04},  // bytes left after the value
        deep,
        bomb,
    };
    for (const Bytes& bytes : table) EXPECT_EQ(Amf3::decode(bytes), std::nullopt) << "size " << bytes.size();

    // Every cut of a valid encoding is malformed.
    const Bytes whole = Amf3::encode(Array{"swag", intsFrom(-2, 3), 2.5, Amf3::integer(1 << 20), true, "swag"});
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(Amf3::decode(Bytes(whole.begin(), whole.begin() + n)), std::nullopt) << "cut at " << n;
}

TEST(Amf3, RandomAndMutatedBytesNeverBreakTheReader) {
    std::mt19937 rng(1234);
    const Bytes seed = Amf3::encode(Array{"totalGems", intsFrom(-1, 40), Array{"totalGems", 3.5}, Amf3Value()});
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes;
        if (round % 2) {
            bytes.resize(rng() % 64);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        } else {
            bytes = seed;
            for (int flips = 1 + rng() % 4; flips > 0; --flips) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        }
        const auto v = Amf3::decode(bytes);
        // Whatever is accepted is a value that can be written and read again.
        if (v) {
            EXPECT_TRUE(Amf3::decode(Amf3::encode(*v)).has_value());
        }
    }
}

}  // namespace
