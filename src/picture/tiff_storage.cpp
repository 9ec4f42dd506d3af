#include "picture/tiff_storage.h"

namespace velmora {

TTiffStorage TiffStorageOf(std::uint16_t photometric, std::uint16_t bitsPerSample, std::uint16_t samplesPerPixel,
                           std::uint16_t sampleFormat) {
    const bool floatingPoint = sampleFormat == TiffFloatingPointSamples;
    const bool grey = photometric == TiffMinIsBlack || photometric == TiffMinIsWhite;
    const bool rgb = photometric == TiffRgb;
    if (grey && bitsPerSample == 1 && samplesPerPixel == 1) return {1, true, 0};
    if (samplesPerPixel == 1 && bitsPerSample == 8 && (grey || photometric == TiffPalette)) return {8, true, 1};
    if (photometric == TiffMinIsBlack && bitsPerSample == 16 && samplesPerPixel == 1 && !floatingPoint) {
        return {16, true, 2};
    }
    // RGB of 16-bit or floating-point samples, kept four samples a pixel: the file's pixel is its
    // three samples, or four and more with alpha.
    const unsigned samplesRead = samplesPerPixel < 4 ? 3 : 4;
    if (bitsPerSample == 16 && rgb) return {64, true, 2 * samplesRead};
    if (bitsPerSample == 32 && floatingPoint && rgb) return {128, true, 4 * samplesRead};
    return {32, false, 0};
}

}  // namespace velmora
