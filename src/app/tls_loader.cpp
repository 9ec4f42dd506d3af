/*
 * Describes TLS support to the shared module loader, which does the loading, the build check and
 * the wording of failures.
 */
#include "app/tls_loader.h"

#include "app/module_loader.h"
#include "net/tls_module.h"
#include "platform/executable_path.h"

namespace velmora {

const TTlsLibrary& LoadTlsModule(const std::string& path) {
    return LoadModuleLibrary<TTlsLibrary>({"TLS support", TlsLibraryName, TlsBuildName}, path);
}

const TTlsLibrary& LoadProgramTls() {
    return LoadTlsModule(ExecutableFolder() + TlsModuleFile);
}

}  // namespace velmora
