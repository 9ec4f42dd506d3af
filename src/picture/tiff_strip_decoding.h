// Whether a compressed TIFF strip decodes, without keeping its pixels: the codes are followed as
// libtiff's decoders follow them, a part at a time as they are asked for (a row, or the whole
// strip). Either answers false also where libtiff might still read the strip (an old-style LZW
// code, a table run full), so that libtiff judges those.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// Whether LZW codes yield parts parts of partBytes bytes, without a fault before them.
bool LzwStripYields(std::string_view strip, std::uint64_t partBytes, std::uint32_t parts);

// Whether PackBits runs yield them; a run past the end of a part is cut there, as libtiff cuts it.
bool PackBitsStripYields(std::string_view strip, std::uint64_t partBytes, std::uint32_t parts);

// Whether the strip is one whole zlib stream of exactly bytes bytes, with zlib (opened the first
// time a strip is decoded). libtiff reads some other streams too, its own way: those are its own.
bool DeflateStripYields(std::string_view strip, std::uint64_t bytes);

}  // namespace velmora
