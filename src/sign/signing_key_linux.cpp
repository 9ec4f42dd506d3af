#include "sign/signing_key.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstring>
#include <vector>

#include "core/failure.h"
#include "core/p256_public_key.h"
#include "signature/openssl/openssl_owned.h"

namespace velmora {

namespace {

[[noreturn]] void Fail(const char* step) {
    throw TFailure(std::string("libcrypto failed to ") + step);
}

// No passphrase is ever asked for: an encrypted key is one this tool does not read.
int NoPassphrase(char*, int, int, void*) {
    return -1;
}

}  // namespace

struct TSigningKey::TImpl {
    TOpensslOwned<EVP_PKEY> key;
};

TSigningKey::TSigningKey(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}
TSigningKey::TSigningKey(TSigningKey&&) noexcept = default;
TSigningKey& TSigningKey::operator=(TSigningKey&&) noexcept = default;
TSigningKey::~TSigningKey() = default;

TSigningKey TSigningKey::Generate() {
    TOpensslOwned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    if (!key) Fail("make a P-256 key");
    return TSigningKey(std::make_unique<TImpl>(TImpl{std::move(key)}));
}

std::optional<TSigningKey> TSigningKey::FromPem(std::string_view pem) {
    // The PKCS#8 form only, as the Windows build reads it.
    if (pem.find("-----BEGIN PRIVATE KEY-----") == std::string_view::npos) return std::nullopt;
    TOpensslOwned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) Fail("read the key file");
    TOpensslOwned<EVP_PKEY> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassphrase, nullptr));
    char group[64] = {};
    if (!key || !EVP_PKEY_is_a(key.get(), "EC") ||
        EVP_PKEY_get_group_name(key.get(), group, sizeof group, nullptr) != 1 ||
        std::strcmp(group, "prime256v1") != 0) {
        return std::nullopt;
    }
    return TSigningKey(std::make_unique<TImpl>(TImpl{std::move(key)}));
}

std::string TSigningKey::Pem() const {
    TOpensslOwned<BIO> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), impl_->key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        Fail("write the key");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string TSigningKey::PublicKeyInfo() const {
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(impl_->key.get(), &der);
    if (size <= 0) Fail("write the public key");
    const TOpensslOwned<unsigned char> owned(der);
    return std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
}

std::string TSigningKey::Sign(std::string_view message) const {
    TOpensslOwned<EVP_MD_CTX> context(EVP_MD_CTX_new());
    std::size_t size = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, impl_->key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size, nullptr, 0) != 1) {
        Fail("sign");
    }
    std::vector<unsigned char> der(size);
    if (EVP_DigestSign(context.get(), der.data(), &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        Fail("sign");
    }
    const unsigned char* at = der.data();
    TOpensslOwned<ECDSA_SIG> signature(d2i_ECDSA_SIG(nullptr, &at, static_cast<long>(size)));
    if (!signature) Fail("read its signature");
    // r and s each take their full 32 bytes, a leading zero byte included.
    std::string raw(P256SignatureSize, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(raw.data());
    if (BN_bn2binpad(ECDSA_SIG_get0_r(signature.get()), bytes, P256CoordinateSize) != P256CoordinateSize ||
        BN_bn2binpad(ECDSA_SIG_get0_s(signature.get()), bytes + P256CoordinateSize, P256CoordinateSize) !=
            P256CoordinateSize) {
        Fail("read its signature");
    }
    return raw;
}

}  // namespace velmora
