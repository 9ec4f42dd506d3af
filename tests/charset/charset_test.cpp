// Decoding named character sets: the same cases hold on both builds, for our own table and
// decoders of the Unicode sets, US-ASCII and Latin-1, and for the others through ICU on Linux and
// the system's code pages on Windows.
#include "charset/charset_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

// The bytes are a std::string so that NULs inside UTF-16 and UTF-32 input count; such cases need
// the s suffix, since a plain literal would end at its first NUL. A text of nullopt means the name
// is refused, which differs from decoding to nothing.
struct TDecodeCase {
    const char* label;
    std::string charset;
    std::string bytes;
    std::optional<std::string> text;
};

// Uses EXPECT, so one failing case does not hide those after it; the label tells which one failed.
void ExpectDecodes(const std::vector<TDecodeCase>& cases) {
    for (const TDecodeCase& c : cases) EXPECT_EQ(DecodeCharset(c.charset, c.bytes), c.text) << c.label;
}

// U+FFFD, the replacement character, in UTF-8.
const std::string fffd = "\xEF\xBF\xBD";

// The input bytes show which set a name led to: E8 becomes C3 A8 under Latin-1 but stays E8 under
// US-ASCII. A NUL in the name must fail the lookup instead of cutting the name down to UTF-16,
// while a comma does cut it, so the last case reads 00 78 as UTF-16BE.
TEST(DecodeCharset, NamesMatchWithoutRegardToCaseOrPunctuation) {
    ExpectDecodes({
        {"utf8", "utf8", "\xC3\xA8", "\xC3\xA8"},
        {"UTF_8", "UTF_8", "\xC3\xA8", "\xC3\xA8"},
        {"unicode-1-1-utf-8", "unicode-1-1-utf-8", "\xC3\xA8", "\xC3\xA8"},
        {"Latin-1 by its registered name", "ISO_8859-1:1987", "\xE8", "\xC3\xA8"},
        {"Latin-1 as l1", "l1", "\xE8", "\xC3\xA8"},
        {"Latin-1 as latin-1", "latin-1", "\xE8", "\xC3\xA8"},
        {"Latin-1 without punctuation", "iso88591", "\xE8", "\xC3\xA8"},
        {"Latin-1 with a blank", "ISO 8859-1", "\xE8", "\xC3\xA8"},
        {"UTF-16LE by its registered alias", "csUTF16LE", "x\0"s, "x"},
        {"UTF-32 by its registered alias", "csUTF32", "\0\0\0x"s, "x"},
        {"US-ASCII as us passes bytes unchanged", "us", "caf\xE8", "caf\xE8"},
        {"US-ASCII as ANSI_X3.4-1968", "ANSI_X3.4-1968", "caf\xE8", "caf\xE8"},
        {"unknown set", "x-no-such-set", "caf\xE8", std::nullopt},
        {"empty name", "", "caf\xE8", std::nullopt},
        {"a NUL byte in the name, after a known name", "UTF-16\0LE"s, "x\0"s, std::nullopt},
        {"a comma ends the name: ICU's options follow", "UTF-16BE,1-1-utf-8", "\0x"s, "x"},
    });
}

