// Feeds arbitrary Content-Type values and bodies to the choice of character set and the decoding,
// and checks that the text is UTF-8 and that the sets which must keep the bytes keep them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "charset/body_text.h"
#include "utf8_code_points.h"

using velmora::fuzz::Check;
using velmora::fuzz::Utf8CodePoints;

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
    const auto codes = Utf8CodePoints(text);
    // US-ASCII passes the bytes unchanged, whatever they are; every other set gives UTF-8.
    if (text != body) Check(codes.has_value(), "the text is UTF-8");
    if (!contentType) {
        Check(codes && codes->size() == body.size(), "without a Content-Type each byte is one character");
        for (std::size_t i = 0; i < body.size(); ++i) {
            Check((*codes)[i] == static_cast<unsigned char>(body[i]), "each byte stands for the same code");
        }
    }
    if (contentType == "text/plain; charset=utf-8" && Utf8CodePoints(body)) {
        Check(text == body, "UTF-8 text stays as it is");
    }
    return 0;
}
