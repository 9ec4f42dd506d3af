// Windows icon and cursor files (ICO, CUR): the entry the window shows, as the Linux window's
// reader takes it out of its directory, so both builds show and refuse the same files.
#pragma once

#include <optional>
#include <string_view>

#include "picture/decoded_picture.h"

namespace velmora {

// The entry an icon file shows: a PNG picture for the PNG reader to decode, or the pixels of a
// bitmap entry with its AND mask applied.
struct TIcoEntry {
    std::string_view png;
    TDecodedPicture pixels;
};

// The directory's first entry, as Qt's reader shows it, of an icon (type 1) or cursor (type 2)
// file. Nothing when the directory is damaged or empty, or the entry is one the window can't
// show: a bitmap of a depth it lacks, larger than 256 pixels a side, or cut short (its colours,
// its pixels or its mask).
std::optional<TIcoEntry> ReadIcoEntry(std::string_view bytes);

}  // namespace velmora
