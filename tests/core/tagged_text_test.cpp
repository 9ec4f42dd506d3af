/*
 * Checks that GetValueFromTag returns the bytes between the first opening tag and the first
 * closing tag after it. It is a plain text search: entities stay undecoded, inner markup is part
 * of the value and tag names match by case.
 */
#include "core/tagged_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(GetValueFromTag, FindsValuesByteForByte) {
    struct TCase {
        std::string text;
        std::string expected;
    };
    // An opening tag inside the value does not nest, so the value runs to the first closing tag
    // and gives a<AppName>b.
    const TCase cases[] = {
        {"<AppName>Foo</AppName>", "Foo"},
        {"<AppName> Foo </AppName>", " Foo "},
        {"<AppName></AppName>", ""},
        {"<?xml version=\"1.0\"?>\r\n<cfg>\r\n  <AppName>Foo</AppName>\r\n</cfg>\r\n", "Foo"},
        {"<AppName>&amp;<b>x</b></AppName>", "&amp;<b>x</b>"},
        {"<AppName>Caff\xC3\xA8</AppName>", "Caff\xC3\xA8"},
        {"<AppName>line1\r\nline2</AppName>", "line1\r\nline2"},
        {"<AppName>first</AppName><AppName>second</AppName>", "first"},
        {"<AppName>a<AppName>b</AppName>", "a<AppName>b"},
        {"<AppName>x</appname></AppName>", "x</appname>"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetValueFromTag("AppName", c.text), c.expected) << c.text;
}

TEST(GetValueFromTag, IsEmptyWithoutBothTagsInOrder) {
    const std::string cases[] = {
        "",
        "<AppDesc>Foo</AppDesc>",
        "<appname>Foo</appname>",
        "</AppName>Foo<AppName>",
        "<AppName>Foo",
        "Foo bar baz</AppName>",
        "123456789012</AppName>",
        "<AppName >Foo</AppName>",
    };
    // The result is an empty string, the same as for a tag with nothing in it, so a caller cannot
    // tell the two apart.
    for (const auto& text : cases) EXPECT_EQ(GetValueFromTag("AppName", text), "") << text;
}

// Regression: positions held in 16 bits wrapped and found the wrong bytes past 64 KiB.
TEST(GetValueFromTag, FindsValuesPast64KiB) {
    // 70000 exceeds 65535, so the first check has its opening tag past that limit and the second
    // has both its closing tag and its value's length past it.
    const std::string padding(70000, 'x');
    EXPECT_EQ(GetValueFromTag("AppVersAvailable", padding + "<AppVersAvailable>1.2.0.0</AppVersAvailable>"), "1.2.0.0");
    EXPECT_EQ(GetValueFromTag("AppName", "<AppName>" + padding + "</AppName>"), padding);
}

// Regression: a closing tag before the opening one must not end the value.
TEST(GetValueFromTag, UsesTheFirstClosingTagAfterTheOpeningOne) {
    EXPECT_EQ(GetValueFromTag("AppName", "</AppName><AppName>Foo</AppName>"), "Foo");
}

}  // namespace
}  // namespace velmora
