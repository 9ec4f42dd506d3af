#include "http/internet_proxy_settings.h"

#include "core/failure.h"
#include "http/proxy_address.h"
#include "http/proxy_bypass_list.h"
#include "http/proxy_server_list.h"

namespace velmora {

namespace {

std::vector<std::optional<TProxy>> Routes(const std::vector<TProxy>& proxies) {
    if (proxies.empty()) return {std::nullopt};
    return {proxies.begin(), proxies.end()};
}

}  // namespace

std::vector<std::optional<TProxy>> RoutesFromInternetSettings(const TInternetProxySettings& settings, const TUrl& url,
                                                              const TProxyScript& askScript) {
    if (IsLoopbackHost(url.host)) return {std::nullopt};
    const std::string scheme = url.secure ? "https" : "http";
    if (settings.autoDetect || !settings.scriptAddress.empty()) {
        // An answer that names no proxy this client can speak to counts as no answer, as a
        // script that fails: the manual setting is next.
        if (const std::optional<std::string> answer = askScript(scheme + "://" + url.hostField + url.target)) {
            if (const auto proxies = ProxyServersFor(*answer, scheme)) return Routes(*proxies);
        }
    }
    if (settings.proxy.empty() || BypassListMatches(settings.bypass, url.host)) return {std::nullopt};
    const auto proxies = ProxyServersFor(settings.proxy, scheme);
    if (!proxies) {
        throw TFailure(UnusableProxySettingMessage("ProxyServer", ProxyListWithoutPasswords(settings.proxy)));
    }
    return Routes(*proxies);
}

}  // namespace velmora
