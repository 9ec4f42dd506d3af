// The proxies a WinHTTP proxy list names for one scheme: the user's manual setting ("host:port"
// for every scheme, or "http=host:port;https=host:port") and a configuration script's answer.
#pragma once

#include "http/proxy.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The entries of a WinHTTP list (of proxies, or of hosts to bypass), separated by ';' or blanks,
// none of them empty.
std::vector<std::string_view> ProxyListEntries(std::string_view list);

// The proxies of list for scheme ("http" or "https"), in order: the entries ("[scheme=][http://]
// host[:port]", separated by ';' or blanks) with no scheme or that scheme; port 80 when none is
// given. Empty when no entry is for that scheme (the address then goes direct); none when an
// entry for it is not an address a plain HTTP proxy can have.
std::optional<std::vector<TProxy>> ProxyServersFor(std::string_view list, std::string_view scheme);

// list as messages may show it: what stands between ':' and '@' in an entry (a password) as "***".
std::string ProxyListWithoutPasswords(std::string_view list);

}  // namespace velmora
