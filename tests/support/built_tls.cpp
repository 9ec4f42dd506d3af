/*
 * Registers a callback that loads the TLS module from the build's own path.
 */
#include "built_tls.h"

#include "app/tls_loader.h"
#include "net/tls_source.h"

namespace velmora::test {

void UseBuiltTlsModule() {
    SetTlsLoader([]() -> const TTlsLibrary& { return LoadTlsModule(VELMORA_TLS_MODULE); });
}

}  // namespace velmora::test
