// The Linux build's TLS support as a module of its own: velmora_tls.so beside the program, with
// OpenSSL (net/openssl/), loaded when the first https address is requested. The names the program
// finds in it once loaded. The entry's name carries the build, so a module left over from another
// build is refused instead of called with a different layout of the channel.
#pragma once

#include "net/tls_channel.h"

// Both sides are compiled with the build's tag, as a name (VELMORA_TLS_ENTRY) and as text
// (VELMORA_MODULE_BUILD); see cmake/modules.cmake.
#if !defined(VELMORA_TLS_ENTRY) || !defined(VELMORA_MODULE_BUILD)
#error "VELMORA_TLS_ENTRY and VELMORA_MODULE_BUILD name the build of the TLS module"
#endif

#define VELMORA_TLS_TEXT(name) #name
#define VELMORA_TLS_NAME_OF(name) VELMORA_TLS_TEXT(name)

namespace velmora {

using TTlsLibraryEntry = const TTlsLibrary*();

// The module's file name, in the program's own folder.
inline constexpr const char* TlsModuleFile = "velmora_tls.so";

// The entry: answers the module's library.
inline constexpr const char* TlsLibraryName = VELMORA_TLS_NAME_OF(VELMORA_TLS_ENTRY);

// A text naming the module's build, under a name every build shares.
inline constexpr const char* TlsBuildName = "velmora_tls_build";

}  // namespace velmora
