// How the window's reader stores a TIFF picture, from the samples the file holds: the same rules
// whether libtiff or our own reader reads the file's directory.
#pragma once

#include <cstdint>

namespace velmora {

// Bits a pixel, whether the window's reader reads the samples itself (row by row, or tile by
// tile) rather than through libtiff's RGBA reader, and then how many bytes of its row one pixel
// of the file takes.
struct TTiffStorage {
    unsigned depth;
    bool direct;
    unsigned pixelBytes;
};

// TIFF's own codes: PhotometricInterpretation and SampleFormat.
inline constexpr std::uint16_t TiffMinIsWhite = 0;
inline constexpr std::uint16_t TiffMinIsBlack = 1;
inline constexpr std::uint16_t TiffRgb = 2;
inline constexpr std::uint16_t TiffPalette = 3;
inline constexpr std::uint16_t TiffUnsignedSamples = 1;
inline constexpr std::uint16_t TiffFloatingPointSamples = 3;

// Grey, palette, 16-bit and floating-point colour pictures are read directly; other colour
// pictures through libtiff's RGBA reader, into 32 bits a pixel.
TTiffStorage TiffStorageOf(std::uint16_t photometric, std::uint16_t bitsPerSample, std::uint16_t samplesPerPixel,
                           std::uint16_t sampleFormat);

}  // namespace velmora
