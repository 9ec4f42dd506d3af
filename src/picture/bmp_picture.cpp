/*
 * Decodes a BMP file held in memory, answering nothing when a header, palette or size check fails.
 * One device position runs through all the steps: file header, info header, masks, palette, then
 * pixels. Each step starts where the last one stopped, unless a seek moves it, so their order
 * matters. Up to eight bits a pixel are stored as palette indices, deeper ones as 32-bit words
 * built through TChannel; a picture with a negative height is turned over at the very end.
 */
#include "picture/bmp_picture.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "picture/buffer_device.h"
#include "picture/qt_image_buffer.h"

namespace velmora {
namespace {

constexpr int FileHeaderSize = 14;
constexpr int CoreHeaderSize = 12;
constexpr int InfoHeaderSize = 40;
constexpr int Os2HeaderSize = 64;
constexpr int V4HeaderSize = 108;
constexpr int V5HeaderSize = 124;

constexpr int Rgb = 0;
constexpr int Rle8 = 1;
constexpr int Rle4 = 2;
constexpr int BitFields = 3;

// A core header has no compression or colour count, so the zeros here stand for it: uncompressed,
// with a full palette. size stays as the file gives it, since the caller seeks by it.
struct TInfoHeader {
    std::int32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t planes = 0;
    std::int32_t bitCount = 0;
    std::int32_t compression = 0;
    std::int32_t coloursUsed = 0;
    std::uint32_t masks[4] = {};  // red, green, blue, alpha: V4 and V5 only
};

std::int32_t Signed32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(LittleEndian32(bytes));
}
// The step through int16_t extends the sign: bytes ff ff give -1, not 65535.
std::int32_t Signed16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(LittleEndian16(bytes));
}

// The header as the reader takes it: a size it knows is read whole, any other as the core one.
std::optional<TInfoHeader> ReadInfoHeader(TBufferDevice& device) {
    std::uint8_t bytes[V5HeaderSize];
    if (!device.ReadAll(bytes, 4)) return std::nullopt;
    TInfoHeader header;
    header.size = Signed32(bytes);
    if (header.size == InfoHeaderSize || header.size == Os2HeaderSize || header.size == V4HeaderSize ||
        header.size == V5HeaderSize) {
        // Of the 64-byte header only the first 40 bytes are read, 36 after the size field; the
        // caller's seek passes over the rest.
        const int rest = header.size == Os2HeaderSize ? InfoHeaderSize - 4 : header.size - 4;
        if (!device.ReadAll(bytes + 4, rest)) return std::nullopt;
        header.width = Signed32(bytes + 4);
        header.height = Signed32(bytes + 8);
        header.planes = LittleEndian16(bytes + 12);
        header.bitCount = LittleEndian16(bytes + 14);
        header.compression = Signed32(bytes + 16);
        header.coloursUsed = Signed32(bytes + 32);
        if (header.size >= V4HeaderSize) {
            for (int i = 0; i < 4; ++i) header.masks[i] = LittleEndian32(bytes + 40 + 4 * i);
        }
    } else {
        // Eight more bytes complete the 12 of a core header, whose width and height are 16 bits
        // each.
        if (!device.ReadAll(bytes + 4, 8)) return std::nullopt;
        header.width = Signed16(bytes + 4);
        header.height = Signed16(bytes + 6);
        header.planes = LittleEndian16(bytes + 8);
        header.bitCount = LittleEndian16(bytes + 10);
    }
    const int bits = header.bitCount;
    const int compression = header.compression;
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) || header.planes != 1 ||
        compression > BitFields) {
        return std::nullopt;
    }
    // Run lengths must match their depth and bit fields need 16 or 32 bits. Negative compression
    // values, which pass the test above, are refused here.
    if (!(compression == Rgb || (bits == 4 && compression == Rle4) || (bits == 8 && compression == Rle8) ||
          ((bits == 16 || bits == 32) && compression == BitFields))) {
        return std::nullopt;
    }
    // INT_MIN is refused first because std::abs cannot represent its positive value. The width is
    // known to be positive before it is cast to unsigned, and the area may reach 268435456 pixels,
    // whatever the shape.
    if (header.height == INT_MIN || header.width <= 0 || header.height == 0 ||
        static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(std::abs(header.height)) >
            16384ULL * 16384) {
        return std::nullopt;
    }
    return header;
}

