/*
 * Turns an error code into the text a user reads by trying cases from particular to general and
 * returning at the first match. The order matters: timeouts and a refused connection get fixed
 * wording before the system category would supply its own, and the HTTP codes with their own text
 * come before the check for the HTTP category.
 */
#include "net/failure_message.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>

#include <openssl/err.h>
#include <openssl/x509.h>

namespace velmora {

namespace {

std::string SocketError(int number, const std::string& text) {
    return "Socket Error # " + std::to_string(number) + "\r\n" + text;
}

}  // namespace

std::string FailureMessage(const boost::system::error_code& error, long verifyResult) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    if (error == boost::beast::error::timeout || error == asio::error::timed_out) {
        // Beast's timeout is numbered outside the system's errors, so both kinds are shown under
        // 110, Linux's ETIMEDOUT.
        return SocketError(110, "Connection timed out.");
    }
    if (error == http::error::end_of_stream || error == http::error::partial_message || error == asio::error::eof ||
        error == asio::ssl::error::stream_truncated) {
        return "Connection Closed Gracefully.";
    }
    if (error == http::error::body_limit) return "Response body exceeds " + std::to_string(BodyLimit) + " bytes";
    // Every code of this category shares one text but keeps its number: host_not_found, 1 on
    // Linux, gives "Socket Error # 1", CR LF, "Host not found."
    if (error.category() == asio::error::get_netdb_category()) return SocketError(error.value(), "Host not found.");
    if (error == asio::error::connection_refused) return SocketError(error.value(), "Connection refused.");
    if (error.category() == boost::system::system_category()) return SocketError(error.value(), error.message());
    if (error.category() == asio::error::get_ssl_category()) {
        // Null when OpenSSL has no text for the code, and a std::string must not be built from
        // null.
        const char* reason = ERR_reason_error_string(static_cast<unsigned long>(error.value()));
        std::string message = reason ? reason : error.message();
        if (verifyResult != X509_V_OK) message += std::string(": ") + X509_verify_cert_error_string(verifyResult);
        return message;
    }
    // bad_version only serves to reach the category that all of Beast's HTTP errors share.
    if (error.category() == http::make_error_code(http::error::bad_version).category()) {
        return "Invalid HTTP response: " + error.message();
    }
    return error.message();
}

std::string TlsSetUpFailure(const std::string& host) {
    return "TLS set-up failed: the server's identity cannot be checked for " + host;
}

}  // namespace velmora
