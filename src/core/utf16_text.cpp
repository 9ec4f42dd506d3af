#include "core/utf16_text.h"

#include <cstddef>

namespace velmora {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The code at the start of text and the bytes it takes; a well-formed sequence's length and the
// range of its second byte refuse overlong forms, surrogates and codes beyond U+10FFFF.
char32_t NextCode(std::string_view text, std::size_t& taken) {
    const auto lead = static_cast<unsigned char>(text[0]);
    taken = 1;
    if (lead < 0x80) return lead;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    for (; taken < length && taken < text.size(); ++taken) {
        const auto next = static_cast<unsigned char>(text[taken]);
        if (next < low || next > high) break;
        code = code << 6 | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    // A cut or broken sequence is replaced up to the byte that broke it.
    return length != 0 && taken == length ? code : Replacement;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0, taken = 0; at < text.size(); at += taken) {
        const char32_t code = NextCode(text.substr(at), taken);
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return units;
}

std::wstring WideFromUtf8(std::string_view text) {
    const std::u16string units = Utf16FromUtf8(text);
    return {units.begin(), units.end()};
}

}  // namespace velmora
