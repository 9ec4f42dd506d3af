// The maker's edits of a descriptor before it is signed, and the trailer the signature goes in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// descriptor without its old trailer, when it has one, and with each of the tags given set to its
// value: replaced where the tag is, else added before the root element's closing tag. It ends with
// a line end, the text's own (CR LF when it has one). Throws TFailure when a tag must be added and
// there is no closing tag to add it before.
struct TTagValue {
    std::string name;
    std::string value;
};
std::string PrepareForSigning(std::string_view descriptor, const std::vector<TTagValue>& tags);

// The trailer that signs prepared: "<!-- AppSignature: SIG -->" and a line end.
std::string SignatureTrailer(std::string_view prepared, std::string_view signatureBase64);

}  // namespace velmora
