/*
 * Reads dotted version texts into four 16-bit numbers and orders them. The comparison names the
 * leftmost component that differs, and NewerVersion then looks at that component alone. For texts,
 * false can also mean that one of them is not a valid version.
 */
#include "core/version_quad.h"

#include "core/text_to_int.h"

namespace velmora {

bool ExtractVersionQuad(std::string_view s, TVersionQuad& quad) {
    quad = {0, 0, 0, 0};
    bool ok = true;
    int dots = 0;
    // Stops at the first component that fails; those read before it stay in quad, so the result
    // must be checked first.
    for (std::size_t i = 0; ok && !s.empty() && i < quad.size(); ++i) {
        const std::size_t dot = s.find('.');
        if (dot != std::string_view::npos) ++dots;
        const std::string_view part = s.substr(0, dot);
        s.remove_prefix(dot == std::string_view::npos ? s.size() : dot + 1);
        // -1 is the "did not convert" answer, so a component that reads as -1 is refused too.
        const std::int32_t q = TextToInt32(part).value_or(-1);
        ok = q != -1;
        // Only the low 16 bits are kept: 65537 is stored as 1.
        if (ok) quad[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(q) & 0xFFFFu);
    }
    // A dot after the fourth component is counted, so "1.2.3.4.5" fails; "1.2.3." passes as 1.2.3.0.
    return ok && dots == 3;
}

TVersionCompare CompareVersionQuads(const TVersionQuad& quad1, const TVersionQuad& quad2) {
    for (std::size_t i = 0; i < quad1.size(); ++i) {
        if (quad1[i] != quad2[i]) return EqualResults[i];
    }
    return TVersionCompare::vcEqual;
}

bool NewerVersion(const TVersionQuad& q1, const TVersionQuad& q2) {
    switch (CompareVersionQuads(q1, q2)) {
        case TVersionCompare::vcEqual:
            return false;
        case TVersionCompare::vcReleaseDiffers:
            return q1[0] > q2[0];
        case TVersionCompare::vcMajorDiffers:
            return q1[1] > q2[1];
        case TVersionCompare::vcMinorDiffers:
            return q1[2] > q2[2];
        case TVersionCompare::vcBuildDiffers:
            return q1[3] > q2[3];
    }
    return false;
}

bool NewerVersion(std::string_view v1, std::string_view v2) {
    TVersionQuad q1{};
    TVersionQuad q2{};
    return ExtractVersionQuad(v1, q1) && ExtractVersionQuad(v2, q2) && NewerVersion(q1, q2);
}

}  // namespace velmora
