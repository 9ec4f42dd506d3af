// A picture decoded by one of the program's own readers, ready for the window to scale and draw.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct TDecodedPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Rows from the top, each pixel 0xAARRGGBB with straight (not premultiplied) alpha.
    std::vector<std::uint32_t> pixels;
};

}  // namespace velmora
