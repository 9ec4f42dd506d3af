// The colour names an XPM picture may use: X11's, as the window's reader knows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// The 0xRRGGBB value of name, given in lower case without blanks ("lightblue"); nothing for a
// name X11 doesn't know.
std::optional<std::uint32_t> XpmNamedColour(std::string_view name);

}  // namespace velmora
