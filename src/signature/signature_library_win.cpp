/*
 * Checks ECDSA P-256 signatures through CNG. The one library object has no state: each call opens
 * the algorithm and imports the key anew, and a failure of either gives false. So VerifyAny
 * answers alike for a key CNG refuses and for signatures that do not match.
 */
#include "signature/signature_library.h"

#include <string>

#include "core/p256_public_key.h"
#include "signature/cng/cng.h"

namespace velmora {

namespace {

// Imports the point of a P-256 SubjectPublicKeyInfo into key; false when CNG refuses it.
bool ImportPublicKey(const TCngAlgorithm& ecdsa, std::string_view publicKeyInfo, TCngKey& key) {
    // The layout check must come before the substr below, which drops a fixed-size header and
    // would throw on a text shorter than it.
    if (ecdsa.Get() == nullptr || !HasP256PublicKeyInfoLayout(publicKeyInfo)) return false;
    const std::string blob =
        CngEccBlob(BCRYPT_ECDSA_PUBLIC_P256_MAGIC, publicKeyInfo.substr(P256PublicKeyInfoHeader.size()));
    return BCRYPT_SUCCESS(Cng().BCryptImportKeyPair(ecdsa.Get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, key.Receive(),
                                                    CngBytes(blob), static_cast<ULONG>(blob.size()), 0));
}

class TCngSignature final : public TSignatureLibrary {
public:
    bool IsPublicKey(std::string_view publicKeyInfo) const override {
        const TCngAlgorithm ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
        TCngKey key;
        return ImportPublicKey(ecdsa, publicKeyInfo, key);
    }

    // The hash once, then each signature against it; CNG takes them raw, r then s, as the
    // descriptor carries them.
    bool VerifyAny(std::string_view publicKeyInfo, std::string_view message,
                   const std::vector<std::string>& signatures) const override {
        // Declared before the key, so it outlives the key imported under it.
        const TCngAlgorithm ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
        TCngKey key;
        const std::optional<std::string> hash = CngSha256(message);
        if (!hash || !ImportPublicKey(ecdsa, publicKeyInfo, key)) return false;
        for (const std::string& signature : signatures) {
            // A signature of the wrong size is passed over rather than ending the check, since a
            // later one may still verify. An empty list falls through to false.
            if (signature.size() != P256SignatureSize) continue;
            if (BCRYPT_SUCCESS(Cng().BCryptVerifySignature(key.Get(), nullptr, CngBytes(*hash),
                                                           static_cast<ULONG>(hash->size()), CngBytes(signature),
                                                           static_cast<ULONG>(signature.size()), 0))) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

const TSignatureLibrary& SignatureLibrary() {
    static const TCngSignature library;
    return library;
}

}  // namespace velmora
