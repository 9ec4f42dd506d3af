// The classic Mac OS system palettes, which the 4-bit and 8-bit entries of icon files index.
#pragma once

#include <cstdint>

namespace velmora {

// The colour, 0xRRGGBB, of index (0 to 15) of the 16-colour palette.
std::uint32_t MacPalette4Colour(unsigned index);

// The colour, 0xRRGGBB, of index (0 to 255) of the 256-colour palette.
std::uint32_t MacPalette8Colour(unsigned index);

}  // namespace velmora
