// The Linux build's signature support as a module of its own: velmora_signature.so beside the
// program, with libcrypto (signature/openssl/), loaded when a key is configured.
#pragma once

#include "core/module_kind.h"
#include "signature/signature_library.h"

namespace velmora {

// The entry returns the module's library.
using TSignatureLibraryEntry = const TSignatureLibrary*();

inline constexpr TModuleKind SignatureModule{"signature support", "velmora_signature.so", VELMORA_SIGNATURE_ENTRY_NAME,
                                             "velmora_signature_build"};

}  // namespace velmora
