// The bound the window's reader puts on a picture's memory: a picture beyond it never shows, so
// it is refused from its declared size, before anything of that size is allocated.
#pragma once

#include <cstdint>

namespace velmora {

// Bytes the window's reader allows one decoded picture.
inline constexpr std::uint64_t PictureMemoryLimit = 128ULL << 20;

// The bytes of one row of a width-pixel picture of depth bits a pixel, as the window's reader
// stores it.
std::uint64_t PictureRowBytes(std::uint64_t width, unsigned depth);

// Whether a width x height picture of depth bits a pixel, as the window's reader stores it,
// stays within that bound (and is not empty).
bool PictureFitsMemoryLimit(std::uint64_t width, std::uint64_t height, unsigned depth);

}  // namespace velmora
