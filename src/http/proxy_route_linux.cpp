// The Linux build's ways out: the proxy variables, read as curl reads them.
#include "http/proxy_route.h"

#include "http/no_proxy_list.h"
#include "http/proxy_address.h"

#include <cstdlib>
#include <initializer_list>

namespace velmora {

namespace {

struct TSetting {
    const char* name = nullptr;
    std::string_view value;
};

// The first of names that is set and not empty.
std::optional<TSetting> FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return TSetting{name, value};
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<TProxy>> ProxyRoutesFor(const TUrl& url) {
    // No uppercase HTTP_PROXY: a web server sets it from a request's "Proxy:" header for a CGI program.
    const auto setting = url.secure ? FirstSet({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
                                    : FirstSet({"http_proxy", "all_proxy", "ALL_PROXY"});
    if (!setting) return {std::nullopt};
    if (const auto bypass = FirstSet({"no_proxy", "NO_PROXY"}); bypass && NoProxyListMatches(bypass->value, url.host)) {
        return {std::nullopt};
    }
    return {ParseProxyAddress(setting->name, setting->value)};
}

}  // namespace velmora
