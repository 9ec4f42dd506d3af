#include "net/openssl/openssl_signature.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/params.h>

#include <string>
#include <vector>

#include "core/p256_public_key.h"
#include "net/openssl/openssl_owned.h"

namespace velmora {

namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The key of a P-256 SubjectPublicKeyInfo; none when its point is not on the curve. Made from the
// point itself: the layout is fixed, and libcrypto's DER decoders cost more than the rest of the check.
TOpensslOwned<EVP_PKEY> PublicKey(std::string_view publicKeyInfo) {
    if (!HasP256PublicKeyInfoLayout(publicKeyInfo)) return nullptr;
    // The point, 04 then X and Y, as the key's last 65 bytes hold it.
    std::string point(publicKeyInfo.substr(P256PublicKeyInfoHeader.size() - 1));
    char group[] = "prime256v1";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()),
        OSSL_PARAM_construct_end(),
    };
    const TOpensslOwned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, const_cast<OSSL_PARAM*>(parameters)) != 1) {
        return nullptr;
    }
    return TOpensslOwned<EVP_PKEY>(key);
}

// The raw r then s as the DER the verifier takes; r and s may start with zero bytes.
std::string DerSignature(std::string_view raw) {
    TOpensslOwned<BIGNUM> r(BN_bin2bn(Bytes(raw), P256CoordinateSize, nullptr));
    TOpensslOwned<BIGNUM> s(BN_bin2bn(Bytes(raw) + P256CoordinateSize, P256CoordinateSize, nullptr));
    TOpensslOwned<ECDSA_SIG> signature(ECDSA_SIG_new());
    if (!r || !s || !signature || ECDSA_SIG_set0(signature.get(), r.get(), s.get()) != 1) return {};
    r.release();
    s.release();
    unsigned char* der = nullptr;
    const int size = i2d_ECDSA_SIG(signature.get(), &der);
    if (size <= 0) return {};
    const TOpensslOwned<unsigned char> owned(der);
    return std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
}

class TOpensslSignature final : public TSignatureLibrary {
public:
    // No clean-up of libcrypto at exit: the process's end frees it all, and the clean-up takes
    // longer than the check. The system's configuration is read as for any other use.
    TOpensslSignature() { OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT, nullptr); }

    bool IsPublicKey(std::string_view publicKeyInfo) const override { return PublicKey(publicKeyInfo) != nullptr; }

    // The digest once, then each signature against it (EVP_PKEY_verify takes a digest).
    bool VerifyAny(std::string_view publicKeyInfo, std::string_view message,
                   const std::vector<std::string>& signatures) const override {
        const TOpensslOwned<EVP_PKEY> key = PublicKey(publicKeyInfo);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestSize = 0;
        if (!key || EVP_Digest(message.data(), message.size(), digest, &digestSize, EVP_sha256(), nullptr) != 1) {
            return false;
        }
        const TOpensslOwned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(key.get(), nullptr));
        if (!context || EVP_PKEY_verify_init(context.get()) != 1 ||
            EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha256()) != 1) {
            return false;
        }
        for (const std::string& signature : signatures) {
            if (signature.size() != P256SignatureSize) continue;
            const std::string der = DerSignature(signature);
            if (!der.empty() && EVP_PKEY_verify(context.get(), Bytes(der), der.size(), digest, digestSize) == 1) return true;
        }
        return false;
    }
};

}  // namespace

const TSignatureLibrary& OpensslSignatureLibrary() {
    static const TOpensslSignature library;
    return library;
}

}  // namespace velmora
