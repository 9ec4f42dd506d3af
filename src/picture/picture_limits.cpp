/*
 * Works out in 64 bits how much memory a picture takes and compares it with the bound.
 */
#include "picture/picture_limits.h"

#include <limits>

namespace velmora {

// For example, 33 pixels of 1 bit take (33 + 31) / 32 = 2 words, so 8 bytes.
std::uint64_t PictureRowBytes(std::uint64_t width, unsigned depth) {
    // Rows are padded to 32 bits.
    return ((width * depth + 31) / 32) * 4;
}

bool PictureFitsMemoryLimit(std::uint64_t width, std::uint64_t height, unsigned depth) {
    constexpr std::uint64_t LargestSide = std::numeric_limits<int>::max();
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) return false;
    const std::uint64_t rowBytes = PictureRowBytes(width, depth);
    // The row is tested first so that the product can't overflow: it is then below 2^59.
    return rowBytes <= PictureMemoryLimit && rowBytes * height <= PictureMemoryLimit;
}

}  // namespace velmora
