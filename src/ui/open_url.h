// The seam through which the window's links open an address; tests put an observer in its place.
#pragma once

#include <functional>
#include <string>

namespace velmora {

using TOpenUrl = std::function<void(const std::string& address)>;

}  // namespace velmora
