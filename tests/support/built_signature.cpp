#include "built_signature.h"

#include "app/module_loader.h"
#include "signature/signature_module.h"
#include "signature/signature_library.h"

namespace velmora::test {

void UseBuiltSignatureModule() {
    SetSignatureLoader([]() -> const TSignatureLibrary& {
        return LoadModuleLibrary<TSignatureLibrary>(SignatureModule, VELMORA_SIGNATURE_MODULE);
    });
}

std::string BuiltSignatureModule() {
    return VELMORA_SIGNATURE_MODULE;
}

}  // namespace velmora::test
