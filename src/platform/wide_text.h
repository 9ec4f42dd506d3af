// Windows speaks UTF-16; the program's texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Malformed input becomes U+FFFD, as the system converts it.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace velmora
