// Whether a host is named or given by its address: TLS checks a certificate for either, cookies
// and the client treat them apart.
#pragma once

#include <string>

namespace velmora {

// True when host is an IPv4 or IPv6 address rather than a name.
bool IsIpAddress(const std::string& host);

}  // namespace velmora
