// Apple icon files (ICNS): the entry the window shows, taken out of its container.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

// The PNG bytes of the largest PNG-encoded entry of the icon file bytes, for the PNG reader to
// decode. Nothing when the container is damaged (a block's length beyond the file or below its
// own header, a file shorter than it declares) or holds no PNG entry within the memory bound.
std::optional<std::string_view> IcnsPngEntry(std::string_view bytes);

}  // namespace velmora
