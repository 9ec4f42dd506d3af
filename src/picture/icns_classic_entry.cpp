#include "picture/icns_classic_entry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "picture/mac_palettes.h"

namespace velmora {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000;

constexpr std::array<TIcnsClassicKind, 18> Kinds = {{
    {"ICON", 32, 32, 1, ""},
    {"icon", 32, 32, 1, ""},
    {"icm#", 16, 12, 1, "icm#"},
    {"ics#", 16, 16, 1, "ics#"},
    {"ICN#", 32, 32, 1, "ICN#"},
    {"ich#", 48, 48, 1, "ich#"},
    {"icm4", 16, 12, 4, "icm#"},
    {"ics4", 16, 16, 4, "ics#"},
    {"icl4", 32, 32, 4, "ICN#"},
    {"ich4", 48, 48, 4, "ich#"},
    {"icm8", 16, 12, 8, "icm#"},
    {"ics8", 16, 16, 8, "ics#"},
    {"icl8", 32, 32, 8, "ICN#"},
    {"ich8", 48, 48, 8, "ich#"},
    {"is32", 16, 16, 24, "s8mk"},
    {"il32", 32, 32, 24, "l8mk"},
    {"ih32", 48, 48, 24, "h8mk"},
    {"it32", 128, 128, 24, "t8mk"},
}};

std::size_t PixelCount(const TIcnsClassicKind& kind) {
    return static_cast<std::size_t>(kind.width) * kind.height;
}

// A 1-bit mask follows the icon it goes with, in the same block; an 8-bit one is a block of its own.
bool HasOneBitMask(const TIcnsClassicKind& kind) {
    return !kind.maskType.empty() && kind.maskType.back() == '#';
}

std::size_t PlaneLength(const TIcnsClassicKind& kind, unsigned depth) {
    return PixelCount(kind) * depth / 8;
}

unsigned char At(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned PixelBits(std::string_view plane, std::size_t pixel, unsigned depth) {
    const std::size_t bit = pixel * depth;
    return At(plane, bit / 8) >> (8 - depth - bit % 8) & ((1U << depth) - 1);
}

// The packbits-style coding of the 24-bit entries: each channel in turn, the whole picture of it,
// as codes below 0x80 for that many and one bytes copied, the others for a byte repeated
// (code - 125) times. A channel ends where it is full, in the midst of a code if need be: a run's
// rest is dropped, and a copy's rest read as the next channel's codes.
bool DecodeRunLengths(std::string_view data, std::vector<std::uint32_t>& pixels) {
    std::size_t at = 0;
    for (const unsigned shift : {16U, 8U, 0U}) {
        for (std::size_t pixel = 0; pixel < pixels.size();) {
            if (at == data.size()) return false;
            const unsigned code = At(data, at++);
            if (code < 0x80) {
                for (unsigned i = 0; i <= code && pixel < pixels.size(); ++i) {
                    if (at == data.size()) return false;
                    pixels[pixel++] |= static_cast<std::uint32_t>(At(data, at++)) << shift;
                }
            } else {
                if (at == data.size()) return false;
                const std::uint32_t value = static_cast<std::uint32_t>(At(data, at++)) << shift;
                const std::size_t end = std::min(pixels.size(), pixel + code - 125);
                for (; pixel < end; ++pixel) pixels[pixel] |= value;
            }
        }
    }
    return true;
}

std::optional<std::vector<std::uint32_t>> TrueColourPixels(const TIcnsClassicKind& kind, std::string_view data) {
    std::vector<std::uint32_t> pixels(PixelCount(kind), Opaque);
    if (data.size() == pixels.size() * 4) {
        // Stored as they are: red, green, blue and a byte unused, a pixel at a time.
        for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel) {
            pixels[pixel] |= static_cast<std::uint32_t>(At(data, 4 * pixel)) << 16 |
                             static_cast<std::uint32_t>(At(data, 4 * pixel + 1)) << 8 | At(data, 4 * pixel + 2);
        }
        return pixels;
    }
    // The largest entry's codes follow four zero bytes; Qt passes over four bytes before any
    // entry's codes when the first is zero (it looks at that byte alone), and so does ours.
    if (!data.empty() && data[0] == '\0') data.remove_prefix(std::min<std::size_t>(4, data.size()));
    if (!DecodeRunLengths(data, pixels)) return std::nullopt;
    return pixels;
}

std::vector<std::uint32_t> PalettePixels(const TIcnsClassicKind& kind, std::string_view data) {
    std::vector<std::uint32_t> pixels(PixelCount(kind));
    for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel) {
        const unsigned bits = PixelBits(data, pixel, kind.depth);
        switch (kind.depth) {
            case 1:
                pixels[pixel] = Opaque | (bits != 0 ? 0x000000 : 0xFFFFFF);
                break;
            case 4:
                pixels[pixel] = Opaque | MacPalette4Colour(bits);
                break;
            default:
                pixels[pixel] = Opaque | MacPalette8Colour(bits);
                break;
        }
    }
    return pixels;
}

}  // namespace

const TIcnsClassicKind* IcnsClassicKind(std::string_view type) {
    const auto kind =
        std::find_if(Kinds.begin(), Kinds.end(), [&](const TIcnsClassicKind& k) { return k.type == type; });
    return kind == Kinds.end() ? nullptr : &*kind;
}

bool IsWholeIcnsClassicEntry(const TIcnsClassicKind& kind, std::string_view data) {
    if (kind.depth == 24) return !data.empty();
    const bool ownMask = kind.depth == 1 && !kind.maskType.empty();
    const std::size_t whole = PlaneLength(kind, kind.depth) * (ownMask ? 2 : 1);
    // Qt's reader takes a 16 x 12 entry of any length: it passes over what a long one holds past
    // its pixels, and reads on past a short one, which ours refuses. An entry of another size it
    // takes at its length or twice that, the second half a mask it has no use for.
    if (kind.height == 12) return data.size() >= whole;
    return data.size() == whole || (!ownMask && data.size() == 2 * whole);
}

bool IsWholeIcnsMask(const TIcnsClassicKind& kind, std::string_view data) {
    return data.size() == (HasOneBitMask(kind) ? 2 * PlaneLength(kind, 1) : PixelCount(kind));
}

std::optional<TDecodedPicture> ReadIcnsClassicEntry(const TIcnsClassicKind& kind, std::string_view data,
                                                    std::optional<std::string_view> mask) {
    std::optional<std::vector<std::uint32_t>> pixels =
        kind.depth == 24 ? TrueColourPixels(kind, data) : PalettePixels(kind, data);
    if (!pixels) return std::nullopt;
    if (mask) {
        // A 1-bit mask is its block's second plane, and hides a pixel whole.
        const std::string_view plane = HasOneBitMask(kind) ? mask->substr(PlaneLength(kind, 1)) : *mask;
        for (std::size_t pixel = 0; pixel < pixels->size(); ++pixel) {
            const std::uint32_t alpha =
                HasOneBitMask(kind) ? (PixelBits(plane, pixel, 1) != 0 ? 0xFF : 0) : At(plane, pixel);
            (*pixels)[pixel] = alpha == 0 ? 0 : ((*pixels)[pixel] & 0xFFFFFF) | alpha << 24;
        }
    }
    return TDecodedPicture{kind.width, kind.height, std::move(*pixels)};
}

}  // namespace velmora
