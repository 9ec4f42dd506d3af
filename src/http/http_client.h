// Stands in for the window's HTTP component: HEAD then GET of one address over HTTP/1.1,
// the GET reusing the HEAD's connection and cookies. Every failure throws TFailure.
#pragma once

#include "http/proxy_route.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace velmora {

// The ways out for an address, in order, as ProxyRoutesFor answers them.
using TProxyRoutes = std::function<std::vector<std::optional<TProxy>>(const TUrl&)>;

class THttpClient {
public:
    // Each request (resolve, connect, send, read, every step with a proxy) must finish within
    // timeout. routes names the proxies to go through, the system's by default.
    explicit THttpClient(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                         TProxyRoutes routes = ProxyRoutesFor);
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Sends a HEAD request; succeeds only on a 2xx answer, which is otherwise not used.
    void Head(const std::string& url);

    // Sends a GET request and returns the body decoded by the response's character set, as UTF-8.
    std::string Get(const std::string& url);

    // Sends a GET request and returns the body's bytes as received (de-chunked, not decoded).
    std::string GetBytes(const std::string& url);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace velmora
