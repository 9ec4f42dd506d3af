// The ways out that the user's Internet settings on Windows give an address, as the system's own
// HTTP stack and the browsers take them: the configuration script (or its automatic detection)
// first, then the manual proxy with its bypass list, then a direct connection.
#pragma once

#include "http/proxy.h"
#include "http/url.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The user's Internet settings, as WinHttpGetIEProxyConfigForCurrentUser reads them.
struct TInternetProxySettings {
    bool autoDetect = false;    // "detect settings automatically" (WPAD)
    std::string scriptAddress;  // the configuration script's address; empty: none
    std::string proxy;          // the manual proxy list; empty: none
    std::string bypass;         // the manual proxy's bypass list
};

// Asks the script (found automatically, or at its address) for the proxies of an address: its
// answer as a proxy list, empty for a direct connection; none when no script answered.
using TProxyScript = std::function<std::optional<std::string>(const std::string& address)>;

// The settings' ways out for url, in order (std::nullopt: direct); askScript is called only when
// the settings name a script or its detection. The machine itself is always reached directly.
// Raises TFailure naming the ProxyServer setting when the manual proxy is to be used and is not
// an address Velmora can use.
std::vector<std::optional<TProxy>> RoutesFromInternetSettings(const TInternetProxySettings& settings, const TUrl& url,
                                                              const TProxyScript& askScript);

}  // namespace velmora
