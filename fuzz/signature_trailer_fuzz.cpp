// Feeds arbitrary bodies to the signature trailer's splitter and checks what it returns: the signed
// part is the body's prefix up to the last marker, the rest a closed trailer of blank-free words
// followed by blanks only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/signature_trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto trailer = velmora::SplitSignatureTrailer(body);
    if (!trailer) return 0;

    const std::string_view signedPart = trailer->signedPart;
    if (signedPart.data() != body.data() || !body.substr(signedPart.size()).starts_with(velmora::SignatureMarker)) {
        std::abort();
    }
    // No later marker: only the last one counts.
    if (body.find(velmora::SignatureMarker, signedPart.size() + 1) != std::string_view::npos) std::abort();
    if (trailer->signatures.empty()) std::abort();
    const std::string_view rest = body.substr(signedPart.size());
    for (const std::string_view signature : trailer->signatures) {
        if (signature.empty() || signature.find_first_of(" \t\r\n") != std::string_view::npos) std::abort();
        if (signature.data() < rest.data() || signature.data() + signature.size() > rest.data() + rest.size())
            std::abort();
    }
    const std::string_view after = body.substr(body.find("-->", signedPart.size()) + 3);
    if (after.find_first_not_of(" \t\r\n") != std::string_view::npos) std::abort();
    return 0;
}
