// Our own TIFF reader takes the plain pictures writers make, as the window shows them, and leaves
// every other picture, and every strip it cannot be sure of, to libtiff.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "picture/plain_tiff_picture.h"
#include "picture/tiff_picture.h"
#include "picture/tiff_strip_decoding.h"
#include "quiet_qt.h"
#include "toolkit/qt/qt_picture_file.h"
#include "written_tiff.h"

namespace velmora {
namespace {

// The window's side of each comparison: a picture counts as shown when Qt's reader returns an
// image that isn't null, whatever its pixels hold.
bool WindowShows(const std::string& bytes) {
    return !ReadPicture(TPicture(bytes, "tiff")).isNull();
}

// Each layout here must be shown by the window, so a false in the table doesn't mean a broken
// picture: it means that PlainTiffShows declines it. Keep the two apart when adding a layout,
// since one the window can't show fails here whatever its flag.
TEST(PlainTiffPicture, WritersLayoutsAreJudgedWithoutLibtiffAsTheWindowShowsThem) {
    const test::TQuietQt quiet;
    const struct {
        const char* name;
        test::TTiffLayout layout;
        bool plain;
    } cases[] = {
        {"grey", {.width = 16, .height = 12}, true},
        {"grey, LZW", {.width = 16, .height = 12, .compression = COMPRESSION_LZW}, true},
        {"grey, LZW with the predictor, in strips",
         {.width = 16,
          .height = 12,
          .compression = COMPRESSION_LZW,
          .predictor = PREDICTOR_HORIZONTAL,
          .rowsPerStrip = 5},
         true},
        {"grey, PackBits, in strips",
         {.width = 16, .height = 12, .compression = COMPRESSION_PACKBITS, .rowsPerStrip = 4},
         true},
        {"1-bit white is zero, PackBits",
         {.width = 20,
          .height = 9,
          .bitsPerSample = 1,
          .photometric = PHOTOMETRIC_MINISWHITE,
          .compression = COMPRESSION_PACKBITS},
         true},
        {"4-bit grey, LZW, big-endian",
         {.width = 15, .height = 7, .bitsPerSample = 4, .compression = COMPRESSION_LZW, .bigEndian = true},
         true},
        {"16-bit grey, LZW with the predictor, big-endian",
         {.width = 9,
          .height = 8,
          .bitsPerSample = 16,
          .compression = COMPRESSION_LZW,
          .predictor = PREDICTOR_HORIZONTAL,
          .bigEndian = true},
         true},
        {"grey with alpha", {.width = 7, .height = 5, .samplesPerPixel = 2}, true},
        {"palette, LZW",
         {.width = 16, .height = 12, .photometric = PHOTOMETRIC_PALETTE, .compression = COMPRESSION_LZW},
         true},
        {"4-bit palette, in strips",
         {.width = 13, .height = 6, .bitsPerSample = 4, .photometric = PHOTOMETRIC_PALETTE, .rowsPerStrip = 2},
         true},
        {"RGB, LZW with the predictor, in strips",
         {.width = 24,
          .height = 16,
          .samplesPerPixel = 3,
          .photometric = PHOTOMETRIC_RGB,
          .compression = COMPRESSION_LZW,
          .predictor = PREDICTOR_HORIZONTAL,
          .rowsPerStrip = 4},
         true},
        {"RGB with alpha, PackBits",
         {.width = 12,
          .height = 10,
          .samplesPerPixel = 4,
          .photometric = PHOTOMETRIC_RGB,
          .compression = COMPRESSION_PACKBITS},
         true},
        {"16-bit RGB, big-endian",
         {.width = 6,
          .height = 5,
          .bitsPerSample = 16,
          .samplesPerPixel = 3,
          .photometric = PHOTOMETRIC_RGB,
          .bigEndian = true},
         true},
        {"RGB with alpha, LZW, 64 x 64",
         {.width = 64,
          .height = 64,
          .samplesPerPixel = 4,
          .photometric = PHOTOMETRIC_RGB,
          .compression = COMPRESSION_LZW},
         true},
        {"grey, Deflate", {.width = 16, .height = 12, .compression = COMPRESSION_ADOBE_DEFLATE}, true},
        {"RGB, Deflate with the predictor, in strips, big-endian",
         {.width = 24,
          .height = 16,
          .samplesPerPixel = 3,
          .photometric = PHOTOMETRIC_RGB,
          .compression = COMPRESSION_ADOBE_DEFLATE,
          .predictor = PREDICTOR_HORIZONTAL,
          .rowsPerStrip = 5,
          .bigEndian = true},
         true},
        // Left to libtiff, which shows them.
        {"grey, in tiles", {.width = 40, .height = 40, .tileSide = 16}, false},
        {"32-bit floating-point RGB",
         {.bitsPerSample = 32,
          .samplesPerPixel = 3,
          .sampleFormat = SAMPLEFORMAT_IEEEFP,
          .photometric = PHOTOMETRIC_RGB},
         false},
        {"16-bit floating-point RGB",
         {.bitsPerSample = 16,
          .samplesPerPixel = 3,
          .sampleFormat = SAMPLEFORMAT_IEEEFP,
          .photometric = PHOTOMETRIC_RGB},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::WrittenTiff(c.layout);
        // Only this answer varies from case to case. The tiled 40 x 40 grey, for example, must be
        // declined here and still be shown by both calls below, so declining a picture must not
        // turn into refusing it.
        EXPECT_EQ(PlainTiffShows(bytes), c.plain);
        EXPECT_TRUE(WindowShows(bytes));
        EXPECT_TRUE(TiffShows(bytes));
    }
}

// A strip that ends early or holds a fault is never taken as showing by our reader: libtiff
// judges it, as the window would.
TEST(PlainTiffPicture, DamagedStripsAreLeftToLibtiff) {
    const test::TQuietQt quiet;
    const std::string whole = test::WrittenTiff({.width = 16,
                                                 .height = 12,
                                                 .samplesPerPixel = 3,
                                                 .photometric = PHOTOMETRIC_RGB,
                                                 .compression = COMPRESSION_LZW});
    // The undamaged picture has to be taken first: if it were declined for its layout, the
    // refusals expected below would hold without the damage playing any part.
    ASSERT_TRUE(PlainTiffShows(whole));
    // libtiff writes the strip first, from byte 8 up to the directory.
    const uint32_t directoryAt = static_cast<unsigned char>(whole[4]) | static_cast<unsigned char>(whole[5]) << 8;
    // The offset is put together from bytes 4 and 5, low byte first, so it holds for a
    // little-endian file whose directory starts below 65536. Being above 16, it leaves the strip
    // more than eight bytes, so both changes below fall on strip data and not on the directory.
    ASSERT_GT(directoryAt, 16U);
    std::string noClearCode = whole;
    // The clear code, 256, is nine bits, a one and eight zeros, so its first eight bits are the
    // byte 0x80. With that byte zeroed the first code can only be 0 or 1.
    noClearCode[8] = '\0';
    std::string codesBeyondTheTable = whole;
    // The first half stays intact, so decoding starts well and meets the fault midway. With the
    // directory at 108, for example, bytes 58 to 106 become ones and the strip's last byte, 107,
    // keeps its value. A whole code read from the ones is the largest of its width, such as 511
    // for nine bits.
    for (std::size_t at = 8 + (directoryAt - 8) / 2; at + 1 < directoryAt; ++at) codesBeyondTheTable[at] = '\xff';
    for (const auto& [name, damaged] :
         {std::pair{"the header cut short", whole.substr(0, 6)}, std::pair{"no clear code first", noClearCode},
          std::pair{"the strip's second half all ones", codesBeyondTheTable}}) {
        SCOPED_TRACE(name);
        // Our reader must decline each copy, but the full check is held only to the window's
        // answer, shown or not: a damaged strip may still give a picture.
        EXPECT_FALSE(PlainTiffShows(damaged));
        EXPECT_EQ(TiffShows(damaged), WindowShows(damaged));
    }
}

// Codes as libtiff's decoders follow them: the strips built code by code.
TEST(PlainTiffPicture, StripCodes) {
    // 9-bit LZW codes, most significant bit first.
    const auto lzw = [](std::initializer_list<unsigned> codes) {
        std::string bytes;
        unsigned bits = 0;
        unsigned held = 0;
        for (const unsigned code : codes) {
            // Bits already written stay in the upper part of held and in time shift out of it,
            // which is well defined for an unsigned value. They do no harm, as at most 16 bits are
            // ever waiting and the cast to char keeps just the eight wanted.
            held = held << 9 | code;
            for (bits += 9; bits >= 8; bits -= 8) bytes += static_cast<char>(held >> (bits - 8));
        }
        // The last one to seven bits go to the top of a final byte, padded with zeros. The codes
        // 256, 65, 66, 257 make 36 bits, so four whole bytes and a half-filled fifth: 80 10 48 50
        // 10 in hexadecimal.
        if (bits > 0) bytes += static_cast<char>(held << (8 - bits));
        return bytes;
    };
    // The strip must fill parts times partBytes. Codes from 258 on name strings made while
    // decoding: after 65, code 258 is not yet complete and stands for 65 twice, so 256, 65, 258
    // gives three bytes, while 259 there has no meaning. In the case with two parts, 258 is made
    // from 65 and 66 in the first part and used in the second, so the table must outlive a part.
    // The old-style bytes, read from the most significant bit, start with code 0 and not 256.
    const struct {
        const char* name;
        std::string strip;
        std::uint64_t partBytes;
        std::uint32_t parts;
        bool yields;
    } lzwCases[] = {
        {"two bytes", lzw({256, 65, 66, 257}), 2, 1, true},
        {"fewer than asked for", lzw({256, 65, 66, 257}), 3, 1, false},
        {"cut short without the end code", lzw({256, 65, 66}), 2, 1, true},
        {"the code being made", lzw({256, 65, 258, 257}), 3, 1, true},
        {"a code beyond the table", lzw({256, 65, 259, 257}), 3, 1, false},
        {"no clear code first", lzw({65, 66, 257}), 2, 1, false},
        {"a string across rows", lzw({256, 65, 66, 258, 257}), 2, 2, true},
        {"old-style codes", std::string("\x00\x01\x02", 3), 1, 1, false},
    };
    for (const auto& c : lzwCases) {
        SCOPED_TRACE(std::string("LZW: ") + c.name);
        EXPECT_EQ(LzwStripYields(c.strip, c.partBytes, c.parts), c.yields);
    }
    // A leading byte n up to 127 copies the next n + 1 bytes, one above 128 repeats the next byte
    // 257 - n times, and 128 does nothing. So 02 copies three bytes and fe repeats one three
    // times, six in all. The last two cases hold the same five bytes and differ only in how the
    // four bytes asked for are split into parts, which alone changes the answer.
    const struct {
        const char* name;
        std::string strip;
        std::uint64_t partBytes;
        std::uint32_t parts;
        bool yields;
    } packBitsCases[] = {
        {"a literal and a repeat",
         std::string("\x02"
                     "abc"
                     "\xfe"
                     "x",
                     6),
         6, 1, true},
        {"no run at all, then a literal",
         std::string("\x80\x00"
                     "a",
                     3),
         1, 1, true},
        {"a literal cut short",
         std::string("\x05"
                     "ab",
                     3),
         6, 1, false},
        {"a repeat without its byte", std::string("\xfe", 1), 3, 1, false},
        // A literal past the end of the part is cut there, and its rest read as runs: "c" asks
        // for a literal of 100 bytes.
        {"a literal across two rows",
         std::string("\x03"
                     "abcd",
                     5),
         2, 2, false},
        {"the same literal in one part",
         std::string("\x03"
                     "abcd",
                     5),
         4, 1, true},
    };
    for (const auto& c : packBitsCases) {
        SCOPED_TRACE(std::string("PackBits: ") + c.name);
        EXPECT_EQ(PackBitsStripYields(c.strip, c.partBytes, c.parts), c.yields);
    }
    const std::string samples(1000, 'v');
    // compressBound gives the largest size the compressed samples can take, so compress can't run
    // out of room. zlibSize passes that room in and comes back as the length used.
    std::string zlib(compressBound(samples.size()), '\0');
    uLongf zlibSize = zlib.size();
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(zlib.data()), &zlibSize, reinterpret_cast<const Bytef*>(samples.data()),
                       samples.size()),
              Z_OK);
    // Without this cut the unused zeros would follow the stream, and every case would carry extra
    // bytes like the one refused below.
    zlib.resize(zlibSize);
    std::string badCheckSum = zlib;
    // A zlib stream ends with the check sum of its uncompressed data, so flipping a bit of the
    // last byte leaves all 1000 samples decodable and only the sum wrong.
    badCheckSum.back() = static_cast<char>(badCheckSum.back() ^ 1);
    // The size has to match exactly: the same stream fails for 999 and for 1001. The cut case
    // loses just one byte of the check sum and no sample, so having all the samples isn't enough;
    // the stream must also end properly, and at the strip's last byte.
    const struct {
        const char* name;
        std::string strip;
        std::uint64_t bytes;
        bool yields;
    } deflateCases[] = {
        {"the whole stream", zlib, 1000, true},
        {"more than asked for", zlib, 999, false},
        {"fewer than asked for", zlib, 1001, false},
        {"cut short", zlib.substr(0, zlib.size() - 1), 1000, false},
        {"a byte after the stream", zlib + "x", 1000, false},
        {"a wrong check sum", badCheckSum, 1000, false},
    };
    for (const auto& c : deflateCases) {
        SCOPED_TRACE(std::string("Deflate: ") + c.name);
        EXPECT_EQ(DeflateStripYields(c.strip, c.bytes), c.yields);
    }
}

}  // namespace
}  // namespace velmora