// A channel's mask as a shift to its low bits and the factor that brings it to eight bits.
struct TChannel {
    std::uint32_t mask = 0;
    std::uint32_t shift = 0;
    std::uint32_t scale = 1;

    // Nothing for a mask of every bit, which the reader refuses.
    static std::optional<TChannel> Of(std::uint32_t mask) {
        TChannel channel{mask, 0, 1};
        // For 0x7c00 the loop shifts ten times and leaves 0x1f, so scale is 256 / 32 = 8 and a
        // full channel gives 31 * 8 = 248. A zero mask skips the loop, and Value then gives 0 for
        // every pixel.
        while (mask && !(mask & 1)) {
            ++channel.shift;
            mask >>= 1;
        }
        // With all bits set, mask + 1 would wrap to 0 and the division below would fail.
        if (mask == 0xffffffff) return std::nullopt;
        channel.scale = 256 / (mask + 1);
        return channel;
    }

    std::uint32_t Value(std::uint32_t pixel) const { return ((pixel & mask) >> shift) * scale; }
};

// Run-length coded indices, one a byte, into rows from the bottom; nibbles when four bits. Damage
// ends the pixels, but for a run of RLE8 literals cut short, which refuses the picture.
bool ReadRunLengths(TBufferDevice& device, TQtImageBuffer& image, bool fourBits) {
    const int w = image.width;
    const int h = image.height;
    const std::int64_t bpl = static_cast<std::int64_t>(image.bytesPerLine);
    std::uint8_t* data = image.data.data();
    // p is the next pixel to write, while x and y count columns and rows up from the bottom.
    // Moving to a later row lowers p by bpl.
    std::uint8_t* p = data + (h - 1) * bpl;
    // The bound of every run is the end of the first row: the reader never moves it.
    const std::uint8_t* endp = p + w;
    int x = 0;
    int y = 0;
    std::uint8_t b = 0;
    while (y < h) {
        if (!device.GetChar(b)) break;
        if (b == 0) {
            // A zero byte introduces a command: 0 ends the row, 1 ends the picture, 2 moves the
            // position, and 3 or more counts literal pixels. Running out of data here ends the
            // picture as 1 does.
            if (!device.GetChar(b) || b == 1) {
                y = h;
            } else if (b == 0) {
                x = 0;
                ++y;
                p = data + (h - y - 1) * bpl;
            } else if (b == 2) {
                std::uint8_t step = 0;
                device.GetChar(step);
                x += step;
                device.GetChar(step);
                y += step;
                // A move beyond the picture stops at its last column or row, so p, worked out
                // again from x and y, stays inside the pixels.
                if (static_cast<unsigned>(x) >= static_cast<unsigned>(w)) x = w - 1;
                if (static_cast<unsigned>(y) >= static_cast<unsigned>(h)) y = h - 1;
                p = data + (h - y - 1) * bpl + x;
            } else {
                // p never passes endp, so the difference is not negative, and being less than b it
                // fits a byte. With three pixels left in the first row, a count of 5 becomes 3.
                if (p + b > endp) b = static_cast<std::uint8_t>(endp - p);
                const int count = b;
                if (fourBits) {
                    for (int i = count / 2; i > 0; --i) {
                        device.GetChar(b);
                        *p++ = b >> 4;
                        *p++ = b & 0x0f;
                    }
                    if (count & 1) {
                        std::uint8_t last = 0;
                        device.GetChar(last);
                        *p++ = last >> 4;
                    }
                    // Literals fill whole 16-bit units. Counts of 5 or 6 take three bytes and skip
                    // a fourth; 7 or 8 take four and skip none.
                    if ((((count & 3) + 1) & 2) == 2) device.GetChar(b);
                } else {
                    if (device.Read(p, count) != count) return false;
                    if (count & 1) device.GetChar(b);
                    p += count;
                }
                x += count;
            }
        } else {
            if (p + b > endp) b = static_cast<std::uint8_t>(endp - p);
            const int count = b;
            std::uint8_t value = 0;
            device.GetChar(value);
            if (fourBits) {
                // The two nibbles alternate: value 0x3a with a count of 5 writes 3, 10, 3, 10, 3.
                for (int i = count / 2; i > 0; --i) {
                    *p++ = value >> 4;
                    *p++ = value & 0x0f;
                }
                if (count & 1) *p++ = value >> 4;
            } else {
                for (int i = 0; i < count; ++i) *p++ = value;
            }
            x += count;
        }
    }
    return true;
}

}  // namespace

