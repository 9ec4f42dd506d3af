// Feeds arbitrary entries to our own reader of icon files' classic entries, as the container
// hands them over (a whole entry, and a mask only when whole). The input: the block type (4
// bytes), the entry's length (2 bytes, big endian), the entry, then the mask block. Every palette
// entry and every uncoded 24-bit one decodes; the picture is the kind's size; a 1-bit mask
// shows or hides each pixel whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoded_picture_property.h"
#include "picture/icns_classic_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::fuzz::Check;
    if (size < 6) return 0;
    const std::string_view input = velmora::fuzz::BytesOf(data, size);
    const velmora::TIcnsClassicKind* kind = velmora::IcnsClassicKind(input.substr(0, 4));
    if (kind == nullptr) return 0;
    const std::size_t entryLength = static_cast<std::size_t>(data[4]) << 8 | data[5];
    const std::string_view rest = input.substr(6);
    const velmora::fuzz::TExactCopy entry(rest.substr(0, entryLength));
    const velmora::fuzz::TExactCopy maskBlock(rest.substr(std::min(entryLength, rest.size())));
    if (!velmora::IsWholeIcnsClassicEntry(*kind, entry.View())) return 0;
    std::optional<std::string_view> mask;
    if (!kind->maskType.empty() && velmora::IsWholeIcnsMask(*kind, maskBlock.View())) mask = maskBlock.View();

    const std::optional<velmora::TDecodedPicture> picture = velmora::ReadIcnsClassicEntry(*kind, entry.View(), mask);
    const bool coded = kind->depth == 24 && entry.View().size() != 4ULL * kind->width * kind->height;
    Check(picture.has_value() || coded, "only run-length coded data can fall short of its pixels");
    if (!picture) return 0;
    velmora::fuzz::CheckDecodedPicture(*picture);
    Check(picture->width == kind->width && picture->height == kind->height, "the picture is the kind's size");
    const bool oneBitMask = mask && kind->maskType.back() == '#';
    for (const std::uint32_t pixel : picture->pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (!mask) Check(alpha == 0xFF, "without a mask every pixel is opaque");
        if (oneBitMask) Check(alpha == 0xFF || pixel == 0, "a 1-bit mask shows or hides a pixel whole");
        if (alpha == 0) Check(pixel == 0, "a hidden pixel is transparent black");
    }
    return 0;
}
