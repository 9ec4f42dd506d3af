/*
 * Hands the program's signature loader a callback that loads the module at a path fixed by the
 * build.
 */
#include "built_signature.h"

#include "app/signature_loader.h"
#include "net/signature_library.h"

namespace velmora::test {

void UseBuiltSignatureModule() {
    SetSignatureLoader([]() -> const TSignatureLibrary& { return LoadSignatureModule(VELMORA_SIGNATURE_MODULE); });
}

std::string BuiltSignatureModule() {
    return VELMORA_SIGNATURE_MODULE;
}

}  // namespace velmora::test
