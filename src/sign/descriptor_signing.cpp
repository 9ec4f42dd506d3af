/*
 * Builds the two texts around a signature. PrepareForSigning drops an old trailer, sets the tags
 * in the order given and makes the text end in a newline; SignatureTrailer wraps the finished
 * signature in a line with the same kind of line end.
 */
#include "sign/descriptor_signing.h"

#include "core/failure.h"
#include "core/signature_trailer.h"

namespace velmora {

namespace {

// A single CRLF anywhere makes the whole text count as CRLF.
std::string LineEndOf(std::string_view text) {
    return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

void SetTag(std::string& text, const TTagValue& tag) {
    const std::string open = "<" + tag.name + ">";
    const std::string close = "</" + tag.name + ">";
    const auto start = text.find(open);
    // Searching from behind the opening tag keeps an earlier closing tag from matching.
    const auto end = start == std::string::npos ? std::string::npos : text.find(close, start + open.size());
    if (end != std::string::npos) {
        text.replace(start + open.size(), end - start - open.size(), tag.value);
        return;
    }
    // The root element's closing tag is the last one of the document.
    const auto root = text.rfind("</");
    if (root == std::string::npos) {
        throw TFailure("The descriptor has no closing tag of its root element to add " + tag.name + " before");
    }
    // A closing tag at the start of its line gets the new element on an indented line above it;
    // otherwise the element goes in directly before it.
    const bool ownLine = root == 0 || text[root - 1] == '\n';
    text.insert(root, (ownLine ? "  " : "") + open + tag.value + close + (ownLine ? LineEndOf(text) : ""));
}

}  // namespace

std::string PrepareForSigning(std::string_view descriptor, const std::vector<TTagValue>& tags) {
    const std::optional<TSignatureTrailer> old = SplitSignatureTrailer(descriptor);
    std::string text(old ? old->signedPart : descriptor);
    for (const TTagValue& tag : tags) SetTag(text, tag);
    if (!text.ends_with('\n')) text += LineEndOf(text);
    return text;
}

std::string SignatureTrailer(std::string_view prepared, std::string_view signatureBase64) {
    return std::string(SignatureMarker) + " " + std::string(signatureBase64) + " -->" + LineEndOf(prepared);
}

}  // namespace velmora
