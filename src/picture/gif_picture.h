// Whether the window's reader shows GIF bytes. That reader is the toolkit's own GIF decoder, not
// giflib, and its rules are byte by byte (any signature, the first block of some extensions taken
// whole, only the first byte of data needing to decode), so the check follows those rules itself.
#pragma once

#include <string_view>

namespace velmora {

// The first image is what the window shows: the structure up to it must read, its canvas must be
// one the window's reader takes, and the first byte of its data must decode. A later fault in
// the data, or a file cut short inside it, still shows the rows before it, as in the window,
// unless the fault comes before the last 4096-byte read of the file.
bool GifShows(std::string_view bytes);

}  // namespace velmora
