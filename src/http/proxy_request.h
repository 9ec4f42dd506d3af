// What a request says to a proxy: the absolute form of an http request, the CONNECT of a tunnel
// for https, and the proxy's credentials line.
#pragma once

#include "http/proxy.h"
#include "http/request.h"
#include "http/url.h"

#include <string>

namespace velmora {

// request, made for url, as a proxy takes it: the request line with the absolute address
// ("http://" and the Host line's value before the target); its header lines as they are, then
// Proxy-Authorization when authorization is not empty.
void ToProxyForm(TRequest& request, const TUrl& url, const std::string& authorization);

// "CONNECT host:port HTTP/1.1", "Host: host:port", then Proxy-Authorization when authorization
// is not empty.
TRequest MakeConnectRequest(const TUrl& url, const std::string& authorization);

// "Basic" and the proxy's user and password in base64; empty when the proxy has no user.
std::string BasicProxyAuthorization(const TProxy& proxy);

}  // namespace velmora
