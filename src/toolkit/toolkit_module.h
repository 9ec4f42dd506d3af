// The window toolkit built as a module of its own, a file beside the program: the names the
// program finds in it once loaded. The entry's name carries the build, so a module left over
// from another build is refused instead of called with a different layout of the toolkit.
#pragma once

#include "toolkit/toolkit.h"

namespace velmora {

using TCreateToolkit = TToolkit*();

// The module's file name, in the program's own folder.
inline constexpr const char* ToolkitModuleFile = "velmora_toolkit.so";

// The entry: makes the toolkit; the program owns what it answers. Both sides are compiled with the
// build's tag in its name (velmora_module_build, cmake/modules.cmake).
inline constexpr const char* CreateToolkitName = VELMORA_TOOLKIT_ENTRY_NAME;

// A text naming the module's build, under a name every build shares, so a refusal can say which
// build the module is from.
inline constexpr const char* ToolkitBuildName = "velmora_toolkit_build";

}  // namespace velmora
