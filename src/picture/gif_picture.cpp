#include "picture/gif_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "picture/picture_limits.h"

namespace velmora {
namespace {

// The window's reader takes the file in reads of this size. A fault in the image data leaves the
// rows decoded before it only when it comes in the last read; earlier, nothing shows.
constexpr std::size_t ReadChunk = 4096;

constexpr int MaxCodeBits = 12;
constexpr int TableSize = 1 << MaxCodeBits;
// The window's reader gives the stack of one code's pixels this much room, and fails beyond it.
constexpr std::ptrdiff_t StackRoom = 2 * TableSize;

// The codes of the first image's data, followed as the window's reader follows them. Only the
// faults it stops at are found; the pixels are not kept.
class TCodeReader {
public:
    explicit TCodeReader(int codeSize)
        : codeSize_(codeSize),
          clearCode_(1 << codeSize),
          width_(codeSize + 1),
          largest_(2 * clearCode_),
          next_(clearCode_ + 2) {
        for (int code = 0; code < clearCode_ && code < TableSize; ++code) {
            prefix_[code] = 0;
            suffix_[code] = static_cast<std::int16_t>(code);
        }
    }

    // Takes the next byte of data; false at a fault the window's reader stops at.
    bool Take(unsigned char byte) {
        if (ended_) return true;
        bits_ |= static_cast<unsigned>(byte) << count_;
        count_ += 8;
        while (!ended_ && count_ >= width_) {
            const int code = static_cast<int>(bits_ & ((1U << width_) - 1));
            bits_ >>= width_;
            count_ -= width_;
            if (!Follow(code)) return false;
        }
        return true;
    }

private:
    bool Follow(int code) {
        const int endCode = clearCode_ + 1;
        if (code == clearCode_) {
            if (!needFirst_) {
                width_ = codeSize_ + 1;
                largest_ = 2 * clearCode_;
                next_ = clearCode_ + 2;
            }
            needFirst_ = true;
            return true;
        }
        if (code == endCode) {
            ended_ = true;
            return true;
        }
        if (needFirst_) {
            // Taken as a pixel whatever its value.
            first_ = previous_ = code;
            needFirst_ = false;
            return true;
        }
        const int taken = code;
        std::ptrdiff_t stacked = 0;
        if (code >= next_) {
            ++stacked;
            code = previous_;
        }
        while (code >= clearCode_ + 2) {
            if (code >= next_ || code == prefix_[code]) return false;
            if (++stacked >= StackRoom) return false;
            code = prefix_[code];
        }
        if (code < 0) return false;
        first_ = suffix_[code];
        if (next_ < TableSize) {
            prefix_[next_] = static_cast<std::int16_t>(previous_);
            suffix_[next_] = static_cast<std::int16_t>(first_);
            ++next_;
            if (next_ >= largest_ && largest_ < TableSize) {
                largest_ *= 2;
                ++width_;
            }
        }
        previous_ = taken;
        return true;
    }

    const int codeSize_;
    const int clearCode_;
    int width_;
    int largest_;
    int next_;
    unsigned bits_ = 0;
    int count_ = 0;
    bool ended_ = false;
    bool needFirst_ = true;
    int first_ = 0;
    int previous_ = 0;
    std::array<std::int16_t, TableSize> prefix_{};
    std::array<std::int16_t, TableSize> suffix_{};
};

// The bytes read in order; a read past the end is empty.
class TGifBytes {
public:
    explicit TGifBytes(std::string_view bytes) : bytes_(bytes) {}

