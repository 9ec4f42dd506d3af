// Whether the window's reader shows PNG bytes, judged with libpng the way that reader uses it.
#pragma once

#include <string_view>

namespace velmora {

// Decodes every row into one row's room: a damaged or truncated file fails as it would in the
// window, a picture too large for the window's reader fails from its header.
bool PngShows(std::string_view bytes);

}  // namespace velmora
