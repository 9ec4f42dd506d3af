// The signature trailer of a signed update descriptor: a last XML comment
// "<!-- AppSignature: SIG ... -->" after the signed bytes, so the descriptor stays well-formed.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::string_view SignatureMarker = "<!-- AppSignature:";

struct TSignatureTrailer {
    std::string_view signedPart;               // the body up to, not including, the last marker
    std::vector<std::string_view> signatures;  // the blank-separated words of the trailer, as written
};

// The trailer of body, its parts viewing body; none when body has no marker, no "-->" after the
// last one, no signature in between, or anything but blanks after that "-->". Only the last
// marker counts: a comment forged after a good trailer makes the earlier bytes part of what is
// signed, so it can't pass.
std::optional<TSignatureTrailer> SplitSignatureTrailer(std::string_view body);

}  // namespace velmora
