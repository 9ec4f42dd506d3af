#include "net/response_reader.h"

namespace velmora {

namespace {

// Beast answers an empty reason phrase with the standard one for the code; the status line must
// carry the one received, which only the fields' protected accessor gives.
struct TReceivedReason : boost::beast::http::fields {
    static boost::beast::string_view Of(const boost::beast::http::fields& fields) {
        return (fields.*&TReceivedReason::get_reason_impl)();
    }
};

}  // namespace

TResponse ToResponse(const boost::beast::http::response_parser<boost::beast::http::string_body>& parser) {
    namespace http = boost::beast::http;
    const auto& message = parser.get();
    TResponse response;
    response.status = message.result_int();
    // The parser accepts only "HTTP/d.d SP ddd SP reason", so this is the line as received.
    std::string code = std::to_string(response.status);
    code.insert(0, 3 - code.size(), '0');
    response.statusLine = "HTTP/" + std::to_string(message.version() / 10) + "." +
                          std::to_string(message.version() % 10) + " " + code + " " + std::string(TReceivedReason::Of(message));
    if (const auto type = message.find(http::field::content_type); type != message.end()) {
        response.contentType = std::string(type->value());
    }
    const auto [cookiesBegin, cookiesEnd] = message.equal_range(http::field::set_cookie);
    for (auto field = cookiesBegin; field != cookiesEnd; ++field) response.setCookies.emplace_back(field->value());
    response.keepAlive = parser.keep_alive();
    response.body = message.body();
    return response;
}

bool IsInterim(unsigned status) {
    return status >= 100 && status < 200 && status != 101;
}

}  // namespace velmora
