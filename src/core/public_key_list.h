// The configuration's AppPublicKey: the keys a descriptor's signature may be made with, several so
// that a maker can change keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The DER SubjectPublicKeyInfo of each blank-separated key of value, each written as base64;
// empty when value holds blanks only; none when any one key is not base64 of a P-256 key's layout
// (p256_public_key.h).
std::optional<std::vector<std::string>> ParsePublicKeyList(std::string_view value);

}  // namespace velmora
