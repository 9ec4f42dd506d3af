// The DER SubjectPublicKeyInfo of an ECDSA P-256 key, as openssl writes it
// (`openssl ec -pubout -outform DER`): one fixed header, then the uncompressed point X then Y.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// SEQUENCE { SEQUENCE { id-ecPublicKey, prime256v1 }, BIT STRING { 04 (uncompressed) ... } }.
inline constexpr std::string_view P256PublicKeyInfoHeader(
    "\x30\x59\x30\x13\x06\x07\x2A\x86\x48\xCE\x3D\x02\x01\x06\x08\x2A\x86\x48\xCE\x3D\x03\x01\x07\x03\x42\x00\x04", 27);

// Bytes of one coordinate, and of a signature (r then s, each big-endian).
inline constexpr std::size_t P256CoordinateSize = 32;
inline constexpr std::size_t P256SignatureSize = 2 * P256CoordinateSize;

inline constexpr std::size_t P256PublicKeyInfoSize = P256PublicKeyInfoHeader.size() + 2 * P256CoordinateSize;

// Whether der has the layout of a P-256 key; whether its point is on the curve is the crypto's to say.
inline bool HasP256PublicKeyInfoLayout(std::string_view der) {
    return der.size() == P256PublicKeyInfoSize && der.starts_with(P256PublicKeyInfoHeader);
}

}  // namespace velmora
