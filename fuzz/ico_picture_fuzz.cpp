// Feeds arbitrary bytes to our own reader of icon and cursor files: no fault, and the entry it
// answers either a PNG picture inside the file, for the PNG reader, or pixels of a bitmap entry
// of at most 256 pixels a side, every one of them there.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoded_picture_property.h"
#include "picture/ico_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    const velmora::fuzz::TExactCopy copy(velmora::fuzz::BytesOf(data, size));
    const std::string_view bytes = copy.View();
    const std::optional<velmora::TIcoEntry> entry = velmora::ReadIcoEntry(bytes);
    if (!entry) return 0;
    if (entry->png.empty()) {
        velmora::fuzz::CheckDecodedPicture(entry->pixels);
        Check(entry->pixels.width <= 256 && entry->pixels.height <= 256, "a bitmap entry is at most 256 a side");
        return 0;
    }
    const std::string_view png = entry->png;
    Check(png.data() >= bytes.data() && png.data() + png.size() <= bytes.data() + bytes.size(),
          "a PNG entry lies within the file");
    Check(png.starts_with("\x89PNG\r\n\x1a\n"), "a PNG entry starts with its signature");
    Check(entry->pixels.pixels.empty(), "a PNG entry carries no pixels of ours");
    return 0;
}
