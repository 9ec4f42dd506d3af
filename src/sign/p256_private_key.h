// The unencrypted PKCS#8 form of a P-256 private key as openssl writes it (138 bytes): fixed bytes
// around the private number d and the public point X, Y. Read by this template on Windows, where
// Wine 8's crypt32 cannot decode PKCS#8 private keys.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/p256_public_key.h"

namespace velmora {

// SEQUENCE { 0, { id-ecPublicKey, prime256v1 }, OCTET STRING { ECPrivateKey { 1, OCTET STRING d
inline constexpr std::string_view P256PrivateKeyBeforeD(
    "\x30\x81\x87\x02\x01\x00\x30\x13\x06\x07\x2A\x86\x48\xCE\x3D\x02\x01\x06\x08\x2A\x86\x48\xCE\x3D\x03\x01\x07"
    "\x04\x6D\x30\x6B\x02\x01\x01\x04\x20",
    36);
// ..., [1] BIT STRING { 04 (uncompressed) X Y } } } }
inline constexpr std::string_view P256PrivateKeyBeforePoint("\xA1\x44\x03\x42\x00\x04", 6);

inline constexpr std::size_t P256PrivateKeySize =
    P256PrivateKeyBeforeD.size() + P256CoordinateSize + P256PrivateKeyBeforePoint.size() + 2 * P256CoordinateSize;

}  // namespace velmora
