// The steps that read a signed update descriptor when the configuration holds AppPublicKey. Each
// throws TFailure with the message the user reads: with a key configured the check fails closed.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/signature_trailer.h"

namespace velmora {

// The keys of the configuration's AppPublicKey value (DER SubjectPublicKeyInfo each), loading the
// signature support when there is one; empty when value holds blanks only.
std::vector<std::string> ConfiguredPublicKeys(std::string_view value);

// body split at its signature trailer; throws when it has none.
TSignatureTrailer SignedParts(std::string_view body);

// Throws unless one of the signatures verifies the signed part under one of keys; of a trailer
// with more than 64 signatures, the first 64 are tried.
void VerifySignature(const TSignatureTrailer& parts, const std::vector<std::string>& keys);

// The signed part as text, a leading UTF-8 byte-order mark left out. The header's charset is not
// signed, so it is not used: the signed bytes are UTF-8 or the descriptor fails.
std::string SignedText(std::string_view signedPart);

// Throws when signedText's AppSignedUntil is malformed or before now.
void CheckSignedUntil(std::string_view signedText, std::chrono::sys_seconds now);

// Throws when signedText names an AppName other than appName, byte for byte.
void CheckSignedAppName(std::string_view signedText, std::string_view appName);

}  // namespace velmora
