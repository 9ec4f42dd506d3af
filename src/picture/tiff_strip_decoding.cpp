#include "picture/tiff_strip_decoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "platform/shared_library.h"

namespace velmora {
namespace {

constexpr unsigned ClearCode = 256;
constexpr unsigned EndCode = 257;
constexpr unsigned FirstFreeCode = 258;
constexpr unsigned TableSize = 4096;

// The codes of a strip, most significant bit first, of the width the table has grown to.
class TCodeReader {
public:
    explicit TCodeReader(std::string_view bytes) : bytes_(bytes) {}

    // Nothing left for a whole code reads as the end: a strip cut short ends there.
    unsigned Next(unsigned width) {
        if (bit_ + width > 8 * std::uint64_t{bytes_.size()}) return EndCode;
        unsigned code = 0;
        for (unsigned i = 0; i < width; ++i, ++bit_) {
            code = code << 1 | (static_cast<unsigned char>(bytes_[bit_ / 8]) >> (7 - bit_ % 8) & 1U);
        }
        return code;
    }

private:
    std::string_view bytes_;
    std::uint64_t bit_ = 0;
};

// zlib's functions, from the library opened the first time a Deflate strip is decoded.
struct TZlibLibrary {
    const TSharedLibrary library_{VELMORA_ZLIB_LIBRARY};
    VELMORA_LIBRARY_FUNCTION(inflateInit_)
    VELMORA_LIBRARY_FUNCTION(inflate)
    VELMORA_LIBRARY_FUNCTION(inflateEnd)
};

const TZlibLibrary& Zlib() {
    return LibraryFunctions<TZlibLibrary>();
}

// The width grows one code early, as TIFF's LZW writers grow it.
unsigned WidthFor(unsigned nextCode) {
    return nextCode >= 2047 ? 12 : nextCode >= 1023 ? 11 : nextCode >= 511 ? 10 : 9;
}

}  // namespace

bool LzwStripYields(std::string_view strip, std::uint64_t partBytes, std::uint32_t parts) {
    // libtiff reads a strip that starts so as codes of the old, bit-reversed kind.
    if (strip.size() >= 2 && strip[0] == 0 && (strip[1] & 1) != 0) return false;
    const std::uint64_t wanted = partBytes * parts;
    // Only the lengths of the table's strings count: the bytes themselves are not kept.
    std::array<std::uint16_t, TableSize> lengths{};
    TCodeReader codes(strip);
    unsigned nextCode = FirstFreeCode;
    unsigned previous = ClearCode;
    std::uint64_t yielded = 0;
    if (codes.Next(9) != ClearCode) return false;
    while (yielded < wanted) {
        const unsigned code = codes.Next(WidthFor(nextCode));
        if (code == EndCode) return false;
        if (code == ClearCode) {
            nextCode = FirstFreeCode;
            previous = ClearCode;
            continue;
        }
        if (previous == ClearCode) {
            if (code > 255) return false;
            yielded += 1;
            previous = code;
            continue;
        }
        // A code not yet in the table is a fault; the one being made is the previous string and
        // its first byte again.
        if (code > nextCode || nextCode >= TableSize) return false;
        const unsigned previousLength = previous < 256 ? 1U : lengths[previous];
        const unsigned length = code < 256 ? 1U : code == nextCode ? previousLength + 1 : lengths[code];
        lengths[nextCode++] = static_cast<std::uint16_t>(previousLength + 1);
        yielded += length;
        previous = code;
    }
    return true;
}

bool PackBitsStripYields(std::string_view strip, std::uint64_t partBytes, std::uint32_t parts) {
    std::size_t at = 0;
    for (std::uint32_t part = 0; part < parts; ++part) {
        for (std::uint64_t yielded = 0; yielded < partBytes;) {
            if (at >= strip.size()) return false;
            const int header = static_cast<signed char>(strip[at++]);
            // -128 is no run at all.
            if (header == -128) continue;
            if (header >= 0) {
                // Of a literal run past the end, only what fits is taken: the bytes after it
                // are read as the next run's.
                const std::size_t literal =
                    static_cast<std::size_t>(std::min<std::uint64_t>(header + 1, partBytes - yielded));
                if (literal > strip.size() - at) return false;
                at += literal;
                yielded += literal;
            } else {
                if (at >= strip.size()) return false;
                ++at;
                yielded += static_cast<std::uint64_t>(1 - header);
            }
        }
    }
    return true;
}

bool DeflateStripYields(std::string_view strip, std::uint64_t bytes) {
    z_stream stream{};
    if (Zlib().inflateInit_(&stream, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK) return false;
    // Strips are read whole by libtiff; here only their length counts, a part at a time.
    std::array<Bytef, 16384> part;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(strip.data()));
    stream.avail_in = static_cast<uInt>(strip.size());
    std::uint64_t yielded = 0;
    int state = Z_OK;
    while (state == Z_OK && yielded <= bytes) {
        stream.next_out = part.data();
        stream.avail_out = static_cast<uInt>(part.size());
        state = Zlib().inflate(&stream, Z_NO_FLUSH);
        yielded += part.size() - stream.avail_out;
    }
    Zlib().inflateEnd(&stream);
    // The stream whole, its check sum right, and nothing in the strip after it.
    return state == Z_STREAM_END && yielded == bytes && stream.avail_in == 0;
}

}  // namespace velmora
