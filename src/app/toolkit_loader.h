// The window toolkit the program uses: its module is a file beside the program, loaded on first
// use, so a run that shows nothing maps no toolkit library at all.
#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"

namespace velmora {

// Loads the module file at path and makes its toolkit; throws TFailure "Unable to load the
// window toolkit: " with the reason when that fails (no such file, a library it needs is
// missing, a module of another build, a system library older than the folder's floor: see
// system_floor.h). GLVND's libOpenGL, which Qt needs, is the system's or else the folder's copy
// (see opengl_fallback.h). The module stays loaded for the rest of the run.
std::unique_ptr<TToolkit> LoadToolkitModule(const std::string& path);

// The module beside the running program.
std::unique_ptr<TToolkit> LoadProgramToolkit();

}  // namespace velmora
