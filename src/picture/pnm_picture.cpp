/*
 * Decodes the six PNM kinds into opaque 32-bit pixels. One TPnmReader is passed from ReadHeader to
 * ReadText or ReadBinary, each going on from the byte where the one before stopped; binary samples
 * therefore start right after the single byte that ended the last header number. ReadPnmPicture
 * checks the declared size against the memory bound and the bytes left before it allocates. A
 * failure at any stage gives nothing, not a partly filled picture.
 */
#include "picture/pnm_picture.h"

#include <climits>
#include <cstdint>

#include "picture/colour_channel.h"
#include "picture/picture_limits.h"

namespace velmora {
namespace {

// A fixed set, so the process's locale can't change which bytes separate numbers.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cursor over bytes it does not own, which must outlive it. at_ never passes the end, so Left
// can't wrap and substr in Take can't throw.
class TPnmReader {
public:
    explicit TPnmReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }

    // Near the end this gives fewer bytes than asked for, without an error; callers must compare
    // the size.
    std::string_view Take(std::size_t count) {
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += taken.size();
        return taken;
    }

    // A decimal number, after blanks and "#" comments (to the line's end). The byte that ends it
    // is used up too, and ends a comment when it is "#". A number beyond an int saturates.
    std::optional<int> Int() {
        // -1 means no digit seen yet. No sign is accepted, so a number that was read is never
        // negative.
        int value = -1;
        while (at_ < bytes_.size()) {
            const char c = bytes_[at_++];
            if (value != -1) {
                if (IsDigit(c)) {
                    const int digit = c - '0';
                    // The test comes before the multiplication, which could overflow. With a
                    // 32-bit int, 214748364 followed by 7 gives exactly INT_MAX; followed by 8 it
                    // saturates, and further digits leave it there.
                    value = value <= (INT_MAX - digit) / 10 ? value * 10 + digit : INT_MAX;
                    continue;
                }
                if (c == '#') SkipLine();
                break;
            }
            if (IsDigit(c)) {
                value = c - '0';
            } else if (c == '#') {
                SkipLine();
            } else if (!IsCSpace(c)) {
                break;
            }
        }
        if (value < 0) return std::nullopt;
        return value;
    }

private:
    void SkipLine() {
        const std::size_t end = bytes_.find('\n', at_);
        // A comment without a line end uses up the rest of the bytes.
        at_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::uint32_t Grey(std::uint32_t level) {
    // A level above 255 wraps instead of spilling into the other channels: 300 becomes 44.
    level &= 0xff;
    return 0xff000000U | level << 16 | level << 8 | level;
}

std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xff000000U | (red & 0xff) << 16 | (green & 0xff) << 8 | (blue & 0xff);
}

// Channels of maximum maxValue scaled to 16 bits, then to 8; as the reader does, a channel above
// the maximum wraps in 16 bits.
std::uint32_t ScaledRgb(std::uint32_t maxValue, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    const auto scale = [&](std::uint32_t channel) {
        // ReadHeader keeps maxValue from 1 to 65535, so the division is defined, and the mask
        // keeps the product within 32 bits. With a maximum of 100, channel 50 gives 32767, while
        // 150 gives 98302, which wraps to 32766.
        return Channel8Of16(static_cast<std::uint16_t>((channel & 0xffff) * 0xffffU / maxValue));
    };
    return Rgb(scale(red), scale(green), scale(blue));
}

struct THeader {
    char kind = 0;
    int width = 0;
    int height = 0;
    int maxValue = 1;
};

std::optional<THeader> ReadHeader(TPnmReader& reader) {
    const std::string_view magic = reader.Take(3);
    // The third byte must be a blank: "P5#" is refused even though comments are allowed later.
    if (magic.size() != 3 || magic[0] != 'P' || magic[1] < '1' || magic[1] > '6' || !IsCSpace(magic[2])) {
        return std::nullopt;
    }
    THeader header;
    header.kind = magic[1];
    const std::optional<int> width = reader.Int();
    const std::optional<int> height = reader.Int();
    std::optional<int> maxValue = 1;
    // Bitmaps have no maximum in the file; reading one here would swallow their first samples.
    if (header.kind != '1' && header.kind != '4') maxValue = reader.Int();
    // A number that saturated in Int is beyond these limits too, so it is refused here.
    if (!width || !height || !maxValue || *width <= 0 || *width > 32767 || *height <= 0 || *height > 32767 ||
        *maxValue <= 0 || *maxValue > 0xffff) {
        return std::nullopt;
    }
    header.width = *width;
    header.height = *height;
    header.maxValue = *maxValue;
    return header;
}

// Samples in text, one number each: a bit (its lowest), a grey level or a red, green, blue triple.
bool ReadText(TPnmReader& reader, const THeader& header, TDecodedPicture& picture) {
    const auto maxValue = static_cast<std::uint32_t>(header.maxValue);
    for (std::uint32_t& pixel : picture.pixels) {
        const std::optional<int> first = reader.Int();
        if (!first) return false;
        const auto value = static_cast<std::uint32_t>(*first);
        if (header.kind == '1') {
            // Digits without blanks between them form one number: "101" is a single black pixel,
            // not three.
            pixel = (value & 1) != 0 ? 0xff000000U : 0xffffffffU;
        } else if (header.kind == '2') {
            // With a maximum of 15, level 7 gives 119. Level 30 gives 510, which Grey wraps to
            // 254.
            pixel = Grey(maxValue == 255 ? value : (value & 0xffff) * 255 / maxValue);
        } else {
            const std::optional<int> green = reader.Int();
            const std::optional<int> blue = reader.Int();
            if (!green || !blue) return false;
            pixel = maxValue == 255 ? Rgb(value, static_cast<std::uint32_t>(*green), static_cast<std::uint32_t>(*blue))
                                    : ScaledRgb(maxValue, value, static_cast<std::uint32_t>(*green),
                                                static_cast<std::uint32_t>(*blue));
        }
    }
    return true;
}

// Samples in binary rows: bits packed from the top bit, each row to a whole byte; one byte a
// sample up to a maximum of 255, two (big-endian) beyond.
bool ReadBinary(TPnmReader& reader, const THeader& header, TDecodedPicture& picture) {
    const auto maxValue = static_cast<std::uint32_t>(header.maxValue);
    const std::size_t sampleBytes = maxValue < 256 ? 1 : 2;
    const std::size_t channels = header.kind == '6' ? 3 : 1;
    // Ten pixels take 2 bytes as packed bits, the last six bits unused, and 60 bytes as two-byte
    // colour samples.
    const std::size_t rowBytes = header.kind == '4' ? (picture.width + 7) / 8 : picture.width * channels * sampleBytes;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        const std::string_view row = reader.Take(rowBytes);
        if (row.size() != rowBytes) return false;
        // The index counts samples, not bytes. The size check above keeps it inside the row.
        const auto sample = [&](std::size_t index) -> std::uint32_t {
            const auto* data = reinterpret_cast<const unsigned char*>(row.data()) + index * sampleBytes;
            return sampleBytes == 1 ? data[0] : static_cast<std::uint32_t>(data[0] << 8 | data[1]);
        };
        std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            if (header.kind == '4') {
                // Pixel 10 is in byte 1, shifted down by 5: the third bit from the top.
                const bool black = (static_cast<unsigned char>(row[x / 8]) >> (7 - x % 8) & 1) != 0;
                out[x] = black ? 0xff000000U : 0xffffffffU;
            } else if (header.kind == '5') {
                out[x] = Grey(maxValue == 255 ? sample(x) : sample(x) * 255 / maxValue);
            } else if (maxValue == 255) {
                out[x] = Rgb(sample(3 * x), sample(3 * x + 1), sample(3 * x + 2));
            } else if (maxValue == 0xffff) {
                // At this maximum the scaling in ScaledRgb would leave each sample unchanged, so
                // it is left out.
                out[x] =
                    Rgb(Channel8Of16(sample(3 * x)), Channel8Of16(sample(3 * x + 1)), Channel8Of16(sample(3 * x + 2)));
            } else {
                out[x] = ScaledRgb(maxValue, sample(3 * x), sample(3 * x + 1), sample(3 * x + 2));
            }
        }
    }
    return true;
}

}  // namespace

