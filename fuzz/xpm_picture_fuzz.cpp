// Feeds arbitrary bytes to our own XPM reader: no fault, and a picture only inside the memory
// bound, of a size the window's reader takes.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "decoded_picture_property.h"
#include "picture/xpm_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::optional<velmora::TDecodedPicture> picture = velmora::ReadXpmPicture(copy.View());
    if (!picture) return 0;
    velmora::fuzz::CheckDecodedPicture(*picture);
    Check(picture->width <= 32767 && picture->height <= 32767, "no side beyond what the reader takes");
    return 0;
}
