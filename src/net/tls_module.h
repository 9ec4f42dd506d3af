// The Linux build's TLS support as a module of its own: velmora_tls.so beside the program, with
// OpenSSL (net/openssl/), loaded when the first https address is requested. The names the program
// finds in it once loaded. The entry's name carries the build, so a module left over from another
// build is refused instead of called with a different layout of the channel.
#pragma once

#include "net/tls_channel.h"

namespace velmora {

using TTlsLibraryEntry = const TTlsLibrary*();

// The module's file name, in the program's own folder.
inline constexpr const char* TlsModuleFile = "velmora_tls.so";

// The entry: answers the module's library. Both sides are compiled with the build's tag in its
// name (velmora_module_build, cmake/modules.cmake).
inline constexpr const char* TlsLibraryName = VELMORA_TLS_ENTRY_NAME;

// A text naming the module's build, under a name every build shares.
inline constexpr const char* TlsBuildName = "velmora_tls_build";

}  // namespace velmora
