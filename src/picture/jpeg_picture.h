// Whether the window's reader shows JPEG bytes, judged with libjpeg the way that reader uses it.
#pragma once

#include <string_view>

namespace velmora {

// Decodes every scanline into one line's room. Damage the library only warns about (a corrupt
// segment, a missing end marker) still shows, as in the window; a picture too large for the
// window's reader fails from its header.
bool JpegShows(std::string_view bytes);

}  // namespace velmora
