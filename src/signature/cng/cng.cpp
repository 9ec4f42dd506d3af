#include "signature/cng/cng.h"

#include "core/p256_public_key.h"

namespace velmora {

std::optional<std::string> CngSha256(std::string_view message) {
    const TCngAlgorithm sha256(BCRYPT_SHA256_ALGORITHM);
    if (sha256.Get() == nullptr) return std::nullopt;
    // Vista wants the hash object's memory from the caller.
    DWORD objectSize = 0;
    DWORD hashSize = 0;
    ULONG got = 0;
    if (!BCRYPT_SUCCESS(Cng().BCryptGetProperty(sha256.Get(), BCRYPT_OBJECT_LENGTH,
                                                reinterpret_cast<PUCHAR>(&objectSize), sizeof objectSize, &got, 0)) ||
        !BCRYPT_SUCCESS(Cng().BCryptGetProperty(sha256.Get(), BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&hashSize),
                                                sizeof hashSize, &got, 0))) {
        return std::nullopt;
    }
    std::string object(objectSize, '\0');
    std::string hash(hashSize, '\0');
    BCRYPT_HASH_HANDLE handle = nullptr;
    if (!BCRYPT_SUCCESS(Cng().BCryptCreateHash(sha256.Get(), &handle, CngBytes(object), objectSize, nullptr, 0, 0))) {
        return std::nullopt;
    }
    const bool hashed =
        BCRYPT_SUCCESS(Cng().BCryptHashData(handle, CngBytes(message), static_cast<ULONG>(message.size()), 0)) &&
        BCRYPT_SUCCESS(Cng().BCryptFinishHash(handle, CngBytes(hash), hashSize, 0));
    Cng().BCryptDestroyHash(handle);
    if (!hashed) return std::nullopt;
    return hash;
}

std::string CngEccBlob(ULONG magic, std::string_view coordinates) {
    BCRYPT_ECCKEY_BLOB header{magic, static_cast<ULONG>(P256CoordinateSize)};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string(coordinates);
}

}  // namespace velmora
