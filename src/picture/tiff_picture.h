// Whether the window's reader shows TIFF bytes: a plain picture judged by our own reader, any other
// with libtiff, the library that reader uses.
#pragma once

#include <string_view>

namespace velmora {

// The first directory is what the window shows. Grey, palette, 16-bit and floating-point colour
// pictures are read row by row (or tile by tile), other colour pictures through libtiff's RGBA
// reader; either way a row, strip or tile that fails to decode fails the picture, as in the
// window. A picture too large for the window's reader fails from its header; one within it is
// decoded whole, as the window decodes it.
bool TiffShows(std::string_view bytes);

// The same judged with libtiff alone, whatever the picture: what our own reader is held to.
bool TiffLibraryShows(std::string_view bytes);

}  // namespace velmora
