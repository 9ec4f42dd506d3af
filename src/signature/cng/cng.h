// CNG (bcrypt), the Windows build's crypto: its functions from the system folder, its handles
// owned, and SHA-256 by the sequence Vista already has (BCryptHash needs Windows 10).
#pragma once

#include <windows.h>
#include <bcrypt.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/shared_library.h"

namespace velmora {

// What the program and the tool use of bcrypt.dll; raises TFailure naming it when it cannot be
// loaded.
struct TCngFunctions {
    TSharedLibrary library_{"bcrypt.dll"};
    VELMORA_LIBRARY_FUNCTION(BCryptCloseAlgorithmProvider)
    VELMORA_LIBRARY_FUNCTION(BCryptCreateHash)
    VELMORA_LIBRARY_FUNCTION(BCryptDestroyHash)
    VELMORA_LIBRARY_FUNCTION(BCryptDestroyKey)
    VELMORA_LIBRARY_FUNCTION(BCryptExportKey)
    VELMORA_LIBRARY_FUNCTION(BCryptFinalizeKeyPair)
    VELMORA_LIBRARY_FUNCTION(BCryptFinishHash)
    VELMORA_LIBRARY_FUNCTION(BCryptGenerateKeyPair)
    VELMORA_LIBRARY_FUNCTION(BCryptGetProperty)
    VELMORA_LIBRARY_FUNCTION(BCryptHashData)
    VELMORA_LIBRARY_FUNCTION(BCryptImportKeyPair)
    VELMORA_LIBRARY_FUNCTION(BCryptOpenAlgorithmProvider)
    VELMORA_LIBRARY_FUNCTION(BCryptSignHash)
    VELMORA_LIBRARY_FUNCTION(BCryptVerifySignature)
};

inline const TCngFunctions& Cng() {
    return LibraryFunctions<TCngFunctions>();
}

class TCngAlgorithm {
public:
    explicit TCngAlgorithm(LPCWSTR id) {
        if (!BCRYPT_SUCCESS(Cng().BCryptOpenAlgorithmProvider(&handle_, id, nullptr, 0))) handle_ = nullptr;
    }
    ~TCngAlgorithm() {
        if (handle_ != nullptr) Cng().BCryptCloseAlgorithmProvider(handle_, 0);
    }
    TCngAlgorithm(const TCngAlgorithm&) = delete;
    TCngAlgorithm& operator=(const TCngAlgorithm&) = delete;

    BCRYPT_ALG_HANDLE Get() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

class TCngKey {
public:
    TCngKey() = default;
    ~TCngKey() {
        if (handle_ != nullptr) Cng().BCryptDestroyKey(handle_);
    }
    TCngKey(const TCngKey&) = delete;
    TCngKey& operator=(const TCngKey&) = delete;

    BCRYPT_KEY_HANDLE Get() const { return handle_; }
    BCRYPT_KEY_HANDLE* Receive() { return &handle_; }

private:
    BCRYPT_KEY_HANDLE handle_ = nullptr;
};

// The bytes of text as CNG takes them.
inline PUCHAR CngBytes(std::string_view text) {
    return reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
}

// SHA-256 of message; none when CNG fails.
std::optional<std::string> CngSha256(std::string_view message);

// An ECDSA P-256 key blob of CNG: its header (magic, 32-byte coordinates), then the bytes.
std::string CngEccBlob(ULONG magic, std::string_view coordinates);

}  // namespace velmora
