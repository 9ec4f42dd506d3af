/*
 * Opens libraries with dlopen and looks up their symbols, turning failures into TFailure or an
 * empty result.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include "core/failure.h"

namespace velmora {

TSharedLibrary::TSharedLibrary(std::string file, void* handle) : file_(std::move(file)), handle_(handle) {}

// RTLD_NOW makes unresolved functions fail here, not at their first call; RTLD_LOCAL keeps the
// symbols from libraries loaded later.
TSharedLibrary::TSharedLibrary(const std::string& file)
    : file_(file), handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw TFailure(dlerror());
}

std::optional<TSharedLibrary> TSharedLibrary::TryOpen(const std::string& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    // Hands over the open handle, so the library isn't opened twice.
    return TSharedLibrary(file, handle);
}

void* TSharedLibrary::Find(const char* name) const {
    return dlsym(handle_, name);
}

void* TSharedLibrary::Symbol(const char* name) const {
    void* symbol = Find(name);
    if (symbol == nullptr) throw TFailure(file_ + " has no " + name);
    return symbol;
}

}  // namespace velmora
