/*
 * Hands out one signature library, loaded on the first request through the loader set by then and
 * kept from then on, so a loader set later changes nothing.
 */
#include "net/signature_library.h"

#include <mutex>

#include "core/failure.h"

namespace velmora {

namespace {

struct TSignatureSource {
    std::mutex guard;
    TSignatureLoader loader = nullptr;
    const TSignatureLibrary* loaded = nullptr;
};

TSignatureSource& Source() {
    static TSignatureSource source;
    return source;
}

}  // namespace

const TSignatureLibrary& SignatureLibrary() {
    TSignatureSource& source = Source();
    const std::lock_guard lock(source.guard);
    if (source.loaded == nullptr) {
        if (source.loader == nullptr) throw TFailure("Unable to load signature support: no signature module is set up");
        // The lock is held while the loader runs, so the loader must not ask for the library
        // itself; if it throws, loaded stays null and the next call tries again.
        source.loaded = &source.loader();
    }
    return *source.loaded;
}

void SetSignatureLoader(TSignatureLoader loader) {
    TSignatureSource& source = Source();
    const std::lock_guard lock(source.guard);
    source.loader = loader;
}

}  // namespace velmora
