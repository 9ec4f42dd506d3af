#include "http/proxy_request.h"

#include "core/base64.h"

namespace velmora {

namespace http = boost::beast::http;

void ToProxyForm(TRequest& request, const TUrl& url, const std::string& authorization) {
    request.target("http://" + url.hostField + url.target);
    if (!authorization.empty()) request.set(http::field::proxy_authorization, authorization);
}

TRequest MakeConnectRequest(const TUrl& url, const std::string& authorization) {
    const std::string hostPort = HostPortText(url.host, url.port);
    TRequest request(http::verb::connect, hostPort, 11);
    request.set(http::field::host, hostPort);
    if (!authorization.empty()) request.set(http::field::proxy_authorization, authorization);
    return request;
}

std::string BasicProxyAuthorization(const TProxy& proxy) {
    if (proxy.User.empty()) return {};
    return "Basic " + EncodeBase64(proxy.User + ":" + proxy.Password);
}

}  // namespace velmora
