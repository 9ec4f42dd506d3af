// The built-in 32x32 picture of Image1, a PNG compiled into the program as a resource.
#pragma once

#include <string_view>

namespace velmora {

// Resource numbers shared with toolkit_resources.rc.
inline constexpr int ProgramIconResource = 1;
inline constexpr int BuiltInPictureResource = 2;

// The picture's PNG bytes; empty when the program lacks its resource.
std::string_view BuiltInPicture();

}  // namespace velmora
