// Dotted four-part version numbers ("1.0.0.10") and the decision whether one is newer than another.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {

// Four components, the release leftmost; index 0 here is component 1 of the text.
using TVersionQuad = std::array<std::uint16_t, 4>;

// Names the first component in which two quads differ.
enum class TVersionCompare { vcEqual, vcBuildDiffers, vcMinorDiffers, vcMajorDiffers, vcReleaseDiffers };

inline constexpr std::array<TVersionCompare, 4> EqualResults = {
    TVersionCompare::vcReleaseDiffers, TVersionCompare::vcMajorDiffers, TVersionCompare::vcMinorDiffers,
    TVersionCompare::vcBuildDiffers};

// True when s holds exactly four dotted components that each convert; quad is always written,
// with zeros where nothing was read and the low 16 bits of each component read.
bool ExtractVersionQuad(std::string_view s, TVersionQuad& quad);

TVersionCompare CompareVersionQuads(const TVersionQuad& quad1, const TVersionQuad& quad2);

// True when q1 is strictly greater than q2, compared left to right.
bool NewerVersion(const TVersionQuad& q1, const TVersionQuad& q2);

// True only when both texts are valid versions and v1 is the greater; v2 is not read when v1 fails.
bool NewerVersion(std::string_view v1, std::string_view v2);

}  // namespace velmora
