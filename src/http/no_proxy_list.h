// The hosts that go direct whatever the proxy, in curl's no_proxy form.
#pragma once

#include <string_view>

namespace velmora {

// list: comma-separated entries, blanks around them ignored; "*" alone matches every host. A name
// matches the host exactly or as a domain suffix on a label boundary, without case ("example.com"
// and ".example.com" match "updates.example.com" and "example.com", not "badexample.com"); an IP
// address matches that address, one with a prefix length ("10.0.0.0/8", "fd00::/8") that range; an
// IPv6 entry may have brackets; a port in an entry is ignored. host: as a TUrl holds it.
bool NoProxyListMatches(std::string_view list, std::string_view host);

}  // namespace velmora
