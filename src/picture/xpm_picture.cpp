#include "picture/xpm_picture.h"

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ascii_text.h"
#include "picture/colour_channel.h"
#include "picture/picture_limits.h"
#include "picture/xpm_colour_names.h"

namespace velmora {
namespace {

// The text of each pair of double quotes, in order; what lies between them (the C around the
// strings, comments included) is not read.
class TQuotedStrings {
public:
    explicit TQuotedStrings(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::string_view> Next() {
        const std::size_t open = bytes_.find('"', at_);
        if (open == std::string_view::npos) return std::nullopt;
        const std::size_t close = bytes_.find('"', open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        at_ = close + 1;
        return bytes_.substr(open + 1, close - open - 1);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The reader takes every string as C text: it ends at a NUL byte.
std::string_view CText(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One number as C's "%d" reads it: blanks, a sign, digits; a value beyond a long saturates, and
// is then cut to an int.
std::optional<int> ScanInt(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsCSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::size_t digits = at;
    std::uint64_t value = 0;
    bool saturated = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const unsigned digit = static_cast<unsigned>(text[at] - '0');
        if (value > (static_cast<std::uint64_t>(LLONG_MAX) - digit) / 10) saturated = true;
        if (!saturated) value = value * 10 + digit;
    }
    if (at == digits) return std::nullopt;
    const std::int64_t wide = saturated
                                  ? (negative ? LLONG_MIN : LLONG_MAX)
                                  : (negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    return static_cast<int>(static_cast<std::uint32_t>(wide));
}

struct THeader {
    int width = 0;
    int height = 0;
    int colours = 0;
    int charsPerPixel = 0;
};

std::optional<THeader> ReadHeader(std::string_view text) {
    THeader header;
    std::size_t at = 0;
    for (int* field : {&header.width, &header.height, &header.colours, &header.charsPerPixel}) {
        const std::optional<int> value = ScanInt(text, at);
        if (!value) return std::nullopt;
        *field = *value;
    }
    if (header.width <= 0 || header.width > 32767 || header.height <= 0 || header.height > 32767 ||
        header.colours <= 0 || header.colours > 64 * 64 * 64 * 64 || header.charsPerPixel <= 0 ||
        header.charsPerPixel > 15) {
        return std::nullopt;
    }
    return header;
}

// A pixel's key as the reader files it: its bytes, each shifted in, in 32 bits. A colour's key
// counts its bytes as unsigned, a pixel's as signed, as the reader does: keys with bytes above
// 127 don't meet.
std::uint32_t ColourKey(std::string_view key) {
    std::uint32_t hash = 0;
    for (const char c : CText(key)) hash = (hash << 8) + static_cast<unsigned char>(c);
    return hash;
}

std::uint32_t PixelKey(std::string_view key) {
    std::uint32_t hash = 0;
    for (const char c : CText(key)) hash = (hash << 8) + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return hash;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rrggbb", "#aarrggbb" (its alpha dropped), "#rrrgggbbb" or "#rrrrggggbbbb" as
// 0xRRGGBB: each channel widened to 16 bits, then rounded to 8.
std::optional<std::uint32_t> HexColour(std::string_view text) {
    std::string_view digits = CText(text).substr(1);
    if (digits.size() == 8) {
        if (HexDigit(digits[0]) < 0 || HexDigit(digits[1]) < 0) return std::nullopt;
        digits.remove_prefix(2);
    }
    const std::size_t width = digits.size() / 3;
    if (digits.size() % 3 != 0 || width < 1 || width > 4) return std::nullopt;
    std::uint32_t rgb = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(digits[channel * width + i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        constexpr std::array<std::uint32_t, 5> Widened = {0, 0x1111, 0x101, 0, 1};
        if (width == 3) {
            value = (value << 4) | (value >> 8);
        } else {
            value *= Widened[width];
        }
        rgb = (rgb << 8) | Channel8Of16(value);
    }
    return rgb;
}

bool IsColourKind(std::string_view token) {
    return token == "c" || token == "g" || token == "g4" || token == "m" || token == "s";
}

struct TColour {
    std::string key;
    std::uint32_t argb = 0;
    bool transparent = false;
};

// One colour line: its key (the first charsPerPixel bytes), then "<kind> <value>" pairs. The
// colour visual ("c") wins, then grey ("g", "g4"), then mono ("m"); a value may be several
// words ("light blue"). An unknown colour is black.
std::optional<TColour> ReadColour(std::string_view line, int charsPerPixel) {
    TColour colour;
    colour.key = std::string(line.substr(0, static_cast<std::size_t>(charsPerPixel)));
    std::vector<std::string> tokens;
    for (std::size_t at = std::min(line.size(), static_cast<std::size_t>(charsPerPixel)); at < line.size();) {
        while (at < line.size() && IsCSpace(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsCSpace(line[at])) ++at;
        if (at > start) tokens.push_back(AsciiLower(line.substr(start, at - start)));
    }
    std::size_t kind = tokens.size();
    for (const char* wanted : {"c", "g", "g4", "m"}) {
        for (std::size_t i = 0; i < tokens.size() && kind == tokens.size(); ++i) {
            if (tokens[i] == wanted) kind = i;
        }
        if (kind != tokens.size()) break;
    }
    std::string value;
    for (std::size_t i = kind + 1; i < tokens.size() && !IsColourKind(tokens[i]); ++i) value += tokens[i];
    if (value.empty()) return std::nullopt;
    if (value == "none") {
        colour.transparent = true;
        return colour;
    }
    // An alpha channel after the colour (as ImageMagick writes) is dropped.
    if (value[0] == '#' && (value.size() - 1) % 3 != 0) value.resize((value.size() - 1) / 4 * 3 + 1);
    const std::optional<std::uint32_t> rgb = value[0] == '#' ? HexColour(value) : XpmNamedColour(CText(value));
    colour.argb = 0xff000000U | rgb.value_or(0);
    return colour;
}

}  // namespace

std::optional<TDecodedPicture> ReadXpmPicture(std::string_view bytes) {
    if (bytes.substr(0, 6) != "/* XPM") return std::nullopt;
    TQuotedStrings strings(bytes);
    const std::optional<std::string_view> headerText = strings.Next();
    if (!headerText) return std::nullopt;
    const std::optional<THeader> header = ReadHeader(CText(*headerText));
    if (!header) return std::nullopt;
    const auto width = static_cast<std::uint32_t>(header->width);
    const auto height = static_cast<std::uint32_t>(header->height);
    // Up to 256 colours the reader keeps a palette picture, beyond that 32 bits a pixel; ours is
    // 32 bits a pixel either way.
    const bool palette = header->colours <= 256;
    if ((palette && !PictureFitsMemoryLimit(width, height, 8)) || !PictureFitsMemoryLimit(width, height, 32)) {
        return std::nullopt;
    }

    // Key -> colour, or with a palette key -> entry; a later colour of the same key wins.
    std::map<std::uint32_t, std::uint32_t> colourOfKey;
    std::vector<std::uint32_t> paletteColours;
    bool transparency = false;
    for (int i = 0; i < header->colours; ++i) {
        const std::optional<std::string_view> line = strings.Next();
        if (!line) return std::nullopt;
        const std::optional<TColour> colour = ReadColour(*line, header->charsPerPixel);
        if (!colour) return std::nullopt;
        transparency = transparency || colour->transparent;
        if (palette) {
            paletteColours.push_back(colour->argb);
            colourOfKey[ColourKey(colour->key)] = static_cast<std::uint32_t>(i);
        } else {
            colourOfKey[ColourKey(colour->key)] = colour->argb;
        }
    }
    std::vector<std::string_view> rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::optional<std::string_view> row = strings.Next();
        if (!row) return std::nullopt;
        rows.push_back(*row);
    }

    // A pixel of an unknown key, and each one missing at a row's end, takes the value 0: the
    // palette's first entry, or transparent black.
    const auto valueOf = [&](std::string_view key) {
        const auto found = colourOfKey.find(PixelKey(key));
        return found == colourOfKey.end() ? 0U : found->second;
    };
    const auto charsPerPixel = static_cast<std::size_t>(header->charsPerPixel);
    TDecodedPicture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(y) * width];
        const std::string_view row = rows[y];
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = x * charsPerPixel;
            const std::uint32_t value = at + charsPerPixel <= row.size() ? valueOf(row.substr(at, charsPerPixel)) : 0U;
            out[x] = palette ? paletteColours[value] : value;
        }
    }
    // Without a transparent colour the 32-bit picture has no alpha: every pixel is opaque.
    if (!palette && !transparency) {
        for (std::uint32_t& pixel : picture.pixels) pixel |= 0xff000000U;
    }
    return picture;
}

}  // namespace velmora
