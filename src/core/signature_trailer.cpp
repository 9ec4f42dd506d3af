/*
 * Finds the marker from the end of the body, then the comment's close forward from there, and
 * splits around them. The text behind body must outlive the result, which points into it.
 */
#include "core/signature_trailer.h"

#include "core/ascii_text.h"

namespace velmora {

std::optional<TSignatureTrailer> SplitSignatureTrailer(std::string_view body) {
    const auto marker = body.rfind(SignatureMarker);
    if (marker == std::string_view::npos) return std::nullopt;
    const std::string_view rest = body.substr(marker + SignatureMarker.size());
    const auto close = rest.find("-->");
    if (close == std::string_view::npos) return std::nullopt;
    if (!BlankSeparated(rest.substr(close + 3)).empty()) return std::nullopt;

    TSignatureTrailer trailer{body.substr(0, marker), BlankSeparated(rest.substr(0, close))};
    if (trailer.signatures.empty()) return std::nullopt;
    return trailer;
}

}  // namespace velmora
