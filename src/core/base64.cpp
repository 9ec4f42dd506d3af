/*
 * Converts between bytes and padded base64 through one alphabet string, which encoding indexes and
 * decoding reads through a reverse table built at compile time. Decoding gathers six bits per
 * digit and emits a byte once eight are ready; encoding takes three bytes at a time.
 */
#include "core/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmora {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t NotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> DigitValues() {
    std::array<std::uint8_t, 256> values{};
    // Zero can't mark a missing character, being the value of "A".
    values.fill(NotInAlphabet);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        values[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::uint8_t>(i);
    return values;
}

constexpr std::array<std::uint8_t, 256> Values = DigitValues();

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // At most two "=" come off; a third stays among the digits and is refused by the table.
    if (text.ends_with("==")) {
        padding = 2;
    } else if (text.ends_with('=')) {
        padding = 1;
    }
    const std::string_view digits = text.substr(0, text.size() - padding);

    std::string bytes;
    bytes.reserve(digits.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : digits) {
        const std::uint8_t value = Values[static_cast<unsigned char>(c)];
        if (value == NotInAlphabet) return std::nullopt;
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // Bits already emitted stay above bitCount and are masked off. "TWE=" yields 4D and 61
            // with two zero bits left over; "TWF=" leaves 01 and is refused below.
            bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    // Bits left over belong to no byte: a second spelling of the same bytes is refused.
    if ((bits & ((1U << bitCount) - 1)) != 0) return std::nullopt;
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            group <<= 8;
            if (i < count) group |= static_cast<unsigned char>(bytes[at + i]);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // count bytes need count + 1 digits, so one byte gives two digits and "==".
            text += i <= count ? Alphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
        }
    }
    return text;
}

}  // namespace velmora
