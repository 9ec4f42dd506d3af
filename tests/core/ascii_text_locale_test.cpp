// The ASCII helpers where the C library lowers "I" to "I" (tr_TR.UTF-8).
#include "core/ascii_text.h"

#include "scoped_locale.h"

#include <gtest/gtest.h>

#include <cctype>

namespace velmora {
namespace {

// The helpers still lower "I" to "i".
TEST(AsciiText, ReadsTheSameUnderATurkishLocale) {
    test::TScopedLocale turkish("tr_TR.UTF-8");
    ASSERT_TRUE(turkish.Active()) << "the tests' locale tr_TR.UTF-8 was not built";
    ASSERT_NE(std::tolower('I'), 'i') << "the locale lowers I as ASCII does: this test would prove nothing";
    EXPECT_EQ(AsciiLower("FILEVERSION"), "fileversion");
    EXPECT_TRUE(AsciiEqualIgnoringCase("FileVersion", "FILEVERSION"));
    ASSERT_EQ(ParametersOf("text/xml; CHARSET=x").size(), 1u);
    EXPECT_EQ(ParametersOf("text/xml; CHARSET=x")[0].name, "charset");
}

}  // namespace
}  // namespace velmora
