// The Linux build's signature support as a module of its own: velmora_signature.so beside the
// program, with libcrypto (net/openssl/), loaded when a key is configured. The names the program
// finds in it once loaded; the entry's name carries the build, as the TLS module's does.
#pragma once

#include "net/signature_library.h"

namespace velmora {

using TSignatureLibraryEntry = const TSignatureLibrary*();

// The module's file name, in the program's own folder.
inline constexpr const char* SignatureModuleFile = "velmora_signature.so";

// The entry: answers the module's library. Both sides are compiled with the build's tag in its
// name (velmora_module_build, cmake/modules.cmake).
inline constexpr const char* SignatureLibraryName = VELMORA_SIGNATURE_ENTRY_NAME;

// A text naming the module's build, under a name every build shares.
inline constexpr const char* SignatureBuildName = "velmora_signature_build";

}  // namespace velmora
