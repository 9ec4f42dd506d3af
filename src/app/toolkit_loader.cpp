#include "app/toolkit_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "core/failure.h"
#include "platform/executable_path.h"
#include "toolkit/toolkit_module.h"

namespace velmora {
namespace {

[[noreturn]] void Fail(const std::string& reason) {
    throw TFailure("Unable to load the window toolkit: " + reason);
}

}  // namespace

std::unique_ptr<TToolkit> LoadToolkitModule(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) Fail(path + " is missing");
    // Absolute, so the loader takes this file and never searches for one of the same name.
    void* module = dlopen(std::filesystem::absolute(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) Fail(dlerror());
    void* entry = dlsym(module, CreateToolkitName);
    if (entry == nullptr) {
        const auto* build = static_cast<const char*>(dlsym(module, ToolkitBuildName));
        // The module's own libraries stay mapped: unloading Qt's is not safe.
        Fail(path + " is from another build of Velmora (" + (build != nullptr ? build : "unknown") +
             ") than the program (" + ToolkitBuild + ")");
    }
    return std::unique_ptr<TToolkit>(reinterpret_cast<TCreateToolkit*>(entry)());
}

std::unique_ptr<TToolkit> LoadProgramToolkit() {
    return LoadToolkitModule(ExecutableFolder() + ToolkitModuleFile);
}

}  // namespace velmora
