// The window toolkit the program carries: its module is written to an anonymous file and loaded
// from there on first use, so a run that shows nothing maps no toolkit library at all.
#pragma once

#include <memory>

#include "toolkit/toolkit.h"

namespace velmora {

// Loads the module and makes its toolkit; raises TFailure "Unable to load the window toolkit: "
// with the reason when that fails. The module stays loaded for the rest of the run.
std::unique_ptr<TToolkit> LoadEmbeddedToolkit();

}  // namespace velmora
