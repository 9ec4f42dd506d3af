// What the TLS client uses of crypt32.dll, from the system folder: the server's certificate and
// its chain. Raises TFailure naming the library when it cannot be loaded.
#pragma once

#include <windows.h>
#include <wincrypt.h>

#include "platform/system_library.h"

namespace velmora {

struct TCrypt32Functions {
    TSystemLibrary library_{L"crypt32.dll"};
    VELMORA_SYSTEM_FUNCTION(CertFindExtension)
    VELMORA_SYSTEM_FUNCTION(CertFreeCertificateChain)
    VELMORA_SYSTEM_FUNCTION(CertFreeCertificateContext)
    VELMORA_SYSTEM_FUNCTION(CertGetCertificateChain)
    VELMORA_SYSTEM_FUNCTION(CertVerifyCertificateChainPolicy)
    VELMORA_SYSTEM_FUNCTION(CertVerifyTimeValidity)
    VELMORA_SYSTEM_FUNCTION(CryptDecodeObjectEx)
};

inline const TCrypt32Functions& Crypt32() {
    return SystemFunctions<TCrypt32Functions>();
}

}  // namespace velmora
