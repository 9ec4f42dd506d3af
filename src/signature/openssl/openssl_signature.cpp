// libcrypto's EC_KEY, ENGINE, ECDSA_do_verify and SHA256_* are deprecated in OpenSSL 3 but check a
// signature without the provider machinery and without the system's configuration, which together
// took longer than the rest of a signed run's crypto. Nothing here reads or settles the process's
// configuration, so a TLS channel in the same run reads it as it would without this file.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "signature/openssl/openssl_signature.h"

#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/engine.h>
#include <openssl/obj_mac.h>
#include <openssl/sha.h>

#include <memory>
#include <string>
#include <vector>

#include "core/p256_public_key.h"
#include "signature/openssl/openssl_owned.h"

namespace velmora {

namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Owned here, not with the other OpenSSL objects, as only this file may name deprecated types.
struct TDeprecatedFree {
    void operator()(EC_KEY* key) const { EC_KEY_free(key); }
    void operator()(ENGINE* engine) const { ENGINE_free(engine); }
};
template <typename T>
using TDeprecatedOwned = std::unique_ptr<T, TDeprecatedFree>;

// An engine holding only libcrypto's own EC method. A key made without an engine looks up the
// default EC engine, and that look-up reads the system's configuration first.
TDeprecatedOwned<ENGINE> OwnEcEngine() {
    TDeprecatedOwned<ENGINE> engine(ENGINE_new());
    if (!engine || ENGINE_set_EC(engine.get(), EC_KEY_OpenSSL()) != 1) return nullptr;
    return engine;
}

// The raw r then s as libcrypto's signature; r and s may start with zero bytes.
TOpensslOwned<ECDSA_SIG> Signature(std::string_view raw) {
    TOpensslOwned<BIGNUM> r(BN_bin2bn(Bytes(raw), P256CoordinateSize, nullptr));
    TOpensslOwned<BIGNUM> s(BN_bin2bn(Bytes(raw) + P256CoordinateSize, P256CoordinateSize, nullptr));
    TOpensslOwned<ECDSA_SIG> signature(ECDSA_SIG_new());
    if (!r || !s || !signature || ECDSA_SIG_set0(signature.get(), r.get(), s.get()) != 1) return nullptr;
    r.release();
    s.release();
    return signature;
}

class TOpensslSignature final : public TSignatureLibrary {
public:
    // No clean-up of libcrypto at exit: the process's end frees it all, and the clean-up takes
    // longer than the check. Nothing else is asked: the configuration stays unread for TLS to read.
    TOpensslSignature() { OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr); }

    bool IsPublicKey(std::string_view publicKeyInfo) const override { return PublicKey(publicKeyInfo) != nullptr; }

    // The digest once, then each signature against it.
    bool VerifyAny(std::string_view publicKeyInfo, std::string_view message,
                   const std::vector<std::string>& signatures) const override {
        const TDeprecatedOwned<EC_KEY> key = PublicKey(publicKeyInfo);
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256_CTX hashing;
        if (!key || SHA256_Init(&hashing) != 1 || SHA256_Update(&hashing, message.data(), message.size()) != 1 ||
            SHA256_Final(digest, &hashing) != 1) {
            return false;
        }
        for (const std::string& signature : signatures) {
            if (signature.size() != P256SignatureSize) continue;
            const TOpensslOwned<ECDSA_SIG> parsed = Signature(signature);
            if (parsed && ECDSA_do_verify(digest, sizeof digest, parsed.get(), key.get()) == 1) return true;
        }
        return false;
    }

private:
    // The key of a P-256 SubjectPublicKeyInfo; none when its point is not on the curve. Made from
    // the point itself: the layout is fixed, and libcrypto's DER decoders cost more than the check.
    TDeprecatedOwned<EC_KEY> PublicKey(std::string_view publicKeyInfo) const {
        if (!engine_ || !curve_ || !HasP256PublicKeyInfoLayout(publicKeyInfo)) return nullptr;
        // The point, 04 then X and Y, as the key's last 65 bytes hold it.
        const std::string_view point = publicKeyInfo.substr(P256PublicKeyInfoHeader.size() - 1);
        TDeprecatedOwned<EC_KEY> key(EC_KEY_new_method(engine_.get()));
        if (!key || EC_KEY_set_group(key.get(), curve_.get()) != 1 ||
            EC_KEY_oct2key(key.get(), Bytes(point), point.size(), nullptr) != 1) {
            return nullptr;
        }
        return key;
    }

    const TDeprecatedOwned<ENGINE> engine_ = OwnEcEngine();
    // Made once: each key takes a copy, cheaper than making the curve again.
    const TOpensslOwned<EC_GROUP> curve_{EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1)};
};

}  // namespace

const TSignatureLibrary& OpensslSignatureLibrary() {
    static const TOpensslSignature library;
    return library;
}

}  // namespace velmora