// A part runs as long as the bytes could still begin a valid character. E2 82 could, so it gives
// one replacement before the x. F0 must be followed by 90 to BF, so in F0 80 80 80 the F0 stands
// alone and each 80 is an error of its own, four in all. ED A0 and F4 90 break off in the same way
// after their first byte.
TEST(DecodeCharset, ReplacesEachMaximalIllFormedUtf8PartOnce) {
    ExpectDecodes({
        {"cut at the end", "UTF-8", "a\xC3", "a" + fffd},
        {"broken by an ASCII byte", "UTF-8", "\xE2\x82x", fffd + "x"},
        {"overlong four bytes", "UTF-8", "\xF0\x80\x80\x80", fffd + fffd + fffd + fffd},
        {"surrogate", "UTF-8", "\xED\xA0\x80", fffd + fffd + fffd},
        {"overlong two bytes", "UTF-8", "\xC0\xAF", fffd + fffd},
        {"beyond U+10FFFF", "UTF-8", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"four bytes", "UTF-8", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"byte-order mark kept", "UTF-8", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
    });
}

// Only the names without a byte order consume a mark; UTF-16LE turns FF FE into U+FEFF, which is
// text. A high surrogate followed by a cut unit gives one replacement for both, whereas a low
// surrogate and a cut unit give two. The pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 =
// U+1F600.
TEST(DecodeCharset, Utf16And32TakeTheirByteOrderFromTheNameOrMark) {
    ExpectDecodes({
        {"UTF-16 little-endian mark dropped", "UTF-16", "\xFF\xFEx\0"s, "x"},
        {"UTF-16 without mark is big endian", "UTF-16", "\0x"s, "x"},
        {"UTF-16LE keeps a mark as text", "UTF-16LE", "\xFF\xFEx\0"s, "\xEF\xBB\xBFx"},
        {"UTF-16LE odd last byte", "UTF-16LE", "x\0y"s, "x" + fffd},
        {"UTF-16LE lone high surrogate", "UTF-16LE", "\x00\xD8x\0"s, fffd + "x"},
        {"UTF-16LE lone low surrogate", "UTF-16LE", "\x00\xDCx\0"s, fffd + "x"},
        {"UTF-16LE high surrogate, then a cut unit", "UTF-16LE", "x\0\x00\xD8y"s, "x" + fffd},
        {"UTF-16BE high surrogates, then a cut unit", "UTF-16BE", "\xD8\x00\xD8\x00y"s, fffd + fffd},
        {"UTF-16LE low surrogate, then a cut unit", "UTF-16LE", "\x00\xDCy"s, fffd + fffd},
        {"UTF-16BE surrogate pair", "UTF-16BE", "\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
        {"UTF-32 little-endian mark dropped", "UTF-32", "\xFF\xFE\0\0x\0\0\0"s, "x"},
        {"UTF-32 without mark is big endian", "UTF-32", "\0\0\0x"s, "x"},
        {"UTF-32LE beyond U+10FFFF", "UTF-32LE", "\0\0\x11\0x\0\0\0"s, fffd + "x"},
        {"UTF-32LE surrogate", "UTF-32LE", "\0\xD8\0\0"s, fffd},
        {"UTF-32LE cut last unit", "UTF-32LE", "x\0\0\0y\0"s, "x" + fffd},
        {"UTF-32BE", "UTF-32BE", "\0\x01\xF6\x00"s, "\xF0\x9F\x98\x80"},
    });
}

// The same bytes recur under several names, so a mix-up of sets shows: 0x80 is the euro sign in
// cp1252 but another letter in ibm437 and in macintosh, and B0 A1 differs between EUC-KR and GBK.
// The unassigned 81 and 8D become U+0081 and U+008D, not replacements. In Big5 the second byte,
// 0x40, would be an ASCII @ by itself.
TEST(DecodeCharset, LegacySetsByTheirNames) {
    ExpectDecodes({
        {"cp1252 euro", "cp1252", "\x80", "\xE2\x82\xAC"},
        {"windows-1252 unassigned bytes", "windows-1252", "\x81\x8D", "\xC2\x81\xC2\x8D"},
        {"ISO-8859-15 euro", "ISO-8859-15", "\xA4", "\xE2\x82\xAC"},
        {"ISO-8859-2", "latin2", "\xB1", "\xC4\x85"},
        {"KOI8-R", "koi8-r", "\xC1", "\xD0\xB0"},
        {"Shift_JIS", "shift_jis", "\x82\xA0", "\xE3\x81\x82"},
        {"EUC-JP", "EUC-JP", "\xA4\xA2", "\xE3\x81\x82"},
        {"EUC-KR", "EUC-KR", "\xB0\xA1", "\xEA\xB0\x80"},
        {"Big5", "big5", "\xA4\x40", "\xE4\xB8\x80"},
        {"GBK", "gbk", "\xB0\xA1", "\xE5\x95\x8A"},
        {"IBM437", "ibm437", "\x80", "\xC3\x87"},
        {"macintosh", "macintosh", "\x80", "\xC3\x84"},
        {"TIS-620", "tis-620", "\xA1", "\xE0\xB8\x81"},
    });
}

}  // namespace
}  // namespace velmora