std::optional<TDecodedPicture> ReadBmpPicture(std::string_view bytes) {
    TBufferDevice device(bytes);
    std::uint8_t fileHeader[FileHeaderSize];
    if (!device.ReadAll(fileHeader, FileHeaderSize) || fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        return std::nullopt;
    }
    const std::int64_t dataPos = Signed32(fileHeader + 10);
    const std::optional<TInfoHeader> header = ReadInfoHeader(device);
    if (!header || device.AtEnd()) return std::nullopt;

    const int bits = header->bitCount;
    const int compression = header->compression;
    const bool bitFields = compression == BitFields;
    // Moves to the end of the header by its stated size, from 54 to 78 for the 64-byte one. A size
    // that leads outside the data leaves the position where reading stopped.
    device.Seek(FileHeaderSize + static_cast<std::int64_t>(header->size));
    std::uint32_t masks[4] = {};
    if (header->size >= V4HeaderSize) {
        for (int i = 0; i < 4; ++i) masks[i] = header->masks[i];
    } else if (bitFields && (bits == 16 || bits == 32)) {
        // Shorter headers keep the three masks after them, where the read moves the position past
        // them. Alpha stays zero, so such pictures are opaque.
        std::uint8_t fields[12];
        if (!device.ReadAll(fields, 12)) return std::nullopt;
        for (int i = 0; i < 3; ++i) masks[i] = LittleEndian32(fields + 4 * i);
    }
    // Bit fields have alpha when its mask is not zero; plain 32-bit pixels only when a V4 or V5
    // header gives exactly 0xff000000.
    const bool alpha = (bitFields || (compression == Rgb && bits == 32 && masks[3] == 0xff000000)) && masks[3];

    TQtImageFormat format = TQtImageFormat::qfMono;
    int colourCount = 0;
    if (bits >= 16) {
        format = alpha ? TQtImageFormat::qfArgb32 : TQtImageFormat::qfRgb32;
    } else {
        format = bits == 1 ? TQtImageFormat::qfMono : TQtImageFormat::qfIndexed8;
        // A count of zero means the full palette for the depth, such as 1 << 4 = 16 colours.
        colourCount = header->coloursUsed ? header->coloursUsed : 1 << bits;
        if (colourCount < 1 || colourCount > 256) return std::nullopt;
    }
    TQtImageBuffer image;
    if (!image.Allocate(header->width, std::abs(header->height), format)) return std::nullopt;

    TChannel channels[4];
    if (colourCount > 0) {
        const int entrySize = header->size == CoreHeaderSize ? 3 : 4;
        for (int i = 0; i < colourCount; ++i) {
            std::uint8_t rgb[4];
            // Entries hold blue, green, red and, except after a core header, a fourth byte that is
            // ignored. At least one byte must follow each entry, so a file ending with its palette
            // is refused.
            if (!device.ReadAll(rgb, entrySize) || device.AtEnd()) return std::nullopt;
            image.colours.push_back(0xff000000 | rgb[2] << 16 | rgb[1] << 8 | rgb[0]);
        }
    } else if (bitFields) {
        for (int i = 0; i < 4; ++i) {
            const std::optional<TChannel> channel = TChannel::Of(masks[i]);
            if (!channel) return std::nullopt;
            channels[i] = *channel;
        }
    } else if (bits == 16) {
        // Five bits a channel, so 31 becomes 248 through the factor 8; the top bit is unused.
        channels[0] = {0x7c00, 10, 8};
        channels[1] = {0x03e0, 5, 8};
        channels[2] = {0x001f, 0, 8};
    } else {
        channels[0] = {0x00ff0000, 16, 1};
        channels[1] = {0x0000ff00, 8, 1};
        channels[2] = {0x000000ff, 0, 1};
        if (alpha) channels[3] = {masks[3], 24, 1};
    }

    // The stated offset is followed only forwards: one pointing back into the headers or palette
    // is ignored, and one beyond the end leaves the position alone.
    if (dataPos > device.Pos()) device.Seek(dataPos);
    const int w = image.width;
    const int h = image.height;
    const std::int64_t bpl = static_cast<std::int64_t>(image.bytesPerLine);
    // Rows come from the bottom; a short read leaves the rows above it as they were.
    if (bits == 1 || (bits == 8 && compression == Rgb)) {
        // Rows are read straight into the image, so bytesPerLine must equal the file's row length,
        // padded to four bytes. A last row cut short keeps the bytes that were there; the branches
        // using a row vector drop it whole.
        for (int y = h - 1; y >= 0; --y) {
            if (device.Read(image.Row(y), bpl) != bpl) break;
        }
    } else if (bits == 4 && compression == Rgb) {
        // Two pixels a byte, padded to four bytes: a width of 10 gives 17 / 8 = 2 units, or 8
        // bytes. The high nibble is the left pixel.
        std::vector<std::uint8_t> row(static_cast<std::size_t>((w + 7) / 8) * 4);
        for (int y = h - 1; y >= 0; --y) {
            if (device.Read(row.data(), static_cast<std::int64_t>(row.size())) !=
                static_cast<std::int64_t>(row.size())) {
                break;
            }
            std::uint8_t* p = image.Row(y);
            for (int x = 0; x < w; ++x) p[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0f;
        }
    } else if (bits == 4 || bits == 8) {
        if (!ReadRunLengths(device, image, bits == 4)) return std::nullopt;
    } else {
        // Bits are rounded up to whole 32-bit units: three pixels of 24 bits make 72 bits, hence
        // 12 bytes.
        const std::int64_t fileRow = (static_cast<std::int64_t>(w) * bits + 31) / 32 * 4;
        std::vector<std::uint8_t> row(static_cast<std::size_t>(fileRow));
        for (int y = h - 1; y >= 0; --y) {
            if (device.Read(row.data(), fileRow) != fileRow) break;
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* b = row.data() + static_cast<std::size_t>(x) * (bits / 8);
                // The pixel's two to four bytes are joined lowest first, so the channel masks
                // apply to one number at every depth.
                std::uint32_t c = b[0] | b[1] << 8;
                if (bits > 16) c |= static_cast<std::uint32_t>(b[2]) << 16;
                if (bits > 24) c |= static_cast<std::uint32_t>(b[3]) << 24;
                const std::uint32_t a = alpha ? channels[3].Value(c) : 0xff;
                image.SetWord(x, y,
                              (a & 0xff) << 24 | (channels[0].Value(c) & 0xff) << 16 |
                                  (channels[1].Value(c) & 0xff) << 8 | (channels[2].Value(c) & 0xff));
            }
        }
    }
    TDecodedPicture picture = image.Decoded();
    if (header->height < 0) {
        // Rows from the top: the reader read them as from the bottom and turns the picture over.
        for (std::uint32_t y = 0; y < picture.height / 2; ++y) {
            // Row y changes places with row height - 1 - y. Stopping at half the height keeps
            // pairs from being swapped back; with five rows, the middle one stays.
            std::swap_ranges(picture.pixels.begin() + y * picture.width,
                             picture.pixels.begin() + (y + 1) * picture.width,
                             picture.pixels.end() - (y + 1) * picture.width);
        }
    }
    return picture;
}

}  // namespace velmora
