// Feeds arbitrary bytes to our own decoders of UTF-8, UTF-16, UTF-32 and Latin-1 (the first byte
// picks the decoder): the text is always UTF-8, well-formed UTF-8 passes unchanged, and the
// answer is ICU's, replacement characters included, as both builds must show the same text.
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_property.h"
#include "charset/unicode_decoding.h"
#include "utf8_code_points.h"

namespace {

using velmora::fuzz::Check;

struct TConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

std::string IcuDecoded(const char* converterName, std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, TConverterClose> converter(ucnv_open(converterName, &status));
    Check(U_SUCCESS(status), "ICU has the converter");
    const icu::UnicodeString decoded(bytes.data(), static_cast<int32_t>(bytes.size()), converter.get(), status);
    Check(U_SUCCESS(status), "ICU decodes");
    std::string text;
    decoded.toUTF8String(text);
    return text;
}

// Units as they are, lone surrogates too: each one ICU cannot pair becomes U+FFFD.
std::string IcuFromUnits(std::u16string_view units) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8WithSub(nullptr, 0, &length, units.data(), static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    std::string text(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(text.data(), length, &length, units.data(), static_cast<int32_t>(units.size()), 0xFFFD, nullptr,
                       &status);
    Check(U_SUCCESS(status), "ICU writes UTF-8 of the units");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data + 1, size - 1));
    const std::string_view bytes = copy.View();
    std::string text;
    std::string icu;
    switch (data[0] % 7) {
        case 0:
            text = velmora::Utf8FromUtf8(bytes);
            icu = IcuDecoded("UTF-8", bytes);
            if (velmora::fuzz::Utf8CodePoints(bytes)) Check(text == bytes, "well-formed UTF-8 passes unchanged");
            break;
        case 1: {
            // The units on the heap, as many as there are and nothing after them.
            const std::size_t count = bytes.size() / 2;
            const std::unique_ptr<char16_t[]> units(new char16_t[count]);
            if (count != 0) std::memcpy(units.get(), bytes.data(), count * 2);
            text = velmora::Utf8FromUtf16({units.get(), count});
            icu = IcuFromUnits({units.get(), count});
            break;
        }
        case 2:
        case 3:
            text = velmora::Utf8FromUtf16Bytes(bytes, data[0] % 7 == 2);
            icu = IcuDecoded(data[0] % 7 == 2 ? "UTF-16BE" : "UTF-16LE", bytes);
            break;
        case 4:
        case 5:
            text = velmora::Utf8FromUtf32Bytes(bytes, data[0] % 7 == 4);
            icu = IcuDecoded(data[0] % 7 == 4 ? "UTF-32BE" : "UTF-32LE", bytes);
            break;
        default:
            text = velmora::Utf8FromLatin1(bytes);
            icu = IcuDecoded("ISO-8859-1", bytes);
            break;
    }
    Check(velmora::fuzz::Utf8CodePoints(text).has_value(), "the text is UTF-8");
    Check(text == icu, "the text is ICU's");
    return 0;
}
