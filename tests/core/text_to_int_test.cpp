/*
 * Checks which texts TextToInt32 reads as a 32-bit number and which it answers with nullopt:
 * decimal, hexadecimal, octal and binary forms, the limits of the range and the longest text
 * allowed.
 */
#include "core/text_to_int.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

struct TCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

TEST(TextToInt32, ReadsEveryAcceptedForm) {
    // A sign goes before the prefix, so -$10 is -16. Hexadecimal fills all 32 bits, so $FFFFFFFF
    // is -1, while decimal stops at 2147483647.
    const TCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-2", -2},
        {" \t 12", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$ff", 255},
        {"$FF", 255},
        {"x10", 16},
        {"X10", 16},
        {"0x1f", 31},
        {"0X1F", 31},
        {"&17", 15},
        {"%101", 5},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"0010", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInt32(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextToInt32, RefusesAnythingElse) {
    // Blanks may lead but not follow, and 4294967296 must not wrap to 0.
    const std::string refused[] = {
        "",   " ",  "+",  "-",  "$",  "x",          "0x",          "&",          "%",          "12 ", "1 2", "\n1",
        "1x", "4x", "&8", "%2", "$g", "2147483648", "-2147483649", "4294967296", "$100000000", "++1", "+-1", "1.0",
    };
    for (const auto& text : refused) EXPECT_EQ(TextToInt32(text), std::nullopt) << '"' << text << '"';
}

TEST(TextToInt32, RefusesTextOver255Characters) {
    // Leading zeros and blanks count: 254 + 1 = 255 passes, 251 + 5 = 256 does not.
    EXPECT_EQ(TextToInt32(std::string(254, '0') + "7"), 7);
    EXPECT_EQ(TextToInt32(std::string(255, '0') + "7"), std::nullopt);
    EXPECT_EQ(TextToInt32(std::string(250, ' ') + "12345"), 12345);
    EXPECT_EQ(TextToInt32(std::string(251, ' ') + "12345"), std::nullopt);
}

}  // namespace
}  // namespace velmora
