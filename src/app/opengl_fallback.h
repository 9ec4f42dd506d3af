// GLVND's OpenGL dispatcher (libOpenGL.so.0) for the window toolkit: Qt's GUI library needs it to
// load, though nothing here draws with OpenGL, and a desktop without Qt may not have it. The
// installed folder carries a copy as a fall-back, used only where the system has none.
#pragma once

#include <string>

namespace velmora {

// Loads the system's libOpenGL.so.0 or, only when it can't be loaded, the copy under folder's
// velmora-runtime/fallback/, so the toolkit's libraries find one loaded. Without either the
// toolkit's load fails naming the library.
void LoadOpenGLForToolkit(const std::string& folder);

}  // namespace velmora
