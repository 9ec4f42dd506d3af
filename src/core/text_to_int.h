// Strict text-to-integer conversion used by version parsing: accepts only the whole text as a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Leading blanks and tabs, an optional sign, an optional radix prefix ("$", "x", "X", "0x", "0X"
// hexadecimal, "&" octal, "%" binary), then digits up to the end. Decimal must fit a signed
// 32-bit number; other radixes may use all 32 bits and read as the signed number with those bits.
// Empty when the text is not such a number or longer than 255 characters.
std::optional<std::int32_t> TextToInt32(std::string_view text);

}  // namespace velmora
