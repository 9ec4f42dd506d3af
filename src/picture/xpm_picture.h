// XPM pictures in the C-array form ("/* XPM */" and quoted strings), read as the Linux window's
// reader reads them, so both builds show and refuse the same files.
#pragma once

#include <optional>
#include <string_view>

#include "picture/decoded_picture.h"

namespace velmora {

// Nothing when bytes are no XPM picture the window's reader shows, or one beyond the memory bound.
std::optional<TDecodedPicture> ReadXpmPicture(std::string_view bytes);

}  // namespace velmora
