// TIFF pictures written by libtiff in the layouts the tests need, beyond those Qt's writer makes:
// any samples, compression, strips or tiles, and either byte order.
#pragma once

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace velmora::test {

// The defaults make a grey picture 3 wide and 2 high, of one 8-bit sample, uncompressed, in one
// little-endian strip, so a test sets just the fields it is about.
struct TTiffLayout {
    uint32_t width = 3;
    uint32_t height = 2;
    uint16_t bitsPerSample = 8;
    uint16_t samplesPerPixel = 1;
    uint16_t sampleFormat = SAMPLEFORMAT_UINT;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    // Used for both width and length of a tile; TIFF wants a multiple of 16. When it is set,
    // rowsPerStrip is ignored.
    uint32_t tileSide = 0;  // 0: in strips
    uint16_t compression = COMPRESSION_NONE;
    uint16_t predictor = PREDICTOR_NONE;
    uint32_t rowsPerStrip = 0;  // 0: one strip
    bool bigEndian = false;
};

// Samples that vary along the row and down the picture, so that compressed strips hold codes of
// many kinds.
inline void FillSamples(std::vector<unsigned char>& samples, uint32_t row) {
    // This fills bytes, not samples: a 16-bit sample takes two steps of i. The cast keeps the low
    // eight bits. For row 1 and i = 5 the byte is (35 + 13) ^ 1 = 49.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<unsigned char>((i * 7 + row * 13) ^ (i / 5));
}

inline std::string WrittenTiff(const TTiffLayout& layout) {
    const TTempFolder folder;
    const std::string path = (folder.Path() / "picture.tif").string();
    // The letter after "w" fixes the file's byte order whatever the machine's; libtiff swaps wider
    // samples itself as it writes them.
    TIFF* tiff = TIFFOpen(path.c_str(), layout.bigEndian ? "wb" : "wl");
    EXPECT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, layout.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, layout.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, layout.sampleFormat);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    // The predictor belongs to the codec, so libtiff knows this tag only once the compression
    // above is set.
    if (layout.predictor != PREDICTOR_NONE) TIFFSetField(tiff, TIFFTAG_PREDICTOR, layout.predictor);
    // Samples beyond the colour ones must be declared. RGB with 4 samples has one extra, the
    // alpha; grey with 3 has two, alpha and then an unspecified one.
    const int colourSamples = layout.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    if (layout.samplesPerPixel > colourSamples) {
        std::vector<uint16_t> extra(layout.samplesPerPixel - colourSamples, EXTRASAMPLE_UNSPECIFIED);
        extra[0] = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(extra.size()), extra.data());
    }
    if (layout.photometric == PHOTOMETRIC_PALETTE) {
        // libtiff reads 1 << bitsPerSample entries from each array, 256 for 8 bits. Every entry is
        // the same colour, so the picture is even whatever its indices.
        std::vector<uint16_t> red(1U << layout.bitsPerSample, 0x1000);
        std::vector<uint16_t> green(red.size(), 0x8000);
        std::vector<uint16_t> blue(red.size(), 0xf000);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    if (layout.tileSide != 0) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, layout.tileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, layout.tileSide);
        // The size follows from the tile sides, bits and samples, so those tags must be set first.
        std::vector<unsigned char> tile(static_cast<std::size_t>(TIFFTileSize(tiff)), 0x40);
        // Tiles at the edges are written whole: 20 by 20 pixels with side 16 takes four tiles, at
        // 0 and 16 each way.
        for (uint32_t y = 0; y < layout.height; y += layout.tileSide) {
            for (uint32_t x = 0; x < layout.width; x += layout.tileSide) TIFFWriteTile(tiff, tile.data(), x, y, 0, 0);
        }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip != 0 ? layout.rowsPerStrip : layout.height);
        std::vector<unsigned char> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
        for (uint32_t y = 0; y < layout.height; ++y) {
            FillSamples(row, y);
            TIFFWriteScanline(tiff, row.data(), y, 0);
        }
    }
    // Closing flushes the last strip and writes the directory, so the file can be read back only
    // after it.
    TIFFClose(tiff);
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace velmora::test
