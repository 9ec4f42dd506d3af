#include "built_tls.h"

#include "app/module_loader.h"
#include "tls/tls_module.h"
#include "tls/tls_source.h"

namespace velmora::test {

void UseBuiltTlsModule() {
    SetTlsLoader([]() -> const TTlsLibrary& { return LoadModuleLibrary<TTlsLibrary>(TlsModule, VELMORA_TLS_MODULE); });
}

}  // namespace velmora::test
