// Whether the window's reader shows TIFF bytes, judged with libtiff, the library that reader uses.
#pragma once

#include <string_view>

namespace velmora {

// The first directory is what the window shows. Grey, palette, 16-bit and floating-point colour
// pictures are read row by row (or tile by tile), other colour pictures through libtiff's RGBA
// reader; either way a row, strip or tile that fails to decode fails the picture, as in the
// window. Decoded in bands, never the whole picture at once; a picture too large for the
// window's reader fails from its header.
bool TiffShows(std::string_view bytes);

}  // namespace velmora
