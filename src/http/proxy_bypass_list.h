// Which hosts go direct whatever proxy the Windows settings name: the machine itself, and those
// the user's bypass list names.
#pragma once

#include <string_view>

namespace velmora {

// Whether host (an IPv6 literal without brackets) is the machine itself: "localhost" or a name
// under it, 127.0.0.0/8, ::1 (also written as an IPv4-mapped address).
bool IsLoopbackHost(std::string_view host);

// Whether the bypass list (entries separated by ';' or blanks) names host: "<local>" names every
// host name without a dot; any other entry names the hosts it matches without regard to case, '*'
// standing for any run of characters ("*.corp.example", "10.*"); an IPv6 entry may be bracketed.
bool BypassListMatches(std::string_view bypassList, std::string_view host);

}  // namespace velmora
