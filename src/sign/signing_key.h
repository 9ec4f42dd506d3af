// The maker's ECDSA P-256 private key: made, read and written as unencrypted PKCS#8 PEM, as
// `openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256` writes it, and signing with the
// system's crypto (libcrypto on Linux, CNG on Windows).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class TSigningKey {
public:
    static TSigningKey Generate();
    // None when pem is not an unencrypted PKCS#8 P-256 private key.
    static std::optional<TSigningKey> FromPem(std::string_view pem);

    TSigningKey(TSigningKey&&) noexcept;
    TSigningKey& operator=(TSigningKey&&) noexcept;
    ~TSigningKey();

    std::string Pem() const;
    // The DER SubjectPublicKeyInfo, as AppPublicKey holds it in base64.
    std::string PublicKeyInfo() const;
    // The signature over SHA-256 of message, r then s, 32 bytes each.
    std::string Sign(std::string_view message) const;

private:
    struct TImpl;
    explicit TSigningKey(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> impl_;
};

}  // namespace velmora