// The result owns its pixels, so bytes need to last only for the call.
std::optional<TDecodedPicture> ReadPnmPicture(std::string_view bytes) {
    TPnmReader reader(bytes);
    const std::optional<THeader> header = ReadHeader(reader);
    if (!header) return std::nullopt;
    const auto width = static_cast<std::uint32_t>(header->width);
    const auto height = static_cast<std::uint32_t>(header->height);
    // The window's reader keeps 1, 8 or 32 bits a pixel; ours 32 either way.
    const bool bits = header->kind == '1' || header->kind == '4';
    const bool grey = header->kind == '2' || header->kind == '5';
    if (!PictureFitsMemoryLimit(width, height,
                                bits   ? 1
                                : grey ? 8
                                       : 32) ||
        !PictureFitsMemoryLimit(width, height, 32)) {
        return std::nullopt;
    }
    // Every sample takes at least a byte of the file: a file too short for its declared size is
    // refused before the picture's memory is taken.
    const std::uint64_t samples =
        static_cast<std::uint64_t>(width) * height * (header->kind == '3' || header->kind == '6' ? 3 : 1);
    const bool binary = header->kind >= '4';
    // Packed bits are the exception to a byte a sample: 10 x 3 needs 6 bytes in binary but at
    // least 30 in text. For two-byte samples and text this is only a lower bound, so the readers
    // still check for a short file as they go.
    if (reader.Left() < (binary && bits ? (width + 7) / 8 * static_cast<std::uint64_t>(height) : samples)) {
        return std::nullopt;
    }
    TDecodedPicture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // Bytes after the last sample are ignored.
    if (!(binary ? ReadBinary(reader, *header, picture) : ReadText(reader, *header, picture))) return std::nullopt;
    return picture;
}

}  // namespace velmora
