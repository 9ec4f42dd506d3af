#include "picture/plain_tiff_picture.h"

#include <initializer_list>
#include <optional>

#include "picture/picture_limits.h"
#include "picture/plain_tiff_directory.h"
#include "picture/tiff_storage.h"
#include "picture/tiff_strip_decoding.h"

namespace velmora {
namespace {

bool IsOneOf(unsigned value, std::initializer_list<unsigned> values) {
    for (const unsigned each : values) {
        if (value == each) return true;
    }
    return false;
}

// The samples that both libtiff's RGBA reader and the window's own row reader take: grey of 1 to
// 16 bits (with alpha from 8), palettes of 1 to 8 bits, RGB of 8 or 16 bits with or without alpha.
bool SamplesRead(const TPlainTiffDirectory& directory) {
    const unsigned bits = directory.bitsPerSample;
    const unsigned samples = directory.samplesPerPixel;
    switch (directory.photometric) {
        case TiffMinIsWhite:
        case TiffMinIsBlack:
            return (samples == 1 && IsOneOf(bits, {1, 2, 4, 8, 16})) || (samples == 2 && IsOneOf(bits, {8, 16}));
        case TiffPalette:
            return samples == 1 && directory.colourMap && IsOneOf(bits, {1, 2, 4, 8});
        case TiffRgb:
            return IsOneOf(samples, {3, 4}) && IsOneOf(bits, {8, 16});
        default:
            return false;
    }
}

// The window's own reader asks libtiff for a row at a time; the RGBA reader for whole strips.
bool StripYields(std::string_view strip, const TPlainTiffDirectory& directory, std::uint32_t rows, bool rowByRow) {
    const std::uint64_t rowBytes = directory.RowBytes();
    const std::uint64_t partBytes = rowByRow ? rowBytes : rowBytes * rows;
    const std::uint32_t parts = rowByRow ? rows : 1;
    switch (directory.compression) {
        case TiffLzw:
            return LzwStripYields(strip, partBytes, parts);
        case TiffPackBits:
            return PackBitsStripYields(strip, partBytes, parts);
        case TiffDeflate:
        case TiffOldDeflate:
            return DeflateStripYields(strip, rowBytes * rows);
        default:
            // An uncompressed strip's size was held to its rows with the directory.
            return true;
    }
}

}  // namespace

bool PlainTiffShows(std::string_view bytes) {
    const std::optional<TPlainTiffDirectory> directory = ReadPlainTiffDirectory(bytes);
    if (!directory || !SamplesRead(*directory)) return false;
    const TTiffStorage storage = TiffStorageOf(directory->photometric, directory->bitsPerSample,
                                               directory->samplesPerPixel, TiffUnsignedSamples);
    if (!PictureFitsMemoryLimit(directory->width, directory->height, storage.depth)) return false;
    // The window's own reader reads each row into the picture's, which it may not overrun.
    if (storage.direct && directory->RowBytes() > PictureRowBytes(directory->width, storage.depth)) return false;
    for (std::size_t strip = 0; strip < directory->stripOffsets.size(); ++strip) {
        const std::string_view bytesOfStrip =
            bytes.substr(directory->stripOffsets[strip], directory->stripByteCounts[strip]);
        if (!StripYields(bytesOfStrip, *directory, directory->RowsOfStrip(strip), storage.direct)) return false;
    }
    return true;
}

}  // namespace velmora
