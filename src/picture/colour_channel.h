// Colour channels between depths, rounded as the window's reader rounds them.
#pragma once

#include <cstdint>

namespace velmora {

// A 16-bit channel (0 to 65535) as 8 bits, to the nearest.
constexpr std::uint32_t Channel8Of16(std::uint32_t channel) {
    return ((channel + 128) - ((channel + 128) >> 8)) >> 8;
}

}  // namespace velmora
