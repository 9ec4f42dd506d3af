/*
 * Describes signature support to the shared module loader: its name in failures, its entry, and
 * the symbol that tells which build a mismatched module is.
 */
#include "app/signature_loader.h"

#include "app/module_loader.h"
#include "net/signature_module.h"
#include "platform/executable_path.h"

namespace velmora {

const TSignatureLibrary& LoadSignatureModule(const std::string& path) {
    return LoadModuleLibrary<TSignatureLibrary>({"signature support", SignatureLibraryName, SignatureBuildName}, path);
}

const TSignatureLibrary& LoadProgramSignature() {
    return LoadSignatureModule(ExecutableFolder() + SignatureModuleFile);
}

}  // namespace velmora
