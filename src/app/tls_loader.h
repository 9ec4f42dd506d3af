// The TLS support the program uses on Linux: its module is a file beside the program, loaded on the
// first https address, so a run over http maps no TLS library at all.
#pragma once

#include <string>

#include "net/tls_channel.h"

namespace velmora {

// Loads the module file at path and answers its library; raises TFailure "Unable to load TLS
// support: " with the reason when that fails. The module stays loaded for the rest of the run.
const TTlsLibrary& LoadTlsModule(const std::string& path);

// The module beside the running program.
const TTlsLibrary& LoadProgramTls();

}  // namespace velmora