    std::optional<unsigned char> Byte() {
        if (position_ >= bytes_.size()) return std::nullopt;
        return static_cast<unsigned char>(bytes_[position_++]);
    }
    std::optional<unsigned> Word() {
        const std::optional<unsigned char> low = Byte();
        const std::optional<unsigned char> high = Byte();
        if (!low || !high) return std::nullopt;
        return *low | *high << 8U;
    }
    bool Skip(std::size_t count) {
        if (bytes_.size() - position_ < count) return false;
        position_ += count;
        return true;
    }
    // Blocks of data, each led by its length, up to an empty one.
    bool SkipBlocks() {
        for (;;) {
            const std::optional<unsigned char> length = Byte();
            if (!length) return false;
            if (*length == 0) return true;
            if (!Skip(*length)) return false;
        }
    }
    std::size_t Position() const { return position_; }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// The window's reader makes its canvas from the screen size, unless that is absurd beside the
// first image, and refuses a canvas of 16384 x 16384 pixels or more.
bool CanvasFits(std::int64_t screenWidth, std::int64_t screenHeight, std::int64_t left, std::int64_t top,
                std::int64_t width, std::int64_t height) {
    if (screenWidth / 10 > std::max<std::int64_t>(width, 16384)) screenWidth = 0;
    if (screenHeight / 10 > std::max<std::int64_t>(height, 16384)) screenHeight = 0;
    if (screenWidth <= 0) screenWidth = left + width;
    if (screenHeight <= 0) screenHeight = top + height;
    return screenWidth * screenHeight < 16384LL * 16384 && PictureFitsMemoryLimit(screenWidth, screenHeight, 32);
}

// An extension, after its introducer. The window's reader takes the first block of a graphic
// control or application extension whole, even an empty one, before the blocks that end it.
bool SkipExtension(TGifBytes& gif) {
    const std::optional<unsigned char> label = gif.Byte();
    if (!label) return false;
    if (*label == 0xf9 || *label == 0xff) {
        const std::optional<unsigned char> length = gif.Byte();
        if (!length || !gif.Skip(*length)) return false;
    }
    return gif.SkipBlocks();
}

// The first image's data: it shows once its first byte decodes, unless a later fault comes
// before the last read of the file.
bool DataShows(TGifBytes& gif, int codeSize) {
    TCodeReader codes(codeSize);
    bool begun = false;
    for (;;) {
        const std::optional<unsigned char> length = gif.Byte();
        if (!length) return begun;
        if (*length == 0) return true;
        for (unsigned i = 0; i < *length; ++i) {
            const std::size_t at = gif.Position();
            const std::optional<unsigned char> byte = gif.Byte();
            if (!byte) return begun;
            if (!codes.Take(*byte)) return begun && (at / ReadChunk + 1) * ReadChunk >= gif.Size();
            begun = true;
        }
    }
}

bool FirstImageShows(TGifBytes& gif, unsigned screenWidth, unsigned screenHeight) {
    for (;;) {
        const std::optional<unsigned char> introducer = gif.Byte();
        if (introducer == '!') {
            if (!SkipExtension(gif)) return false;
            continue;
        }
        // The end of the file, its trailer, or anything else before any image.
        if (introducer != ',') return false;
        const std::optional<unsigned> left = gif.Word();
        const std::optional<unsigned> top = gif.Word();
        const std::optional<unsigned> width = gif.Word();
        const std::optional<unsigned> height = gif.Word();
        const std::optional<unsigned char> flags = gif.Byte();
        if (!flags || !CanvasFits(screenWidth, screenHeight, *left, *top, *width, *height)) return false;
        if ((*flags & 0x80) != 0 && !gif.Skip(3 * (2U << (*flags & 7)))) return false;
        const std::optional<unsigned char> codeSize = gif.Byte();
        if (!codeSize || *codeSize > MaxCodeBits) return false;
        return DataShows(gif, *codeSize);
    }
}

}  // namespace

bool GifShows(std::string_view bytes) {
    TGifBytes gif(bytes);
    // The window's reader takes any six bytes for the signature.
    if (!gif.Skip(6)) return false;
    const std::optional<unsigned> screenWidth = gif.Word();
    const std::optional<unsigned> screenHeight = gif.Word();
    const std::optional<unsigned char> flags = gif.Byte();
    if (!flags || !gif.Skip(2)) return false;
    if ((*flags & 0x80) != 0 && !gif.Skip(3 * (2U << (*flags & 7)))) return false;
    return FirstImageShows(gif, *screenWidth, *screenHeight);
}

}  // namespace velmora
