/*
 * Checks how a body's character set is chosen from its Content-Type and its own bytes, and what
 * UTF-8 text then comes out. The main table sends each case through BodyCharset for the name and
 * through BodyToText for the text, as a set can be named correctly and still be decoded wrongly.
 * The other tests pin two rules beyond the choice: ASCII comes through unchanged, and bytes that
 * cannot be UTF-8 are replaced. The tests share no state, so their order does not matter.
 */
#include "charset/body_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

// "<v>è€</v>" in UTF-16, little or big endian, after its byte-order mark.
std::string Utf16Document(bool littleEndian) {
    // The declaration names no encoding, so the mark alone can give the set away.
    const std::u16string text = u"<?xml version=\"1.0\"?><v>\u00E8\u20AC</v>";
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        // U+20AC splits into low 0xAC and high 0x20, written AC 20 in little endian and 20 AC in
        // big endian. The ASCII characters have a high byte of 0, which the braced strings keep as
        // a character.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(BodyToText, ChoosesTheCharacterSetAndDecodesToUtf8) {
    struct TCase {
        const char* label;
        std::optional<std::string> contentType;
        std::string body;
        std::string charset;
        std::string text;
    };
    const std::string latin = "caf\xE8 \x80";  // è, and 0x80 (€ in windows-1252)
    const std::string utf8 = "caf\xC3\xA8";
    const std::string cp1252Doc = "<?xml version='1.0' encoding='windows-1252'?><v>\xE8\x80</v>";
    // The byte 0x80 tells the sets apart: windows-1252 makes it U+20AC (E2 82 AC), ISO-8859-1
    // makes it U+0080 (C2 80), and US-ASCII passes it on as it is. An unknown or empty set reads
    // as Latin-1 does, while the name stays as the header spells it. For application/xml a
    // declaration beats the header's charset.
    const TCase cases[] = {
        {"XML with UTF-16LE mark", "application/xml", Utf16Document(true), "UTF-16LE",
         "<?xml version=\"1.0\"?><v>\xC3\xA8\xE2\x82\xAC</v>"},
        {"XML with UTF-16BE mark", "application/xml", Utf16Document(false), "UTF-16BE",
         "<?xml version=\"1.0\"?><v>\xC3\xA8\xE2\x82\xAC</v>"},
        {"XML with UTF-8 mark", "application/xml", "\xEF\xBB\xBF<v>" + utf8 + "</v>", "UTF-8", "<v>" + utf8 + "</v>"},
        {"XML declaring windows-1252", "application/xml", cp1252Doc, "windows-1252",
         "<?xml version='1.0' encoding='windows-1252'?><v>\xC3\xA8\xE2\x82\xAC</v>"},
        {"XML declaration over charset", "application/xml; charset=UTF-8", cp1252Doc, "windows-1252",
         "<?xml version='1.0' encoding='windows-1252'?><v>\xC3\xA8\xE2\x82\xAC</v>"},
        {"XML without declaration", "Application/XML", "<v>" + utf8 + "</v>", "UTF-8", "<v>" + utf8 + "</v>"},
        {"XML declaration without encoding", "application/xml-dtd", "<?xml version=\"1.0\"?>" + utf8, "UTF-8",
         "<?xml version=\"1.0\"?>" + utf8},
        {"non-text +xml type", "application/rss+xml", "<?xml version=\"1.0\" encoding = \"ISO-8859-1\" ?>\xE8",
         "ISO-8859-1", "<?xml version=\"1.0\" encoding = \"ISO-8859-1\" ?>\xC3\xA8"},
        {"text/plain with charset", "text/plain; charset=windows-1252", latin, "windows-1252",
         "caf\xC3\xA8 \xE2\x82\xAC"},
        {"quoted charset", "text/html; Charset=\"UTF-8\"", utf8, "UTF-8", utf8},
        {"text/plain without charset", "text/plain", latin, "ISO-8859-1", "caf\xC3\xA8 \xC2\x80"},
        {"text/html without charset", "text/html", latin, "ISO-8859-1", "caf\xC3\xA8 \xC2\x80"},
        {"text/xml without charset", "text/xml", utf8 + "\x80", "US-ASCII", utf8 + "\x80"},
        {"text +xml without charset", "text/foo+xml", utf8, "US-ASCII", utf8},
        {"text/xml with charset", "text/xml; charset=ISO-8859-1", latin, "ISO-8859-1", "caf\xC3\xA8 \xC2\x80"},
        {"US-ASCII by alias", "text/plain; charset=ascii", latin, "ascii", latin},
        {"unknown charset", "text/plain; charset=x-no-such-set", latin, "x-no-such-set", "caf\xC3\xA8 \xC2\x80"},
        {"empty charset", "text/plain; charset=", latin, "", "caf\xC3\xA8 \xC2\x80"},
        {"octet-stream", "application/octet-stream", latin, "", "caf\xC3\xA8 \xC2\x80"},
        {"non-text type with charset", "application/json; charset=utf-8", utf8, "utf-8", utf8},
        {"no Content-Type", std::nullopt, latin, "", "caf\xC3\xA8 \xC2\x80"},
    };
    for (const auto& c : cases) {
        // A missing header stays nullopt through this conversion. The view borrows the case's
        // string, so it must not outlive the table.
        const std::optional<std::string_view> contentType(c.contentType);
        EXPECT_EQ(BodyCharset(contentType, c.body).name, c.charset) << c.label;
        EXPECT_EQ(BodyToText(contentType, c.body), c.text) << c.label;
    }
}

TEST(BodyToText, PassesAsciiUnchangedWhateverTheSet) {
    const std::string descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>\r\n";
    // These types lead to different sets, which agree on the bytes below 0x80.
    const std::optional<std::string> types[] = {
        std::nullopt,
        "text/plain",
        "text/xml",
        "application/xml",
        "application/octet-stream",
        "text/plain; charset=windows-1252",
        "text/plain; charset=x-no-such-set",
    };
    for (const auto& type : types) {
        EXPECT_EQ(BodyToText(std::optional<std::string_view>(type), descriptor), descriptor) << type.value_or("none");
    }
}

TEST(BodyToText, ReplacesMalformedUtf8) {
    // The literal is split because the b would otherwise be read as a third hex digit of the
    // escape.
    EXPECT_EQ(BodyToText("text/plain; charset=utf-8",
                         "a\xFF"
                         "b"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace velmora
