/*
 * Makes the toolkit in two steps, the OpenGL library first and then the module, and rewords a load
 * failure that names a missing system library version.
 */
#include "app/toolkit_loader.h"

#include <filesystem>

#include "app/module_loader.h"
#include "app/opengl_fallback.h"
#include "app/system_floor.h"
#include "toolkit/toolkit_module.h"

namespace velmora {

std::unique_ptr<TToolkit> LoadToolkitModule(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    // Comes first because the dynamic loader resolves the module's own dependencies while opening
    // it.
    LoadOpenGLForToolkit(folder);
    void* entry = nullptr;
    try {
        entry = LoadModuleEntry(ToolkitModule, path);
    } catch (const TFailure& failure) {
        throw WithSystemFloor(failure, folder);
    }
    return std::unique_ptr<TToolkit>(reinterpret_cast<TCreateToolkit*>(entry)());
}

std::unique_ptr<TToolkit> LoadProgramToolkit() {
    return LoadToolkitModule(ExecutableFolder() + ToolkitModule.file);
}

}  // namespace velmora
