// Which ways out the system names for an address: one file per system (proxy_route_linux.cpp,
// proxy_route_win.cpp).
#pragma once

#include "http/proxy.h"
#include "http/url.h"

#include <optional>
#include <vector>

namespace velmora {

// The ways out to try for url, in order; std::nullopt means a direct connection. A single
// {std::nullopt} when the system names no proxy. Throws TFailure with the exact message when a
// setting cannot be used, before any connection is made.
std::vector<std::optional<TProxy>> ProxyRoutesFor(const TUrl& url);

}  // namespace velmora
