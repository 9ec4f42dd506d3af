// The Linux build's TLS support as a module of its own: velmora_tls.so beside the program, with
// OpenSSL (tls/openssl/), loaded when the first https address is requested.
#pragma once

#include "core/module_kind.h"
#include "tls/tls_channel.h"

namespace velmora {

// The entry returns the module's library.
using TTlsLibraryEntry = const TTlsLibrary*();

inline constexpr TModuleKind TlsModule{"TLS support", "velmora_tls.so", VELMORA_TLS_ENTRY_NAME, "velmora_tls_build"};

}  // namespace velmora
