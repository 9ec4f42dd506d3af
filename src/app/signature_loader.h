// The signature support the program uses on Linux: its module is a file beside the program, loaded
// only when the configuration holds a key, so an unsigned run maps no crypto library at all.
#pragma once

#include <string>

#include "net/signature_library.h"

namespace velmora {

// Loads the module file at path and answers its library; raises TFailure "Unable to load signature
// support: " with the reason when that fails. The module stays loaded for the rest of the run.
const TSignatureLibrary& LoadSignatureModule(const std::string& path);

// The module beside the running program.
const TSignatureLibrary& LoadProgramSignature();

}  // namespace velmora
