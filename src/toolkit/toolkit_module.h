// The window toolkit built as a module of its own, a file beside the program (the Linux build's
// Qt part, toolkit/qt/), loaded once a picture, a window or the error report needs it.
#pragma once

#include "core/module_kind.h"
#include "toolkit/toolkit.h"

namespace velmora {

// The entry makes the toolkit; the program owns what it returns.
using TCreateToolkit = TToolkit*();

inline constexpr TModuleKind ToolkitModule{"the window toolkit", "velmora_toolkit.so", VELMORA_TOOLKIT_ENTRY_NAME,
                                           "velmora_toolkit_build"};

}  // namespace velmora
