#include "app/opengl_fallback.h"

#include <filesystem>
#include <system_error>

#include "platform/shared_library.h"

namespace velmora {

void LoadOpenGLForToolkit(const std::string& folder) {
    // The system's first: where it has one, its GL stack must be the one in use. Either stays
    // loaded, so Qt's need for the name is met by it.
    if (TSharedLibrary::TryOpen("libOpenGL.so.0")) return;
    const std::string fallback = folder + "velmora-runtime/fallback/libOpenGL.so.0";
    std::error_code error;
    if (std::filesystem::exists(fallback, error)) TSharedLibrary::TryOpen(fallback);
}

}  // namespace velmora
