// The parts of a descriptor address that the requests are made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

struct TUrl {
    bool secure = false;  // https
    std::string host;     // for the connection: an IPv6 literal without its brackets
    std::uint16_t port = 0;
    std::string hostField;  // the Host line's value: the host, and ":" + port when not the default
    std::string path;       // "/" when the address has none
    std::string target;     // path and query as written, for the request line
};

// Scheme compared without case; port 80 by default for http, 443 for https. The target keeps the
// path and query as written (no percent-encoding), with backslashes in the path as slashes and
// without the fragment. A userinfo part is dropped. Throws TFailure "Unknown Protocol" for an
// empty text, one without a scheme and "://", or another scheme with no port (which is then
// spoken to as plain HTTP), and a TFailure for control characters and a port out of range.
TUrl ParseUrl(std::string_view text);

}  // namespace velmora
