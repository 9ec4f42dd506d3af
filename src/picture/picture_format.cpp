/*
 * Turns file extensions and leading bytes into format names through two fixed tables. The name
 * lookup keeps apart an extension that is missing (empty text) and one that is unlisted (nothing),
 * so a caller can go on to the content lookup for the first and refuse the second.
 */
#include "picture/picture_format.h"

#include "core/ascii_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

// Extension -> the format the window's reader reads it as.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> PictureFormats = {{
    {"bmp", "bmp"}, {"xpm", "xpm"}, {"png", "png"}, {"pbm", "pbm"}, {"pgm", "pgm"}, {"ppm", "ppm"},
    {"jpeg", "jpeg"}, {"jpg", "jpeg"}, {"jpe", "jpeg"}, {"jfif", "jpeg"}, {"ico", "ico"},
    {"icns", "icns"}, {"cur", "cur"}, {"tif", "tiff"}, {"tiff", "tiff"}, {"gif", "gif"},
}};

// The start of each format the program judges itself, as the window's reader recognises it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> Signatures = {{
    {"\x89PNG\r\n\x1a\n", "png"}, {"\xff\xd8", "jpeg"}, {"GIF87a", "gif"}, {"GIF89a", "gif"},
    {std::string_view("II*\0", 4), "tiff"}, {std::string_view("MM\0*", 4), "tiff"},
}};

}  // namespace

std::optional<std::string> PictureFormatOfName(std::string_view fileName) {
    // The last dot counts: "a.b.PNG" is read as "png". A name that ends in a dot has an empty
    // extension, which is unlisted and so gives nothing.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::string();
    const std::string extension = AsciiLower(fileName.substr(dot + 1));
    const auto format = std::find_if(PictureFormats.begin(), PictureFormats.end(),
                                     [&](const auto& entry) { return entry.first == extension; });
    if (format == PictureFormats.end()) return std::nullopt;
    return std::string(format->second);
}

std::string PictureFormatOfContent(std::string_view bytes) {
    for (const auto& [signature, format] : Signatures) {
        // Bytes shorter than the signature give a shorter piece, which compares unequal, so short
        // or empty input needs no test of its own.
        if (bytes.substr(0, signature.size()) == signature) return std::string(format);
    }
    return {};
}

}  // namespace velmora
