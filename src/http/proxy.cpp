#include "http/proxy.h"

namespace velmora {

std::string ProxyHostPort(const TProxy& proxy) {
    return HostPortText(proxy.Host, proxy.Port);
}

std::string HostPortText(const std::string& host, std::uint16_t port) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace velmora
