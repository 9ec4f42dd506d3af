// Feeds arbitrary bytes to our own BMP reader: no fault, and a picture only inside the memory
// bound, with every pixel, of a size the window's reader takes.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "decoded_picture_property.h"
#include "picture/bmp_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::optional<velmora::TDecodedPicture> picture = velmora::ReadBmpPicture(copy.View());
    if (!picture) return 0;
    velmora::fuzz::CheckDecodedPicture(*picture);
    Check(static_cast<std::uint64_t>(picture->width) * picture->height <= 16384ULL * 16384,
          "no picture of more pixels than the reader takes");
    return 0;
}
