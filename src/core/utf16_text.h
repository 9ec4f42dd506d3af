// UTF-8, the program's text, as UTF-16, the text of Windows' calls: file names, window texts and
// host names reach the system through this one conversion.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Each maximal ill-formed part of text (a stray byte, a cut or overlong sequence, a surrogate, a
// code beyond U+10FFFF) becomes one U+FFFD, as ICU and the system convert it.
std::u16string Utf16FromUtf8(std::string_view text);

// The same as Windows' wide text, whose wchar_t is a UTF-16 unit.
std::wstring WideFromUtf8(std::string_view text);

}  // namespace velmora
