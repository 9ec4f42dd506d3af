// A link's scheme is told by ASCII letters and digits only, whatever the machine's locale: under
// Latin-1 the C library counts "é" as a letter, which would make "école:page" a scheme.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "scoped_locale.h"
#include "ui/link_address.h"

namespace velmora {
namespace {

TEST(LinkAddressLocale, AByteAboveAsciiStartsNoSchemeUnderLatin1) {
    test::TScopedLocale latin1("de_DE.ISO-8859-1");
    ASSERT_TRUE(latin1.Active()) << "the tests' locale de_DE.ISO-8859-1 was not built";
    ASSERT_TRUE(std::isalpha(0xE9)) << "the locale reads bytes as ASCII does: this test would prove nothing";
    const std::string text =
        "\xE9"
        "cole:page";
    EXPECT_EQ(LinkAddress(text, TLinkSchemes::lsWebOnly), "http://" + text);
    EXPECT_EQ(LinkAddress(text, TLinkSchemes::lsAny), "http://" + text);
}

}  // namespace
}  // namespace velmora
