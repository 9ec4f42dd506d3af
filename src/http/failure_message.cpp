#include "http/failure_message.h"

#include "http/body_limit.h"
#include "tls/tls_truncation.h"

#include <boost/asio/error.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>

namespace velmora {

std::string FailureMessage(const boost::system::error_code& error) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    // An expired bound reads as the system's own time-out.
    if (error == boost::beast::error::timeout) return SystemFailureMessage(asio::error::timed_out);
    if (error == http::error::end_of_stream || error == http::error::partial_message || error == asio::error::eof ||
        error == TlsTruncationError()) {
        return "Connection Closed Gracefully.";
    }
    if (error == http::error::body_limit) return "Response body exceeds " + std::to_string(BodyLimit) + " bytes";
    if (error.category() == http::make_error_code(http::error::bad_version).category()) {
        return "Invalid HTTP response: " + error.message();
    }
    return SystemFailureMessage(error);
}

std::string SocketErrorMessage(int number, const std::string& text) {
    return "Socket Error # " + std::to_string(number) + "\r\n" + text;
}

}  // namespace velmora
