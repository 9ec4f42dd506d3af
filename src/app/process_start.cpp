#include "app/process_start.h"

#include <csignal>

#include "app/signature_loader.h"
#include "app/tls_loader.h"
#include "net/signature_library.h"
#include "net/tls_source.h"

namespace velmora {

void StartProcess() {
    // A terminal or pipe that went away must not end the program: a write to it just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // TLS comes from the module beside the program, loaded on the first https address.
    SetTlsLoader(LoadProgramTls);
    // Signature checks come from the module beside the program, loaded when a key is configured.
    SetSignatureLoader(LoadProgramSignature);
}

}  // namespace velmora
