#include "app/opengl_fallback.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace velmora {

void LoadOpenGLForToolkit(const std::string& folder) {
    // The system's first: where it has one, its GL stack must be the one in use. Either stays
    // loaded, so Qt's need for the name is met by it.
    if (dlopen("libOpenGL.so.0", RTLD_NOW | RTLD_LOCAL) != nullptr) return;
    const std::string fallback = folder + "velmora-runtime/fallback/libOpenGL.so.0";
    std::error_code error;
    if (std::filesystem::exists(fallback, error)) dlopen(fallback.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace velmora
