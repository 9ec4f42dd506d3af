#include "picture/picture_limits.h"

#include <limits>

namespace velmora {

bool PictureFitsMemoryLimit(std::uint64_t width, std::uint64_t height, unsigned depth) {
    constexpr std::uint64_t LargestSide = std::numeric_limits<int>::max();
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) return false;
    // Rows are padded to 32 bits.
    const std::uint64_t rowBytes = ((width * depth + 31) / 32) * 4;
    return rowBytes <= PictureMemoryLimit && rowBytes * height <= PictureMemoryLimit;
}

}  // namespace velmora
