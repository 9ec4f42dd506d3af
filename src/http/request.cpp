#include "http/request.h"

namespace velmora {

TRequest MakeRequest(boost::beast::http::verb method, const TUrl& url, const std::string& cookieLine) {
    namespace http = boost::beast::http;
    TRequest request(method, url.target, 11);
    request.set(http::field::host, url.hostField);
    request.set(http::field::accept, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.set(http::field::accept_encoding, "identity");
    request.set(http::field::user_agent, "Mozilla/5.0");
    if (!cookieLine.empty()) request.set(http::field::cookie, cookieLine);
    return request;
}

}  // namespace velmora
