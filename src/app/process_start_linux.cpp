#include "app/process_start.h"

#include <csignal>

#include "app/module_loader.h"
#include "signature/signature_module.h"
#include "tls/tls_module.h"
#include "tls/tls_source.h"

namespace velmora {

void StartProcess() {
    // A terminal or pipe that went away must not end the program: a write to it just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // TLS comes from the module beside the program, loaded on the first https address.
    SetTlsLoader(LoadProgramModule<TTlsLibrary, TlsModule>);
    // Signature checks come from the module beside the program, loaded when a key is configured.
    SetSignatureLoader(LoadProgramModule<TSignatureLibrary, SignatureModule>);
}

}  // namespace velmora
