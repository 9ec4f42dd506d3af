// The client's TLS seam: a connection's stream, plain or TLS, and what only TLS knows about it.
// The Linux build speaks TLS with OpenSSL (tls_stream_openssl.cpp), the Windows build with
// Schannel (tls_stream_win.cpp).
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>
#ifdef _WIN32
#include "net/schannel_stream.h"
#else
#include <boost/beast/ssl/ssl_stream.hpp>
#endif

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

#ifdef _WIN32
using TTlsStream = TSchannelStream;
using TStream = std::variant<boost::beast::tcp_stream, TTlsStream>;
#else
using TTlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
using TStream = std::variant<boost::beast::tcp_stream, TTlsStream>;
#endif

// Makes a client's TLS connections, all with one set-up (trust store, verification).
class TTlsConnector {
public:
    TTlsConnector();
    ~TTlsConnector();
    TTlsConnector(const TTlsConnector&) = delete;
    TTlsConnector& operator=(const TTlsConnector&) = delete;

    // Readies the set-up before any look-up or connection; throws TFailure when it cannot be made.
    void Prepare();

    // The handshake on a connected stream, the certificate checked for host, by deadline; throws
    // TFailure on failure.
    boost::asio::awaitable<TStream> Secure(boost::beast::tcp_stream tcp, const std::string& host,
                                           std::chrono::steady_clock::time_point deadline);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// Bytes received but not yet read that sit in the TLS layer's buffers.
bool HasUnreadTlsBytes(TStream& stream);

// The peer closed the connection without TLS's closing message.
bool IsTlsTruncation(const boost::system::error_code& error);

// A TLS error in the TLS layer's words, with the reason a certificate was refused when
// verifyResult gives one; none for other errors.
std::optional<std::string> TlsFailureMessage(const boost::system::error_code& error, long verifyResult);

}  // namespace velmora
