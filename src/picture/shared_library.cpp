/*
 * RTLD_NOW resolves the library's undefined symbols at construction, so a missing dependency fails
 * there as a TFailure; Symbol then looks names up through the handle.
 */
#include "picture/shared_library.h"

#include <dlfcn.h>

#include "core/failure.h"

namespace velmora {

TSharedLibrary::TSharedLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) throw TFailure(dlerror());
}

void* TSharedLibrary::Symbol(const char* name) const {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) throw TFailure(soname_ + " has no " + name);
    return symbol;
}

}  // namespace velmora
