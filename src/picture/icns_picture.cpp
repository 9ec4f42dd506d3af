#include "picture/icns_picture.h"

#include <cstdint>

#include "picture/picture_limits.h"

namespace velmora {
namespace {

constexpr std::size_t BlockHeaderSize = 8;
constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The pixels a PNG entry declares, when its header is whole and its size within the bound.
std::optional<std::uint64_t> PngArea(std::string_view png) {
    if (png.size() < PngSignature.size() + 8 || png.substr(0, PngSignature.size()) != PngSignature) return std::nullopt;
    const std::uint32_t width = BigEndian32(png, 16);
    const std::uint32_t height = BigEndian32(png, 20);
    if (!PictureFitsMemoryLimit(width, height, 32)) return std::nullopt;
    return static_cast<std::uint64_t>(width) * height;
}

// An entry's type as icon files name them: letters, then up to two digits of depth, then up to two
// of "#", "m", "k" for a mask ("ic07", "icp4", "ics#"). The window's reader passes over others.
bool IsIconType(std::string_view type) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|'; };
    std::size_t at = 0;
    while (at < type.size() && isLetter(type[at])) ++at;
    if (at == 0) return false;
    const std::size_t digits = at;
    while (at < type.size() && at - digits < 2 && type[at] >= '0' && type[at] <= '9') ++at;
    const std::size_t masks = at;
    while (at < type.size() && at - masks < 2 && (type[at] == '#' || type[at] == 'm' || type[at] == 'k')) ++at;
    return at == type.size();
}

}  // namespace

std::optional<std::string_view> IcnsPngEntry(std::string_view bytes) {
    // The container's own header: "icns" and the file's length, which the file must hold.
    if (bytes.size() < BlockHeaderSize || bytes.substr(0, 4) != "icns") return std::nullopt;
    const std::uint32_t fileLength = BigEndian32(bytes, 4);
    if (fileLength < BlockHeaderSize || fileLength > bytes.size()) return std::nullopt;
    const std::string_view file = bytes.substr(0, fileLength);

    std::optional<std::string_view> largest;
    std::uint64_t largestArea = 0;
    for (std::size_t at = BlockHeaderSize; at < file.size();) {
        if (file.size() - at < BlockHeaderSize) return std::nullopt;
        const std::string_view header = file.substr(at, BlockHeaderSize);
        const std::uint32_t length = BigEndian32(file, at + 4);
        if (BigEndian32(file, at) == 0 || length < BlockHeaderSize || length > file.size() - at) return std::nullopt;
        const std::string_view data = file.substr(at + BlockHeaderSize, length - BlockHeaderSize);
        // Every other block is passed over: the table of contents (the blocks themselves are
        // followed, which hold the data, where the table may disagree with them), the version,
        // other entry kinds, and the variants for other icon states.
        const std::optional<std::uint64_t> area = IsIconType(header.substr(0, 4)) ? PngArea(data) : std::nullopt;
        if (area && *area > largestArea) {
            largest = data;
            largestArea = *area;
        }
        at += length;
    }
    return largest;
}

}  // namespace velmora
