// The first directory of a TIFF file of the plain forms most writers make, read without libtiff:
// classic TIFF in either byte order, in strips, samples side by side, uncompressed, LZW, PackBits
// or Deflate. Anything else is left to libtiff, so these rules may refuse what libtiff reads but
// must never take a directory that libtiff reads otherwise or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::uint16_t TiffUncompressed = 1;
inline constexpr std::uint16_t TiffLzw = 5;
inline constexpr std::uint16_t TiffPackBits = 32773;
inline constexpr std::uint16_t TiffDeflate = 8;
inline constexpr std::uint16_t TiffOldDeflate = 32946;

struct TPlainTiffDirectory {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitsPerSample = 1;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t compression = TiffUncompressed;
    std::uint16_t photometric = 0;
    std::uint32_t rowsPerStrip = 0;
    std::vector<std::uint32_t> stripOffsets;
    std::vector<std::uint32_t> stripByteCounts;
    bool colourMap = false;

    // Bytes of one row of samples, and of the rows of a strip (the last may hold fewer).
    std::uint64_t RowBytes() const;
    std::uint32_t RowsOfStrip(std::size_t strip) const;
};

// Nothing when the bytes are not such a file, or their first directory has anything beyond these
// forms: a tag outside the few that decide how the pixels are read and the common ones that only
// describe the picture, a value of an unexpected type or count, or strips outside the file.
std::optional<TPlainTiffDirectory> ReadPlainTiffDirectory(std::string_view bytes);

}  // namespace velmora
