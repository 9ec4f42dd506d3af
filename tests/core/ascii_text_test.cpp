/*
 * Pins text helpers that treat only A to Z as letters, whatever bytes stand around them. Lowering,
 * comparing and trimming are checked on literals; the parameter cases then expect the same
 * lowering and trimming in what a header value is cut into, with names lowered and values left in
 * their own case. The tests share no state, so their order doesn't matter.
 */
#include "core/ascii_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(AsciiText, LowersAToZOnly) {
    // Strings rather than char pointers, so that the case built with a length of 3 keeps its NUL
    // and the letter after it.
    struct TCase {
        std::string text;
        std::string expected;
    };
    const TCase cases[] = {
        {"Content-Type", "content-type"},
        {"FILEVERSION", "fileversion"},
        // The bytes either side of A and Z, digits and punctuation stay.
        {"@AZ[`az{09", "@az[`az{09"},
        // Bytes above 127 are not letters here: "İSTANBUL" keeps its İ.
        {"\xC4\xB0STANBUL", "\xC4\xB0stanbul"},
        {std::string("A\0B", 3), std::string("a\0b", 3)},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AsciiLower(c.text), c.expected) << '"' << c.text << '"';
}

TEST(AsciiText, ComparesIgnoringTheCaseOfAToZOnly) {
    struct TCase {
        std::string a;
        std::string b;
        bool equal;
    };
    // "@" and "`" (0x40, 0x60), like "[" and "{" (0x5B, 0x7B), also differ by the bit 0x20 alone:
    // a comparison that just masked that bit would call them equal.
    const TCase cases[] = {
        {"FileVersion", "fileversion", true},
        {"041004e4", "041004E4", true},
        {"", "", true},
        {"FileVersion", "FileVersio", false},
        {"a", "b", false},
        // 0xC0 and 0xE0 differ by the bit that tells A from a, but are no letters of ASCII.
        {"\xC0", "\xE0", false},
        {"@", "`", false},
        {"[", "{", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsciiEqualIgnoringCase(c.a, c.b), c.equal) << '"' << c.a << "\" \"" << c.b << '"';
    }
}

TEST(AsciiText, TrimsBlanksAndTabsOnly) {
    EXPECT_EQ(TrimBlanks(" \t a b \t "), "a b");
    // CR and LF are not blanks here; a trim built on isspace would answer "x".
    EXPECT_EQ(TrimBlanks("\r\nx\r\n"), "\r\nx\r\n");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

// What stands before the first semicolon yields no parameter. "n=v;; \t;x=1" gives three: two
// empty names without a value, the second trimmed from " \t", then x with "1".
TEST(AsciiText, SplitsTheParametersAfterTheFirstSemicolon) {
    struct TCase {
        const char* label;
        std::string headerValue;
        std::vector<std::pair<std::string, std::optional<std::string>>> expected;
    };
    const TCase cases[] = {
        {"NoParameters", "text/xml", {}},
        {"LastSemicolonEndsNothing", "text/xml;", {}},
        {"NameLoweredBothTrimmed", "text/xml; Charset = \"UTF-8\" ", {{"charset", "\"UTF-8\""}}},
        {"WithoutEqualsNoValue", "n=v; Secure; HttpOnly", {{"secure", std::nullopt}, {"httponly", std::nullopt}}},
        {"EmptyValue", "n=v; Path=", {{"path", ""}}},
        {"EmptyBetweenSemicolons", "n=v;; \t;x=1", {{"", std::nullopt}, {"", std::nullopt}, {"x", "1"}}},
        {"FirstEqualsSplits", "n=v; a=b=c", {{"a", "b=c"}}},
        {"ValueCaseKept", "n=v; Domain=.Example.COM", {{"domain", ".Example.COM"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::pair<std::string, std::optional<std::string>>> got;
        for (const TParameter& parameter : ParametersOf(c.headerValue)) {
            // A missing value stays apart from an empty one: "Secure" gives nullopt, "Path=" gives
            // "".
            got.emplace_back(parameter.name,
                             parameter.value ? std::optional<std::string>(*parameter.value) : std::nullopt);
        }
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
}  // namespace velmora
