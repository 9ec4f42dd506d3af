#include "picture/ico_picture.h"

#include <cstdint>
#include <vector>

#include "picture/buffer_device.h"
#include "picture/qt_image_buffer.h"

namespace velmora {
namespace {

constexpr int DirectorySize = 6;
constexpr int EntrySize = 16;
constexpr int BitmapHeaderSize = 40;
constexpr int LargestSide = 256;
constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);

// Rows from the bottom, each as long as the picture's own; a short one refuses the entry.
bool ReadRows(TBufferDevice& device, TQtImageBuffer& image) {
    const std::int64_t bpl = static_cast<std::int64_t>(image.bytesPerLine);
    for (int y = image.height - 1; y >= 0; --y) {
        if (!device.ReadAll(image.Row(y), bpl)) return false;
    }
    return true;
}

// The bitmap's pixels after its header: colours, then rows of the entry's depth.
bool ReadBitmap(TBufferDevice& device, TQtImageBuffer& image, int bits, int colourCount) {
    if (colourCount > 0) {
        for (int i = 0; i < colourCount; ++i) {
            std::uint8_t rgb[4];
            if (!device.ReadAll(rgb, 4)) return false;
            image.colours.push_back(0xff000000 | rgb[2] << 16 | rgb[1] << 8 | rgb[0]);
        }
    } else if (bits == 16) {
        return false;  // the reader has no 16-bit colours
    }
    const int w = image.width;
    if (bits == 1 || bits == 8) return ReadRows(device, image);
    if (bits == 4) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>((w + 7) / 8) * 4);
        for (int y = image.height - 1; y >= 0; --y) {
            if (!device.ReadAll(row.data(), static_cast<std::int64_t>(row.size()))) return false;
            // Nibbles to bytes, into a row of whatever depth the picture has.
            std::uint8_t* p = image.Row(y);
            for (int x = 0; x < w; ++x) p[x] = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0f;
        }
        return true;
    }
    const std::int64_t fileRow = (static_cast<std::int64_t>(w) * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(fileRow));
    for (int y = image.height - 1; y >= 0; --y) {
        if (!device.ReadAll(row.data(), fileRow)) return false;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* b = row.data() + static_cast<std::size_t>(x) * (bits / 8);
            const std::uint32_t a = bits == 32 ? b[3] : 0xff;
            image.SetWord(x, y, a << 24 | b[2] << 16 | b[1] << 8 | b[0]);
        }
    }
    return true;
}

// The AND mask over the pixels: a set bit makes a pixel transparent, a clear one keeps its alpha.
std::optional<TIcoEntry> Masked(TBufferDevice& device, const TQtImageBuffer& image) {
    TQtImageBuffer mask;
    mask.Allocate(image.width, image.height, TQtImageFormat::qfMono);
    mask.colours = {0xffffffff, 0xff000000};
    if (!ReadRows(device, mask)) return std::nullopt;
    TIcoEntry entry;
    entry.pixels = image.Decoded();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t& pixel = entry.pixels.pixels[static_cast<std::size_t>(y) * image.width + x];
            if (mask.Pixel(x, y) == 0xff000000) pixel &= 0x00ffffff;
        }
    }
    return entry;
}

}  // namespace

std::optional<TIcoEntry> ReadIcoEntry(std::string_view bytes) {
    TBufferDevice device(bytes);
    std::uint8_t directory[DirectorySize];
    if (!device.ReadAll(directory, DirectorySize)) return std::nullopt;
    const int type = LittleEndian16(directory + 2);
    if (LittleEndian16(directory) != 0 || (type != 1 && type != 2) || LittleEndian16(directory + 4) == 0) {
        return std::nullopt;
    }
    std::uint8_t entry[EntrySize];
    if (!device.ReadAll(entry, EntrySize)) return std::nullopt;
    const std::uint32_t entryBytes = LittleEndian32(entry + 8);
    const std::uint32_t offset = LittleEndian32(entry + 12);

    // The entry lies within the file; its bitmap's parts are read on from its start, as far as
    // they go, whatever length the directory gives it.
    if (offset > bytes.size() || entryBytes > bytes.size() - offset) return std::nullopt;
    const std::string_view start = bytes.substr(offset);
    if (start.substr(0, PngSignature.size()) == PngSignature) {
        // Fewer bytes than the signature are no PNG picture.
        if (entryBytes < PngSignature.size()) return std::nullopt;
        return TIcoEntry{start.substr(0, entryBytes), {}};
    }

    std::uint8_t header[BitmapHeaderSize];
    if (!device.Seek(offset) || !device.ReadAll(header, BitmapHeaderSize)) return std::nullopt;
    const int headerBits = LittleEndian16(header + 14);
    const int bits = headerBits ? headerBits : LittleEndian16(entry + 6);
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) return std::nullopt;
    const unsigned depth = bits >= 16 ? 32 : bits >= 4 ? 8 : 1;
    const std::uint32_t coloursUsed = LittleEndian32(header + 32);
    // As the reader holds it: a count beyond the int range wraps to below zero, so no colours.
    const int colourCount =
        depth == 32 ? 0 : static_cast<int>(coloursUsed ? coloursUsed : static_cast<std::uint32_t>(1) << bits);
    if (colourCount > 256) return std::nullopt;
    int w = entry[0];
    if (w == 0) w = static_cast<int>(LittleEndian32(header + 4));
    int h = entry[1];
    if (h == 0) h = static_cast<int>(LittleEndian32(header + 8) / 2);
    if (w > LargestSide || h > LargestSide) return std::nullopt;

    TQtImageFormat format = TQtImageFormat::qfArgb32;
    if (bits == 24) {
        format = TQtImageFormat::qfRgb32;
    } else if (colourCount == 2 && depth == 1) {
        format = TQtImageFormat::qfMono;
    } else if (colourCount > 0) {
        format = TQtImageFormat::qfIndexed8;
    }
    TQtImageBuffer image;
    if (!image.Allocate(w, h, format) || !ReadBitmap(device, image, bits, colourCount)) return std::nullopt;
    // The reader takes a 16, 24 or 32-bit entry's alpha from its pixels, and reads no mask.
    if (depth == 32) return TIcoEntry{{}, image.Decoded()};
    return Masked(device, image);
}

}  // namespace velmora
