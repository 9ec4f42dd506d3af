// The Linux build's converters for the rare character sets: ICU opened on first need, and the
// failure a user reads when it can't be.
#include "charset/icu_converters.h"

#include "failure_of.h"

#include <gtest/gtest.h>
#include <unicode/uvernum.h>

#include <string>

namespace velmora {
namespace {

TEST(IcuConverters, NamesWhatCouldNotBeLoaded) {
    const std::string expected = "Unable to load ICU to decode the character set windows-1251: ";
    const std::string openName = "ucnv_open_" + std::to_string(U_ICU_VERSION_MAJOR_NUM);
    struct TCase {
        const char* label;
        const char* soname;
        std::string reason;
    } cases[] = {
        {"no such library", "libicuuc.so.1", "libicuuc.so.1: cannot open shared object file: No such file or directory"},
        {"a library without ICU's functions", "libc.so.6", "libc.so.6 has no " + openName},
    };
    for (const TCase& c : cases) {
        TIcuConverters converters(c.soname);
        EXPECT_EQ(test::FailureOf([&] { converters.Decode("windows-1251", "\xC0"); }), expected + c.reason) << c.label;
        // Not remembered: the next body tries again.
        EXPECT_EQ(test::FailureOf([&] { converters.Decode("windows-1251", "\xC0"); }), expected + c.reason) << c.label;
        // An empty name is no set at all and opens nothing.
        EXPECT_EQ(converters.Decode("", "\xC0"), std::nullopt) << c.label;
    }
}

// SCSU's extended window makes each byte a character beyond U+FFFF, two UTF-16 units: more than
// the first guess of the output's length.
TEST(IcuConverters, DecodesOutputLongerThanTheInput) {
    TIcuConverters converters(VELMORA_ICU_LIBRARY);
    std::string expected;
    for (int i = 0; i < 10; ++i) expected += "\xF0\x90\x80\x80";
    EXPECT_EQ(converters.Decode("SCSU", std::string("\x0B\x00\x00", 3) + std::string(10, '\x80')), expected);
}

}  // namespace
}  // namespace velmora
