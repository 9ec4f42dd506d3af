// Feeds arbitrary bytes to our own reader of icon files' containers: no fault, and the entry it
// returns either a PNG picture inside the file and the memory bound, for the PNG reader, or
// pixels of a classic entry inside the bound.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoded_picture_property.h"
#include "picture/icns_picture.h"

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::string_view bytes = copy.View();
    const std::optional<velmora::TIcnsEntry> entry = velmora::ReadIcnsEntry(bytes);
    if (!entry) return 0;
    if (entry->png.empty()) {
        velmora::fuzz::CheckDecodedPicture(entry->pixels);
        return 0;
    }
    const std::string_view png = entry->png;
    Check(png.data() >= bytes.data() && png.data() + png.size() <= bytes.data() + bytes.size(),
          "a PNG entry lies within the file");
    // The signature, then the header chunk's length and type, width and height.
    Check(png.size() >= 24 && png.starts_with("\x89PNG\r\n\x1a\n") &&
              png.substr(8, 8) == std::string_view("\0\0\0\rIHDR", 8),
          "a PNG entry starts with its signature and header");
    Check(velmora::PictureFitsMemoryLimit(BigEndian32(png, 16), BigEndian32(png, 20), 32),
          "a PNG entry is inside the memory bound");
    Check(entry->pixels.pixels.empty(), "a PNG entry carries no pixels of ours");
    return 0;
}
