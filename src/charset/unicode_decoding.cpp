/*
 * Turns UTF-8, UTF-16, UTF-32 and Latin-1 input into well-formed UTF-8. Each decoder works out one
 * code at a time and puts U+FFFD in place of whatever is not a valid code, because AppendUtf8,
 * which writes the result, does no checking. UTF-16 given as bytes is first joined into units and
 * then takes the same path as ready-made units. Nothing is kept between calls, so a sequence split
 * over two calls is replaced, not resumed.
 */
#include "charset/unicode_decoding.h"

#include <cstddef>
#include <cstdint>

namespace velmora {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// code must be at most U+10FFFF and no surrogate; the callers see to that. U+20AC takes the
// three-byte branch: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Shifts the bytes in from the most significant down, so little-endian input is read backwards: AC
// 20 gives 0x20AC. The caller makes sure that size bytes are there from at on.
std::uint32_t Unit(std::string_view bytes, std::size_t at, std::size_t size, bool bigEndian) {
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        unit = unit << 8 | byte;
    }
    return unit;
}

}  // namespace

std::string Utf8FromUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The well-formed sequences: their length and the range of the second byte, which
        // refuses overlong forms, surrogates and codes beyond U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0, a second byte below A0 would spell a code under U+0800; after ED, one
            // above 9F would spell a surrogate.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        std::size_t taken = 1;
        // A length still 0 means the byte can't start a sequence: the loop is skipped, taken stays
        // 1 and that one byte is replaced.
        for (; length != 0 && taken < length && i + taken < bytes.size(); ++taken) {
            const auto next = static_cast<unsigned char>(bytes[i + taken]);
            if (next < low || next > high) break;
            code = code << 6 | (next & 0x3F);
            // The narrowed range holds for the second byte only.
            low = 0x80;
            high = 0xBF;
        }
        // A cut or broken sequence is replaced up to the byte that broke it.
        AppendUtf8(text, taken == length ? code : Replacement);
        // The breaking byte is not consumed: E2 82 41 gives one U+FFFD for the first two bytes,
        // then "A".
        i += taken;
    }
    return text;
}

std::string Utf8FromUtf16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step of i then
            // passes over the low surrogate.
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(text, unit >= 0xD800 && unit <= 0xDFFF ? Replacement : unit);
        }
    }
    return text;
}

std::string Utf8FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) units += static_cast<char16_t>(Unit(bytes, i, 2, bigEndian));
    const bool cut = bytes.size() % 2 != 0;
    // A high surrogate and the cut unit after it are one ill-formed part: the start of a pair.
    if (cut && !units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    std::string text = Utf8FromUtf16(units);
    if (cut) AppendUtf8(text, Replacement);
    return text;
}

std::string Utf8FromUtf32Bytes(std::string_view bytes, bool bigEndian) {
    std::string text;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const char32_t code = Unit(bytes, i, 4, bigEndian);
        AppendUtf8(text, code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? Replacement : code);
    }
    // One to three bytes left at the end give a single U+FFFD.
    if (bytes.size() % 4 != 0) AppendUtf8(text, Replacement);
    return text;
}

std::string Utf8FromLatin1(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    // The loop variable must be unsigned: E9 is then U+00E9, written C3 A9, where a signed char
    // would turn negative.
    for (const unsigned char byte : bytes) AppendUtf8(text, byte);
    return text;
}

}  // namespace velmora
