#include "picture/picture_format.h"

#include "core/ascii_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

// Extension -> the format the window's reader reads it as.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> PictureFormats = {{
    {"bmp", "bmp"},
    {"xpm", "xpm"},
    {"png", "png"},
    {"pbm", "pbm"},
    {"pgm", "pgm"},
    {"ppm", "ppm"},
    {"jpeg", "jpeg"},
    {"jpg", "jpeg"},
    {"jpe", "jpeg"},
    {"jfif", "jpeg"},
    {"ico", "ico"},
    {"icns", "icns"},
    {"cur", "cur"},
    {"tif", "tiff"},
    {"tiff", "tiff"},
    {"gif", "gif"},
}};

// The start of each format the window's reader recognises by a mark of its own, as it
// recognises it; no two of them start alike, and no other of its readers takes them. Icon and
// cursor files have no mark, and are left to it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Signatures = {{
    {"\x89PNG\r\n\x1a\n", "png"},
    {"\xff\xd8", "jpeg"},
    {"GIF87a", "gif"},
    {"GIF89a", "gif"},
    {std::string_view("II*\0", 4), "tiff"},
    {std::string_view("MM\0*", 4), "tiff"},
    {"BM", "bmp"},
    {"icns", "icns"},
    {"/* XPM", "xpm"},
    {"P1", "pbm"},
    {"P4", "pbm"},
    {"P2", "pgm"},
    {"P5", "pgm"},
    {"P3", "ppm"},
    {"P6", "ppm"},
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
