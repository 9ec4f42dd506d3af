/*
 * Both functions reach one holder, built on first use, so even another file's static
 * initialisation can set a loader on a constructed object.
 */
#include "signature/signature_library.h"

#include "platform/module_library.h"

namespace velmora {

namespace {

TModuleLibrary<TSignatureLibrary>& Source() {
    static TModuleLibrary<TSignatureLibrary> source("signature support", "signature");
    return source;
}

}  // namespace

const TSignatureLibrary& SignatureLibrary() {
    return Source().Get();
}

void SetSignatureLoader(TSignatureLoader loader) {
    Source().SetLoader(loader);
}

}  // namespace velmora
