// Whether the window's reader shows a TIFF picture of the plain forms most writers make, judged
// without libtiff, whose load costs more than the rest of a check that finds nothing newer.
#pragma once

#include <string_view>

namespace velmora {

// True only where the window surely shows the picture: its directory of the plain forms
// (plain_tiff_directory.h), samples the window reads, within the memory bound, and every strip
// decoding. False leaves the picture to libtiff's judgement.
bool PlainTiffShows(std::string_view bytes);

}  // namespace velmora
