// BMP pictures (core, info, V4 and V5 headers; 1, 4, 8, 16, 24 and 32 bits a pixel; bit fields;
// RLE4 and RLE8; rows from the bottom or, with a negative height, from the top), read as the
// Linux window's reader reads them, so both builds show and refuse the same files.
#pragma once

#include <optional>
#include <string_view>

#include "picture/decoded_picture.h"

namespace velmora {

// Nothing when bytes are no BMP picture the window's reader shows, or one beyond the memory
// bound. Pixel data that ends early leaves the rest of the picture as that reader leaves it.
std::optional<TDecodedPicture> ReadBmpPicture(std::string_view bytes);

}  // namespace velmora
