#include "app/toolkit_loader.h"

#include "toolkit/win32/win32_toolkit.h"

namespace velmora {

// On Windows the toolkit is the system's own and is linked in: there is no module to load.
std::unique_ptr<TToolkit> LoadProgramToolkit() {
    return std::make_unique<TWin32Toolkit>();
}

}  // namespace velmora
