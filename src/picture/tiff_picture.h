// Whether the window's reader shows TIFF bytes, judged with libtiff, the library that reader uses.
#pragma once

#include <string_view>

namespace velmora {

// The first directory is what the window shows. Grey, palette and 16-bit colour pictures are read
// row by row (or tile by tile), where a damaged row fails; other colour pictures go through
// libtiff's RGBA reader, which shows what decodes of a damaged strip. Decoded in bands, never
// the whole picture at once; a picture too large for the window's reader fails from its header.
bool TiffShows(std::string_view bytes);

}  // namespace velmora
