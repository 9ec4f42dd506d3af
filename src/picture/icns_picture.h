// Apple icon files (ICNS): the entry the window shows, taken out of its container.
#pragma once

#include <optional>
#include <string_view>

#include "picture/decoded_picture.h"

namespace velmora {

// The entry an icon file shows: a PNG picture for the PNG reader to decode, or the pixels of a
// classic entry.
struct TIcnsEntry {
    std::string_view png;
    TDecodedPicture pixels;
};

// The file's first entry, as Qt's reader (the Linux window's) shows it: a PNG one, or a classic
// one whole (with the first whole mask of its size). Nothing when the container is damaged (a
// block's length beyond the file or below its own header, a file shorter than it declares), when
// it holds no entry, or when its first is one the window can't show: JPEG 2000, a PNG beyond the
// memory bound, run-length coded data that ends before its pixels.
std::optional<TIcnsEntry> ReadIcnsEntry(std::string_view bytes);

}  // namespace velmora
