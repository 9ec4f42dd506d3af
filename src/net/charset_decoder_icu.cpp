#include "net/charset_decoder.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>

namespace velmora {

namespace {

struct TConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

std::optional<std::string> DecodeCharset(std::string_view charsetName, std::string_view bytes) {
    // An empty name would open the converter of the machine's locale; one with a NUL byte (from
    // an XML declaration) the set of the part before it.
    if (charsetName.empty() || charsetName.find('\0') != std::string_view::npos) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::string name(charsetName);
    std::unique_ptr<UConverter, TConverterClose> converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) return std::nullopt;
    if (std::string_view(ucnv_getName(converter.get(), &status)) == "US-ASCII") return std::string(bytes);

    const icu::UnicodeString decoded(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string text;
    decoded.toUTF8String(text);
    return text;
}

}  // namespace velmora
