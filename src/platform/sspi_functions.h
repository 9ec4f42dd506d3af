// What the program uses of secur32.dll, the system's security packages (SSPI), from the system
// folder: Schannel for TLS, Negotiate and NTLM for a proxy's challenge. Throws TFailure naming
// the library when it cannot be loaded. Windows only.
#pragma once

#define SECURITY_WIN32
#include <windows.h>
#include <security.h>

#include "platform/shared_library.h"

namespace velmora {

struct TSspiFunctions {
    TSharedLibrary library_{"secur32.dll"};
    VELMORA_LIBRARY_FUNCTION(AcquireCredentialsHandleW)
    VELMORA_LIBRARY_FUNCTION(CompleteAuthToken)
    VELMORA_LIBRARY_FUNCTION(DecryptMessage)
    VELMORA_LIBRARY_FUNCTION(DeleteSecurityContext)
    VELMORA_LIBRARY_FUNCTION(EncryptMessage)
    VELMORA_LIBRARY_FUNCTION(FreeContextBuffer)
    VELMORA_LIBRARY_FUNCTION(FreeCredentialsHandle)
    VELMORA_LIBRARY_FUNCTION(InitializeSecurityContextW)
    VELMORA_LIBRARY_FUNCTION(QueryContextAttributesW)
};

inline const TSspiFunctions& Sspi() {
    return LibraryFunctions<TSspiFunctions>();
}

}  // namespace velmora
