// The signature module's entry, named for its build.
#include <type_traits>

#include "signature/openssl/openssl_signature.h"
#include "signature/signature_module.h"

// Must keep the name that SignatureModule spells as a string. The single-declaration extern "C"
// also gives this const external linkage, which a plain namespace-scope const lacks.
extern "C" __attribute__((visibility("default"))) const char velmora_signature_build[] = VELMORA_MODULE_BUILD;

extern "C" __attribute__((visibility("default"))) const velmora::TSignatureLibrary* VELMORA_SIGNATURE_ENTRY() {
    return &velmora::OpensslSignatureLibrary();
}

static_assert(std::is_same_v<decltype(VELMORA_SIGNATURE_ENTRY), velmora::TSignatureLibraryEntry>,
              "the entry must have the type the program looks it up as");
