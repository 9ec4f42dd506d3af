// An independent reading of UTF-8 for the properties of the decoding targets.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora::fuzz {

// The code points of well-formed UTF-8 (no surrogates, nothing above U+10FFFF, shortest forms);
// empty when text is not.
inline std::optional<std::vector<char32_t>> Utf8CodePoints(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || at + length > text.size()) return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        codes.push_back(code);
        at += length;
    }
    return codes;
}

}  // namespace velmora::fuzz
