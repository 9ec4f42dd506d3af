// Where the Linux client's TLS library comes from: the program's start-up sets the loader of its
// module beside it, tests theirs.
#pragma once

#include "tls/tls_channel.h"

namespace velmora {

// Called on the first https address; may throw TFailure, and until it succeeds each https
// address calls it again.
using TTlsLoader = const TTlsLibrary& (*)();
void SetTlsLoader(TTlsLoader loader);

}  // namespace velmora
