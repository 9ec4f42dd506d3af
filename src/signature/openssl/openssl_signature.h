// ECDSA P-256 signature checks with libcrypto: the signature module's library, and the maker's
// tool's on Linux.
#pragma once

#include "signature/signature_library.h"

namespace velmora {

const TSignatureLibrary& OpensslSignatureLibrary();

}  // namespace velmora
