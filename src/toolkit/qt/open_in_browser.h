// Opening an address through the desktop.
#pragma once

#include <string>

namespace velmora {

// Hands address to the desktop's default handler (the browser for a web address); its result is
// ignored, as nothing is reported when nothing opens.
void OpenInBrowser(const std::string& address);

}  // namespace velmora
