#include "sign/signing_key.h"

#include "core/base64.h"
#include "core/failure.h"
#include "signature/cng/cng.h"
#include "sign/p256_private_key.h"

namespace velmora {

namespace {

constexpr std::string_view PemBegin = "-----BEGIN PRIVATE KEY-----";
constexpr std::string_view PemEnd = "-----END PRIVATE KEY-----";

[[noreturn]] void Fail(const char* step) {
    throw TFailure(std::string("CNG failed to ") + step);
}

std::string Armored(std::string_view der) {
    const std::string base64 = EncodeBase64(der);
    std::string pem = std::string(PemBegin) + "\n";
    for (std::size_t at = 0; at < base64.size(); at += 64) pem += base64.substr(at, 64) + "\n";
    return pem + std::string(PemEnd) + "\n";
}

// The DER between the armour lines, its line ends and blanks left out; none without the armour.
std::optional<std::string> Unarmored(std::string_view pem) {
    const auto begin = pem.find(PemBegin);
    const auto end = begin == std::string_view::npos ? begin : pem.find(PemEnd, begin);
    if (end == std::string_view::npos) return std::nullopt;
    std::string base64;
    for (const char c : pem.substr(begin + PemBegin.size(), end - begin - PemBegin.size())) {
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') base64 += c;
    }
    return DecodeBase64(base64);
}

}  // namespace

struct TSigningKey::TImpl {
    std::string point;  // X then Y
    std::string privateD;
};

TSigningKey::TSigningKey(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}
TSigningKey::TSigningKey(TSigningKey&&) noexcept = default;
TSigningKey& TSigningKey::operator=(TSigningKey&&) noexcept = default;
TSigningKey::~TSigningKey() = default;

TSigningKey TSigningKey::Generate() {
    const TCngAlgorithm ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
    TCngKey key;
    if (ecdsa.Get() == nullptr || !BCRYPT_SUCCESS(Cng().BCryptGenerateKeyPair(ecdsa.Get(), key.Receive(), 256, 0)) ||
        !BCRYPT_SUCCESS(Cng().BCryptFinalizeKeyPair(key.Get(), 0))) {
        Fail("make a P-256 key");
    }
    // The private blob: its header, then X, Y and d.
    std::string blob(sizeof(BCRYPT_ECCKEY_BLOB) + 3 * P256CoordinateSize, '\0');
    ULONG size = 0;
    if (!BCRYPT_SUCCESS(Cng().BCryptExportKey(key.Get(), nullptr, BCRYPT_ECCPRIVATE_BLOB, CngBytes(blob),
                                              static_cast<ULONG>(blob.size()), &size, 0)) ||
        size != blob.size()) {
        Fail("write the key");
    }
    const std::string_view bytes = std::string_view(blob).substr(sizeof(BCRYPT_ECCKEY_BLOB));
    return TSigningKey(std::make_unique<TImpl>(TImpl{std::string(bytes.substr(0, 2 * P256CoordinateSize)),
                                                     std::string(bytes.substr(2 * P256CoordinateSize))}));
}

std::optional<TSigningKey> TSigningKey::FromPem(std::string_view pem) {
    const std::optional<std::string> der = Unarmored(pem);
    constexpr std::size_t PointAt = P256PrivateKeyBeforeD.size() + P256CoordinateSize;
    if (!der || der->size() != P256PrivateKeySize || !der->starts_with(P256PrivateKeyBeforeD) ||
        std::string_view(*der).substr(PointAt, P256PrivateKeyBeforePoint.size()) != P256PrivateKeyBeforePoint) {
        return std::nullopt;
    }
    return TSigningKey(std::make_unique<TImpl>(TImpl{der->substr(PointAt + P256PrivateKeyBeforePoint.size()),
                                                     der->substr(P256PrivateKeyBeforeD.size(), P256CoordinateSize)}));
}

std::string TSigningKey::Pem() const {
    return Armored(std::string(P256PrivateKeyBeforeD) + impl_->privateD + std::string(P256PrivateKeyBeforePoint) +
                   impl_->point);
}

std::string TSigningKey::PublicKeyInfo() const {
    return std::string(P256PublicKeyInfoHeader) + impl_->point;
}

std::string TSigningKey::Sign(std::string_view message) const {
    const TCngAlgorithm ecdsa(BCRYPT_ECDSA_P256_ALGORITHM);
    const std::string blob = CngEccBlob(BCRYPT_ECDSA_PRIVATE_P256_MAGIC, impl_->point + impl_->privateD);
    TCngKey key;
    const std::optional<std::string> hash = CngSha256(message);
    if (ecdsa.Get() == nullptr || !hash ||
        !BCRYPT_SUCCESS(Cng().BCryptImportKeyPair(ecdsa.Get(), nullptr, BCRYPT_ECCPRIVATE_BLOB, key.Receive(),
                                                  CngBytes(blob), static_cast<ULONG>(blob.size()), 0))) {
        Fail("read the key");
    }
    // CNG gives the signature raw, r then s, as the descriptor carries it.
    std::string signature(P256SignatureSize, '\0');
    ULONG size = 0;
    if (!BCRYPT_SUCCESS(Cng().BCryptSignHash(key.Get(), nullptr, CngBytes(*hash), static_cast<ULONG>(hash->size()),
                                             CngBytes(signature), static_cast<ULONG>(signature.size()), &size, 0)) ||
        size != signature.size()) {
        Fail("sign");
    }
    return signature;
}

}  // namespace velmora
