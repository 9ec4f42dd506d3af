// The seam through which the window's links open an address; tests put an observer in its place.
#pragma once

#include <functional>
#include <string>

namespace velmora {

using TOpenUrl = std::function<void(const std::string& address)>;

// Hands address to the desktop's default handler (the browser for a web address); its result is
// ignored, as nothing is reported when nothing opens.
void OpenInBrowser(const std::string& address);

}  // namespace velmora
