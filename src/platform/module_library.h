// The library of a module beside the program (TLS, signature support), loaded on first need
// through the loader the program's entry sets, tests theirs. Until a load succeeds, each use calls
// the loader again.
#pragma once

#include <mutex>
#include <string>

#include "core/failure.h"

namespace velmora {

template <typename TLibrary>
class TModuleLibrary {
public:
    using TLoader = const TLibrary& (*)();

    // purpose: what the module gives, as a failure names it ("TLS support"); moduleName: the
    // module's, when none is set up ("TLS").
    explicit TModuleLibrary(const char* purpose, const char* moduleName) : purpose_(purpose), moduleName_(moduleName) {}

    void SetLoader(TLoader loader) {
        const std::lock_guard lock(guard_);
        loader_ = loader;
    }

    // The library, loaded now when it is not yet; the loader's failures pass through.
    const TLibrary& Get() {
        const std::lock_guard lock(guard_);
        if (loaded_ == nullptr) {
            if (loader_ == nullptr) {
                throw TFailure(std::string("Unable to load ") + purpose_ + ": no " + moduleName_ + " module is set up");
            }
            loaded_ = &loader_();
        }
        return *loaded_;
    }

    // The library once loaded; none before.
    const TLibrary* Loaded() {
        const std::lock_guard lock(guard_);
        return loaded_;
    }

private:
    std::mutex guard_;
    const char* purpose_;
    const char* moduleName_;
    TLoader loader_ = nullptr;
    const TLibrary* loaded_ = nullptr;
};

}  // namespace velmora
