// UTF-8 to UTF-16, the one conversion by which text reaches Windows, and file paths made with it.
#include "core/utf16_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_path.h"

namespace velmora {
namespace {

TEST(Utf16FromUtf8, ConvertsWellFormedTextAndReplacesEachMaximalIllFormedPart) {
    struct TCase {
        const char* label;
        std::string utf8;
        std::u16string utf16;
    };
    // One U+FFFD stands for the longest start of a valid sequence, or for a single byte that
    // starts none. E2 82 could begin a three-byte character, so it becomes one mark; E0 80 can
    // begin nothing, so E0, 80 and AF become three. The ASCII byte that cuts a sequence short is
    // kept.
    const TCase cases[] = {
        {"empty", "", u""},
        {"ASCII with NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two, three and four bytes", "\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E8\u20AC\U0001F600"},
        {"highest code", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"byte order mark kept", "\xEF\xBB\xBFx", u"\uFEFFx"},
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"Latin-1 byte", "\xE8.png", u"\uFFFD.png"},
        {"sequence cut by the end", "a\xE2\x82", u"a\uFFFD"},
        {"sequence cut by ASCII", "\xF0\x9F\x98z", u"\uFFFDz"},
        {"overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"no such lead byte", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.label;
        const std::wstring wide = WideFromUtf8(c.utf8);
        // Each wide unit is narrowed to 16 bits, so the check also holds where wchar_t has 32:
        // U+1F600 must come as two surrogates, as a single unit would shrink to F600 and fail.
        EXPECT_EQ(std::u16string(wide.begin(), wide.end()), c.utf16) << c.label;
    }
}

// Each name as the standard library reads UTF-8 itself, and back as the same text.
TEST(SystemPath, NamesTheFileTheUtf8TextNames) {
    const char8_t* names[] = {u8"VelmoraConfig.xml", u8"Societ\u00E0 & Co/icona \u00E8.png",
                              u8"\u00D8 \u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430/\u65E5\u672C\u8A9E.png",
                              u8"\U0001F600.gif"};
    for (const std::u8string name : names) {
        const std::string text(name.begin(), name.end());
        // A path made from char8_t text is read as UTF-8 on every system, which gives an expected
        // value that doesn't depend on the conversion under test.
        EXPECT_EQ(SystemPath(text), std::filesystem::path(name)) << text;
        // The "/" must come back as "/", on Windows too.
        EXPECT_EQ(Utf8Path(SystemPath(text)), text);
        // Without a "/" rfind answers npos, and npos + 1 wraps to 0: the whole text is then the
        // file name.
        EXPECT_EQ(Utf8Path(SystemPath(text).filename()), text.substr(text.rfind('/') + 1));
    }
}

}  // namespace
}  // namespace velmora
