// PBM, PGM and PPM pictures (P1 to P6, text and binary, comments, maximum values up to 65535),
// read as the Linux window's reader reads them, so both builds show and refuse the same files.
#pragma once

#include <optional>
#include <string_view>

#include "picture/decoded_picture.h"

namespace velmora {

// Any of the three kinds, whichever the file's own magic names (the reader does not hold a .pbm
// file to P1 and P4). Nothing when bytes are no such picture the window's reader shows, or one
// beyond the memory bound.
std::optional<TDecodedPicture> ReadPnmPicture(std::string_view bytes);

}  // namespace velmora
