// A TCP port number written in decimal, as addresses and proxy settings give it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Decimal digits only (no sign, no blanks), any number of leading zeros, naming 1 to 65535.
// Empty for anything else, the empty text included.
std::optional<std::uint16_t> TextToPort(std::string_view text);

}  // namespace velmora
