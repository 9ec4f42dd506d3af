// The parts of the program built as modules of their own (the window toolkit, TLS support): files
// beside the program, loaded on first need, so a run that needs neither maps none of their
// libraries. A module's entry is named for its build, so one of another build is refused.
#pragma once

#include <string>

namespace velmora {

struct TModuleKind {
    const char* purpose;    // what the module gives, as the failure names it: "the window toolkit"
    const char* entryName;  // its entry in this build
    const char* buildName;  // the text naming a module's build, under a name every build shares
};

// Loads the module file at path and answers its entry; raises TFailure "Unable to load <purpose>:
// " with the reason when that fails (no such file, a library it needs is missing, a module of
// another build). The module stays loaded for the rest of the run.
void* LoadModuleEntry(const TModuleKind& kind, const std::string& path);

// The same for a module whose entry answers its library, a TLibrary that lives as long as the run.
template <typename TLibrary>
const TLibrary& LoadModuleLibrary(const TModuleKind& kind, const std::string& path) {
    using TEntry = const TLibrary*();
    return *reinterpret_cast<TEntry*>(LoadModuleEntry(kind, path))();
}

}  // namespace velmora
