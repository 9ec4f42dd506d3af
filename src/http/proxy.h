// A proxy the client goes out through, as the system's settings name it.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct TProxy {
    std::string Host;  // a name or an address; an IPv6 literal without its brackets
    std::uint16_t Port = 0;
    std::string User;  // empty: no credentials
    std::string Password;

    friend bool operator==(const TProxy&, const TProxy&) = default;
};

// The proxy as messages name it: "HOST:PORT", "[v6]:PORT" for an IPv6 literal.
std::string ProxyHostPort(const TProxy& proxy);

// host and port in that form, for any host.
std::string HostPortText(const std::string& host, std::uint16_t port);

}  // namespace velmora
