// The crypto a signed descriptor is checked with, ECDSA P-256 over SHA-256, from the system: on
// Linux libcrypto in a module beside the program (signature_module.h), loaded only when a key is
// configured, so an unsigned run maps none of it; on Windows CNG.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TSignatureLibrary {
public:
    // Whether publicKeyInfo, a P-256 SubjectPublicKeyInfo by its layout, holds a point of the curve.
    virtual bool IsPublicKey(std::string_view publicKeyInfo) const = 0;

    // Whether any of signatures (r then s, 32 bytes each, big-endian) is publicKeyInfo's over
    // SHA-256 of message. A signature of any other size does not verify. The message is hashed and
    // the key read once for all: a hostile trailer can carry thousands of signatures.
    virtual bool VerifyAny(std::string_view publicKeyInfo, std::string_view message,
                           const std::vector<std::string>& signatures) const = 0;

protected:
    ~TSignatureLibrary() = default;
};

// The build's library, loaded on first need; throws TFailure "Unable to load signature support: "
// with the reason when that fails.
const TSignatureLibrary& SignatureLibrary();

#ifndef _WIN32
// Where the library comes from: the program's entry sets the loader of its module beside it, the
// maker's tool and tests theirs. Until a load succeeds, each use calls the loader again.
using TSignatureLoader = const TSignatureLibrary& (*)();
void SetSignatureLoader(TSignatureLoader loader);
#endif

}  // namespace velmora
