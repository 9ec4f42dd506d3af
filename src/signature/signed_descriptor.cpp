#include "signature/signed_descriptor.h"

#include <algorithm>
#include <optional>

#include "core/base64.h"
#include "core/failure.h"
#include "core/public_key_list.h"
#include "core/tagged_text.h"
#include "core/utc_time.h"
#include "signature/signature_library.h"
#include "charset/unicode_decoding.h"

namespace velmora {

namespace {

constexpr std::size_t MaxSignaturesTried = 64;

// The value of tagName in text when its opening tag is there (empty when the closing tag is not);
// none when it is absent, so an empty value can't pass for an absent one.
std::optional<std::string> PresentValue(std::string_view tagName, std::string_view text) {
    if (text.find("<" + std::string(tagName) + ">") == std::string_view::npos) return std::nullopt;
    return GetValueFromTag(tagName, text);
}

}  // namespace

std::vector<std::string> ConfiguredPublicKeys(std::string_view value) {
    const std::optional<std::vector<std::string>> keys = ParsePublicKeyList(value);
    const auto malformed = [] {
        return TFailure("VelmoraConfig.xml: AppPublicKey holds a key that is not an ECDSA P-256 public key");
    };
    if (!keys) throw malformed();
    if (keys->empty()) return {};
    const TSignatureLibrary& library = SignatureLibrary();
    // A point off the curve is no key either; found here, before any request.
    for (const std::string& key : *keys) {
        if (!library.IsPublicKey(key)) throw malformed();
    }
    return *keys;
}

TSignatureTrailer SignedParts(std::string_view body) {
    std::optional<TSignatureTrailer> parts = SplitSignatureTrailer(body);
    if (!parts) throw TFailure("The update descriptor is not signed");
    return std::move(*parts);
}

void VerifySignature(const TSignatureTrailer& parts, const std::vector<std::string>& keys) {
    // Not base64: a signature that does not verify. A maker needs a few, one per key in use; the
    // first MaxSignaturesTried are tried, so a trailer of thousands can't keep the check busy.
    std::vector<std::string> signatures;
    for (const std::string_view written : parts.signatures) {
        if (signatures.size() == MaxSignaturesTried) break;
        if (std::optional<std::string> signature = DecodeBase64(written)) signatures.push_back(std::move(*signature));
    }
    const TSignatureLibrary& library = SignatureLibrary();
    const bool verified = std::ranges::any_of(
        keys, [&](const std::string& key) { return library.VerifyAny(key, parts.signedPart, signatures); });
    if (!verified) throw TFailure("The update descriptor's signature is not valid");
}

std::string SignedText(std::string_view signedPart) {
    if (signedPart.starts_with("\xEF\xBB\xBF")) signedPart.remove_prefix(3);
    // Valid UTF-8 decodes to itself; anything else has a part replaced by U+FFFD.
    std::string text = Utf8FromUtf8(signedPart);
    if (text != signedPart) throw TFailure("The update descriptor's signed part is not UTF-8 text");
    return text;
}

void CheckSignedUntil(std::string_view signedText, std::chrono::sys_seconds now) {
    const std::optional<std::string> until = PresentValue("AppSignedUntil", signedText);
    if (!until) return;
    const std::optional<std::chrono::sys_seconds> end = ParseUtcTime(*until);
    if (!end) {
        throw TFailure("The update descriptor's AppSignedUntil is not a UTC time of the form YYYY-MM-DDTHH:MM:SSZ");
    }
    if (now > *end) throw TFailure("The update descriptor expired on " + *until);
}

void CheckSignedAppName(std::string_view signedText, std::string_view appName) {
    const std::optional<std::string> name = PresentValue("AppName", signedText);
    if (name && *name != appName) throw TFailure("The update descriptor is for another application: " + *name);
}

}  // namespace velmora
