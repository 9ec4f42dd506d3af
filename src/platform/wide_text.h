// Windows speaks UTF-16; the program's texts are UTF-8. Text goes to the system through core's one
// conversion (WideFromUtf8) and comes back here.
#pragma once

#include <string>
#include <string_view>

#include "core/utf16_text.h"

namespace velmora {

std::string Utf8FromWide(std::wstring_view text);

}  // namespace velmora
