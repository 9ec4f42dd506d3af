// Feeds arbitrary bytes to our own PBM/PGM/PPM reader: no fault, a picture only inside the memory
// bound, and its pixels of the file's kind: opaque, black or white for a bitmap, grey for a
// grey map.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoded_picture_property.h"
#include "picture/pnm_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::string_view bytes = copy.View();
    const std::optional<velmora::TDecodedPicture> picture = velmora::ReadPnmPicture(bytes);
    if (!picture) return 0;
    velmora::fuzz::CheckDecodedPicture(*picture);
    Check(picture->width <= 32767 && picture->height <= 32767, "no side beyond what the reader takes");
    const char kind = bytes[1];
    for (const std::uint32_t pixel : picture->pixels) {
        Check(pixel >> 24 == 0xFF, "every pixel is opaque");
        if (kind == '1' || kind == '4')
            Check(pixel == 0xFF000000U || pixel == 0xFFFFFFFFU, "a bitmap is black and white");
        const std::uint32_t blue = pixel & 0xFF;
        if (kind == '2' || kind == '5')
            Check(pixel == (0xFF000000U | blue << 16 | blue << 8 | blue), "a grey map is grey");
    }
    return 0;
}
