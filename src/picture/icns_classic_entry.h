// The entries of Apple icon files from before PNG: 1-bit icons with their masks, 4-bit and 8-bit
// ones on the system palettes, and 24-bit ones (run-length coded) with 8-bit masks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "picture/decoded_picture.h"

namespace velmora {

struct TIcnsClassicKind {
    std::string_view type;
    std::uint32_t width;
    std::uint32_t height;
    unsigned depth;  // 1, 4, 8 or 24
    // The type of the entry whose mask this one takes (its own for "ICN#" and its kin); none
    // for the 1-bit icons that have no mask.
    std::string_view maskType;
};

// The classic entry kind of a block type, if it is one.
const TIcnsClassicKind* IcnsClassicKind(std::string_view type);

// Whether data is a whole entry of kind: the exact length of its pixels or twice that; a 16 x 12
// one at least that length; a 24-bit entry any length but none, as its run-length coding decides
// how much it takes.
bool IsWholeIcnsClassicEntry(const TIcnsClassicKind& kind, std::string_view data);

// Whether data, a block of kind's mask type, holds that mask whole (its exact length).
bool IsWholeIcnsMask(const TIcnsClassicKind& kind, std::string_view data);

// The pixels of a whole entry of kind, with a whole mask's block applied when there is one.
// Nothing when run-length coded data ends before every pixel is drawn.
std::optional<TDecodedPicture> ReadIcnsClassicEntry(const TIcnsClassicKind& kind, std::string_view data,
                                                    std::optional<std::string_view> mask);

}  // namespace velmora
