// A picture held as the Linux window's reader holds it while decoding: rows of 1, 8 or 32 bits a
// pixel padded to 32 bits, a colour table for the first two. The own readers of formats whose
// damaged files that reader still shows fill one the way it does, so a damaged file shows the
// same pixels on both builds.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/decoded_picture.h"
#include "picture/picture_limits.h"

namespace velmora {

enum class TQtImageFormat { qfMono, qfIndexed8, qfRgb32, qfArgb32 };

struct TQtImageBuffer {
    TQtImageFormat format = TQtImageFormat::qfArgb32;
    int width = 0;
    int height = 0;
    std::uint64_t bytesPerLine = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> colours;

    // Room for a width x height picture, zeroed; false when it is empty or beyond the memory bound,
    // as that reader refuses it: it bounds every picture as though each pixel took 32 bits.
    bool Allocate(int newWidth, int newHeight, TQtImageFormat newFormat) {
        if (newWidth <= 0 || newHeight <= 0 || !PictureFitsMemoryLimit(newWidth, newHeight, 32)) return false;
        const unsigned depth = Depth(newFormat);
        format = newFormat;
        width = newWidth;
        height = newHeight;
        bytesPerLine = PictureRowBytes(newWidth, depth);
        data.assign(bytesPerLine * newHeight, 0);
        return true;
    }

    std::uint8_t* Row(int y) { return data.data() + bytesPerLine * y; }

    void SetWord(int x, int y, std::uint32_t word) {
        std::uint8_t* at = Row(y) + static_cast<std::size_t>(x) * 4;
        for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }

    static unsigned Depth(TQtImageFormat format) {
        switch (format) {
            case TQtImageFormat::qfMono:
                return 1;
            case TQtImageFormat::qfIndexed8:
                return 8;
            default:
                return 32;
        }
    }

    // The pixel at x, y as straight 0xAARRGGBB; an index beyond the colour table is transparent
    // black, as that reader converts it.
    std::uint32_t Pixel(int x, int y) const {
        const std::uint8_t* row = data.data() + bytesPerLine * y;
        std::uint32_t index = 0;
        switch (format) {
            case TQtImageFormat::qfMono:
                index = row[x >> 3] >> (7 - (x & 7)) & 1;
                break;
            case TQtImageFormat::qfIndexed8:
                index = row[x];
                break;
            case TQtImageFormat::qfRgb32:
                return 0xff000000 | Word(row, x);
            case TQtImageFormat::qfArgb32:
                return Word(row, x);
        }
        return index < colours.size() ? colours[index] : 0;
    }

    TDecodedPicture Decoded() const {
        TDecodedPicture picture;
        picture.width = static_cast<std::uint32_t>(width);
        picture.height = static_cast<std::uint32_t>(height);
        picture.pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) picture.pixels.push_back(Pixel(x, y));
        }
        return picture;
    }

private:
    static std::uint32_t Word(const std::uint8_t* row, int x) {
        std::uint32_t word = 0;
        for (int i = 3; i >= 0; --i) word = word << 8 | row[x * 4 + i];
        return word;
    }
};

}  // namespace velmora
