// Feeds arbitrary Content-Type values and bodies to the choice of character set and the decoding,
// and checks that the text is UTF-8 and that the sets which must keep the bytes keep them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/body_text.h"

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// The code points of well-formed UTF-8 (no surrogates, nothing above U+10FFFF, shortest forms);
// empty when text is not.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4                   ? 4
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // First byte: whether there is a Content-Type; then its value up to the first line end; the
    // rest is the body.
    if (size == 0) return 0;
    const bool typed = data[0] & 1;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::optional<std::string_view> contentType;
    if (typed) {
        const auto lineEnd = rest.find('\n');
        contentType = rest.substr(0, lineEnd);
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
    }
    const std::string_view body = rest;

    const velmora::TBodyCharset charset = velmora::BodyCharset(contentType, body);
    Check(charset.markSize <= body.size(), "a byte-order mark lies within the body");
    Check(charset.markSize == 0 || body.starts_with("\xEF\xBB\xBF") || body.starts_with("\xFE\xFF") ||
              body.starts_with("\xFF\xFE") || body.starts_with(std::string_view("\x00\x00\xFE\xFF", 4)),
          "only a byte-order mark is skipped");

    const std::string text = velmora::BodyToText(contentType, body);
    const auto codes = DecodeUtf8(text);
    // US-ASCII passes the bytes unchanged, whatever they are; every other set gives UTF-8.
    if (text != body) Check(codes.has_value(), "the text is UTF-8");
    if (!contentType) {
        Check(codes && codes->size() == body.size(), "without a Content-Type each byte is one character");
        for (std::size_t i = 0; i < body.size(); ++i) {
            Check((*codes)[i] == static_cast<unsigned char>(body[i]), "each byte stands for the same code");
        }
    }
    if (contentType == "text/plain; charset=utf-8" && DecodeUtf8(body)) {
        Check(text == body, "UTF-8 text stays as it is");
    }
    return 0;
}
