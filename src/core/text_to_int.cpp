/*
 * Parses a text in stages, each taking its part off the front of the view: blanks, sign, radix
 * prefix, then digits to the end. The magnitude grows unsigned in 64 bits under a limit set by the
 * radix, and the sign is applied last.
 */
#include "core/text_to_int.h"

namespace velmora {

namespace {

constexpr std::size_t MaxTextLength = 255;

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Above every radix, so the caller's one comparison refuses both foreign characters and digits
    // too large for the radix.
    return 99;
}

// Removes a radix prefix from the front of text and returns the radix it names.
unsigned TakeRadix(std::string_view& text) {
    // Tested before the switch, where a leading "0" would count as a decimal digit and leave the
    // "x" to be refused.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        return 16;
    }
    if (text.empty()) return 10;
    switch (text.front()) {
        case '$':
        case 'x':
        case 'X':
            text.remove_prefix(1);
            return 16;
        case '&':
            text.remove_prefix(1);
            return 8;
        case '%':
            text.remove_prefix(1);
            return 2;
        default:
            return 10;
    }
}

}  // namespace

std::optional<std::int32_t> TextToInt32(std::string_view text) {
    if (text.size() > MaxTextLength) return std::nullopt;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const unsigned radix = TakeRadix(text);
    if (text.empty()) return std::nullopt;

    // Decimal is bounded by the signed range (one more for the negative side); the others by 32 bits.
    const std::uint64_t limit = radix == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
    std::uint64_t magnitude = 0;
    for (char c : text) {
        const int digit = DigitValue(c);
        if (digit >= static_cast<int>(radix)) return std::nullopt;
        magnitude = magnitude * radix + static_cast<unsigned>(digit);
        // Checked at each digit, which keeps the 64-bit product from overflowing however many
        // digits follow.
        if (magnitude > limit) return std::nullopt;
    }
    // Negation wraps modulo 2^32: "-5" becomes 0xFFFFFFFB and reads as -5, while "$FFFFFFFF" reads
    // as -1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

}  // namespace velmora
