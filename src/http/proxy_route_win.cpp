// The Windows build's ways out: the user's Internet settings, read once per run, and the
// resolver's answer for each address, asked once per run and only when a script or its detection
// is set.
#include "http/proxy_route.h"

#include "http/winhttp_proxy_settings.h"

#include <map>
#include <mutex>

namespace velmora {

std::vector<std::optional<TProxy>> ProxyRoutesFor(const TUrl& url) {
    static TWinHttpProxySettings system;
    static std::map<std::string, std::optional<std::string>> answers;
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    return RoutesFromInternetSettings(system.Settings(), url, [](const std::string& address) {
        const auto known = answers.find(address);
        if (known != answers.end()) return known->second;
        return answers[address] = system.AskScript(address);
    });
}

}  // namespace velmora
