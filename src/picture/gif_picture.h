// Whether the window's reader shows GIF bytes, judged with giflib. The window's reader is lenient
// and giflib is not; where they part, the judgement follows what the window shows.
#pragma once

#include <string_view>

namespace velmora {

// The first image is what the window shows: the structure up to it must read, its size must be
// one the window's reader takes, and its data must begin to decode. Damage after its first row,
// or a file cut short inside its data, still shows the rows that decode, as in the window.
bool GifShows(std::string_view bytes);

}  // namespace velmora
