// The property every own picture reader keeps, whatever the bytes: a picture it returns is whole
// and inside the memory bound the window's reader puts on a picture.
#pragma once

#include <cstddef>

#include "fuzz_property.h"
#include "picture/decoded_picture.h"
#include "picture/picture_limits.h"

namespace velmora::fuzz {

inline void CheckDecodedPicture(const TDecodedPicture& picture) {
    Check(PictureFitsMemoryLimit(picture.width, picture.height, 32), "a picture is inside the memory bound");
    Check(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height, "every pixel is there");
}

}  // namespace velmora::fuzz
