/*
 * Joins host and port with a colon, bracketing a host that itself contains colons so the port
 * stays distinct.
 */
#include "net/proxy.h"

namespace velmora {

std::string ProxyHostPort(const TProxy& proxy) {
    const bool ipv6 = proxy.Host.find(':') != std::string::npos;
    return (ipv6 ? "[" + proxy.Host + "]" : proxy.Host) + ":" + std::to_string(proxy.Port);
}

}  // namespace velmora
