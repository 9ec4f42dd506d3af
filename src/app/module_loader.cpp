#include "app/module_loader.h"

#include <filesystem>
#include <system_error>

#include "core/failure.h"
#include "platform/shared_library.h"

namespace velmora {

void* LoadModuleEntry(const TModuleKind& kind, const std::string& path) {
    const auto fail = [&](const std::string& reason) {
        return TFailure(std::string("Unable to load ") + kind.purpose + ": " + reason);
    };
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw fail(path + " is missing");
    // Absolute, so the loader takes this file and never searches for one of the same name.
    const TSharedLibrary module = [&] {
        try {
            return TSharedLibrary(std::filesystem::absolute(path).string());
        } catch (const TFailure& failure) {
            throw fail(failure.what());
        }
    }();
    void* entry = module.Find(kind.entryName);
    if (entry == nullptr) {
        const auto* build = static_cast<const char*>(module.Find(kind.buildName));
        // The module's own libraries stay mapped: unloading them (Qt's) is not safe.
        throw fail(path + " is from another build of Velmora (" + (build != nullptr ? build : "unknown") +
                   ") than the program (" + VELMORA_MODULE_BUILD + ")");
    }
    return entry;
}

}  // namespace velmora
