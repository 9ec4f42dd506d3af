/*
 * Checks TextToPort against a table of texts, where only plain decimal digits from 1 to 65535 give
 * a port and other texts give nullopt.
 */
#include "core/text_to_port.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(TextToPort, ReadsDecimalPortsFrom1To65535) {
    struct TCase {
        std::string text;
        std::optional<std::uint16_t> expected;
    };
    // 4294967376 is 2^32 + 80, so a 32-bit sum that wrapped would pass it as 80. Forty leading
    // zeros show that value, not length, sets the limit.
    const TCase cases[] = {
        {"1", 1},
        {"80", 80},
        {"65535", 65535},
        {"0080", 80},
        {std::string(40, '0') + "3128", 3128},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"00000", std::nullopt},
        {"65536", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"4294967376", std::nullopt},
        {"+80", std::nullopt},
        {"-1", std::nullopt},
        {" 80", std::nullopt},
        {"80 ", std::nullopt},
        {"8 0", std::nullopt},
        {"80x", std::nullopt},
        {"0x50", std::nullopt},
        {"http", std::nullopt},
        {std::string("80\0", 3), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToPort(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace velmora
