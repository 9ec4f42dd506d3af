// Our own decoders of the Unicode encodings and Latin-1 into UTF-8, on both builds. Each maximal
// ill-formed part of the input becomes one U+FFFD, as ICU does.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

std::string Utf8FromUtf8(std::string_view bytes);
std::string Utf8FromUtf16(std::u16string_view units);
std::string Utf8FromUtf16Bytes(std::string_view bytes, bool bigEndian);
std::string Utf8FromUtf32Bytes(std::string_view bytes, bool bigEndian);
std::string Utf8FromLatin1(std::string_view bytes);

}  // namespace velmora
