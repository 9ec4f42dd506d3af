#include "charset/charset_table.h"

#include "core/ascii_text.h"

#include <array>
#include <string>

namespace velmora {

namespace {

struct TCharsetNames {
    // The registry's name first, then its aliases, separated by blanks.
    std::string_view names;
    TCharsetEntry entry;
};

using enum TCharsetKind;

// The Unicode sets, Latin-1 and ASCII are decoded by our own code; the rest by the system's code
// pages. A few aliases beyond the registry are the ones ICU also knows (ascii, cp1252, ...), so
// both builds take the same names.
constexpr std::array<TCharsetNames, 44> Charsets = {{
    {"UTF-8 unicode-1-1-utf-8", {ckUtf8}},
    {"UTF-16 csUTF16", {ckUtf16}},
    {"UTF-16BE csUTF16BE", {ckUtf16Be}},
    {"UTF-16LE csUTF16LE", {ckUtf16Le}},
    {"UTF-32 csUTF32", {ckUtf32}},
    {"UTF-32BE csUTF32BE", {ckUtf32Be}},
    {"UTF-32LE csUTF32LE", {ckUtf32Le}},
    {"US-ASCII iso-ir-6 ANSI_X3.4-1968 ANSI_X3.4-1986 ISO_646.irv:1991 ISO646-US us IBM367 cp367 csASCII ascii",
     {ckUsAscii}},
    {"ISO-8859-1 ISO_8859-1:1987 iso-ir-100 ISO_8859-1 latin1 l1 IBM819 CP819 csISOLatin1", {ckLatin1}},
    {"ISO-8859-2 ISO_8859-2:1987 iso-ir-101 ISO_8859-2 latin2 l2 csISOLatin2", {ckCodePage, 28592}},
    {"ISO-8859-3 ISO_8859-3:1988 iso-ir-109 ISO_8859-3 latin3 l3 csISOLatin3", {ckCodePage, 28593}},
    {"ISO-8859-4 ISO_8859-4:1988 iso-ir-110 ISO_8859-4 latin4 l4 csISOLatin4", {ckCodePage, 28594}},
    {"ISO-8859-5 ISO_8859-5:1988 iso-ir-144 ISO_8859-5 cyrillic csISOLatinCyrillic", {ckCodePage, 28595}},
    {"ISO-8859-6 ISO_8859-6:1987 iso-ir-127 ISO_8859-6 ECMA-114 ASMO-708 arabic csISOLatinArabic", {ckCodePage, 28596}},
    {"ISO-8859-7 ISO_8859-7:1987 iso-ir-126 ISO_8859-7 ELOT_928 ECMA-118 greek greek8 csISOLatinGreek",
     {ckCodePage, 28597}},
    {"ISO-8859-8 ISO_8859-8:1988 iso-ir-138 ISO_8859-8 hebrew csISOLatinHebrew", {ckCodePage, 28598}},
    {"ISO-8859-9 ISO_8859-9:1989 iso-ir-148 ISO_8859-9 latin5 l5 csISOLatin5", {ckCodePage, 28599}},
    {"ISO-8859-13 csISO885913", {ckCodePage, 28603}},
    {"ISO-8859-15 ISO_8859-15 Latin-9 csISO885915", {ckCodePage, 28605}},
    {"windows-1250 cswindows1250 cp1250", {ckCodePage, 1250}},
    {"windows-1251 cswindows1251 cp1251", {ckCodePage, 1251}},
    {"windows-1252 cswindows1252 cp1252", {ckCodePage, 1252}},
    {"windows-1253 cswindows1253 cp1253", {ckCodePage, 1253}},
    {"windows-1254 cswindows1254 cp1254", {ckCodePage, 1254}},
    {"windows-1255 cswindows1255 cp1255", {ckCodePage, 1255}},
    {"windows-1256 cswindows1256 cp1256", {ckCodePage, 1256}},
    {"windows-1257 cswindows1257 cp1257", {ckCodePage, 1257}},
    {"windows-1258 cswindows1258 cp1258", {ckCodePage, 1258}},
    {"windows-874 cswindows874 TIS-620 csTIS620 ISO-8859-11", {ckCodePage, 874}},
    {"KOI8-R csKOI8R", {ckCodePage, 20866}},
    {"KOI8-U csKOI8U", {ckCodePage, 21866}},
    {"IBM437 cp437 437 csPC8CodePage437", {ckCodePage, 437}},
    {"IBM850 cp850 850 csPC850Multilingual", {ckCodePage, 850}},
    {"IBM852 cp852 852 csPCp852", {ckCodePage, 852}},
    {"IBM866 cp866 866 csIBM866", {ckCodePage, 866}},
    {"macintosh mac csMacintosh", {ckCodePage, 10000}},
    {"Shift_JIS MS_Kanji csShiftJIS", {ckCodePage, 932}},
    {"Windows-31J csWindows31J", {ckCodePage, 932}},
    {"EUC-JP Extended_UNIX_Code_Packed_Format_for_Japanese csEUCPkdFmtJapanese", {ckCodePage, 20932}},
    {"ISO-2022-JP csISO2022JP", {ckCodePage, 50220}},
    // Code page 949 reads every EUC-KR text the same, and more.
    {"EUC-KR csEUCKR", {ckCodePage, 949}},
    {"GBK CP936 MS936 windows-936 csGBK GB2312 csGB2312", {ckCodePage, 936}},
    {"GB18030 csGB18030", {ckCodePage, 54936}},
    {"Big5 csBig5", {ckCodePage, 950}},
}};

// Lower-case letters and digits only.
std::string Comparable(std::string_view name) {
    std::string key;
    for (const char c : name) {
        const char lower = AsciiLowerChar(c);
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) key += lower;
    }
    return key;
}

}  // namespace

std::optional<TCharsetEntry> FindCharset(std::string_view name) {
    // Not passed over as punctuation: ICU would take the name as ending there.
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    // What follows a comma are options of ICU's converter (",swaplfnl"): "unicode,1-1-utf-8" is
    // ICU's UTF-16, no UTF-8.
    const std::string wanted = Comparable(name.substr(0, name.find(',')));
    if (wanted.empty()) return std::nullopt;
    for (const TCharsetNames& charset : Charsets) {
        for (std::string_view rest = charset.names; !rest.empty();) {
            const auto blank = rest.find(' ');
            if (Comparable(rest.substr(0, blank)) == wanted) return charset.entry;
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
    }
    return std::nullopt;
}

}  // namespace velmora
