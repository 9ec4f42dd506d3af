#include "net/openssl/openssl_signature.h"

#include <openssl/bn.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "core/p256_public_key.h"

namespace velmora {

namespace {

struct TFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    void operator()(ECDSA_SIG* signature) const { ECDSA_SIG_free(signature); }
    void operator()(BIGNUM* number) const { BN_free(number); }
    void operator()(unsigned char* bytes) const { OPENSSL_free(bytes); }
};

template <typename T>
using TOwned = std::unique_ptr<T, TFree>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The key of a P-256 SubjectPublicKeyInfo; none when its point is not on the curve.
TOwned<EVP_PKEY> PublicKey(std::string_view publicKeyInfo) {
    if (!HasP256PublicKeyInfoLayout(publicKeyInfo)) return nullptr;
    const unsigned char* at = Bytes(publicKeyInfo);
    TOwned<EVP_PKEY> key(d2i_PUBKEY(nullptr, &at, static_cast<long>(publicKeyInfo.size())));
    if (!key || at != Bytes(publicKeyInfo) + publicKeyInfo.size()) return nullptr;
    return key;
}

// The raw r then s as the DER the verifier takes; r and s may start with zero bytes.
std::string DerSignature(std::string_view raw) {
    TOwned<BIGNUM> r(BN_bin2bn(Bytes(raw), P256CoordinateSize, nullptr));
    TOwned<BIGNUM> s(BN_bin2bn(Bytes(raw) + P256CoordinateSize, P256CoordinateSize, nullptr));
    TOwned<ECDSA_SIG> signature(ECDSA_SIG_new());
    if (!r || !s || !signature || ECDSA_SIG_set0(signature.get(), r.get(), s.get()) != 1) return {};
    r.release();
    s.release();
    unsigned char* der = nullptr;
    const int size = i2d_ECDSA_SIG(signature.get(), &der);
    if (size <= 0) return {};
    const TOwned<unsigned char> owned(der);
    return std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
}

class TOpensslSignature final : public TSignatureLibrary {
public:
    bool IsPublicKey(std::string_view publicKeyInfo) const override { return PublicKey(publicKeyInfo) != nullptr; }

    bool Verify(std::string_view publicKeyInfo, std::string_view message, std::string_view signature) const override {
        if (signature.size() != P256SignatureSize) return false;
        const TOwned<EVP_PKEY> key = PublicKey(publicKeyInfo);
        const std::string der = DerSignature(signature);
        TOwned<EVP_MD_CTX> context(EVP_MD_CTX_new());
        if (!key || der.empty() || !context) return false;
        if (EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
        return EVP_DigestVerify(context.get(), Bytes(der), der.size(), Bytes(message), message.size()) == 1;
    }
};

}  // namespace

const TSignatureLibrary& OpensslSignatureLibrary() {
    static const TOpensslSignature library;
    return library;
}

}  // namespace velmora
