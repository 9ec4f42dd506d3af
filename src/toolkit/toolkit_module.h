// The one entry of the window toolkit built as a module of its own: the program finds it by
// name once the module is loaded, and owns the toolkit it answers.
#pragma once

#include "toolkit/toolkit.h"

namespace velmora {

using TCreateToolkit = TToolkit*();
inline constexpr const char* CreateToolkitName = "velmora_create_toolkit";

}  // namespace velmora
