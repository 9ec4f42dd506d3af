// The loader of the program's modules (the window toolkit, TLS and signature support: each kind is
// named by its header, toolkit/toolkit_module.h, tls/tls_module.h, signature/signature_module.h),
// files beside the program loaded on first need. A module of another build is refused.
#pragma once

#include <string>

#include "core/module_kind.h"
#include "platform/executable_path.h"

namespace velmora {

// Loads the module file at path and returns its entry; throws TFailure "Unable to load <purpose>:
// " with the reason when that fails (no such file, a library it needs is missing, a module of
// another build). The module stays loaded for the rest of the run.
void* LoadModuleEntry(const TModuleKind& kind, const std::string& path);

// The same for a module whose entry returns its library, a TLibrary that lives as long as the run.
template <typename TLibrary>
const TLibrary& LoadModuleLibrary(const TModuleKind& kind, const std::string& path) {
    using TEntry = const TLibrary*();
    return *reinterpret_cast<TEntry*>(LoadModuleEntry(kind, path))();
}

// The library of the module of that kind beside the running program; a loader to set up.
template <typename TLibrary, const TModuleKind& Kind>
const TLibrary& LoadProgramModule() {
    return LoadModuleLibrary<TLibrary>(Kind, ExecutableFolder() + Kind.file);
}

}  // namespace velmora
