/*
 * Opens the toolkit module at a given path, or the one beside the running executable, and calls
 * its creation function, handing the caller ownership of the result.
 */
#include "app/toolkit_loader.h"

#include "app/module_loader.h"
#include "platform/executable_path.h"
#include "toolkit/toolkit_module.h"

namespace velmora {

std::unique_ptr<TToolkit> LoadToolkitModule(const std::string& path) {
    void* entry = LoadModuleEntry({"the window toolkit", CreateToolkitName, ToolkitBuildName}, path);
    return std::unique_ptr<TToolkit>(reinterpret_cast<TCreateToolkit*>(entry)());
}

std::unique_ptr<TToolkit> LoadProgramToolkit() {
    return LoadToolkitModule(ExecutableFolder() + ToolkitModuleFile);
}

}  // namespace velmora
