#include "core/text_to_port.h"

#include <charconv>

namespace velmora {

std::optional<std::uint16_t> TextToPort(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Unsigned, from_chars takes no sign; it refuses a value too large for its type as out of range.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace velmora
