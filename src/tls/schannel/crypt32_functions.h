// What the TLS client uses of crypt32.dll, from the system folder: the server's certificate and
// its chain. Raises TFailure naming the library when it cannot be loaded.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include "platform/shared_library.h"

namespace velmora {

struct TCrypt32Functions {
    TSharedLibrary library_{"crypt32.dll"};
    VELMORA_LIBRARY_FUNCTION(CertFindExtension)
    VELMORA_LIBRARY_FUNCTION(CertFreeCertificateChain)
    VELMORA_LIBRARY_FUNCTION(CertFreeCertificateContext)
    VELMORA_LIBRARY_FUNCTION(CertGetCertificateChain)
    VELMORA_LIBRARY_FUNCTION(CertVerifyCertificateChainPolicy)
    VELMORA_LIBRARY_FUNCTION(CertVerifyTimeValidity)
    VELMORA_LIBRARY_FUNCTION(CryptDecodeObjectEx)
};

inline const TCrypt32Functions& Crypt32() {
    return LibraryFunctions<TCrypt32Functions>();
}

}  // namespace velmora
