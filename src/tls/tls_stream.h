// The client's TLS seam: a connection's stream, plain or TLS, and the set-up of its TLS
// connections. The build's TLS stream, TTlsStream, comes from the header the net target names in
// VELMORA_TLS_STREAM_HEADER: on Linux over the TLS module's channel (tls_stream_module.h), on
// Windows Schannel (schannel_stream.h).
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>

#include VELMORA_TLS_STREAM_HEADER

#include <chrono>
#include <memory>
#include <string>
#include <variant>

namespace velmora {

using TStream = std::variant<boost::beast::tcp_stream, TTlsStream>;

// Makes a client's TLS connections, all with one set-up (trust store, verification).
class TTlsConnector {
public:
    TTlsConnector();
    ~TTlsConnector();
    TTlsConnector(const TTlsConnector&) = delete;
    TTlsConnector& operator=(const TTlsConnector&) = delete;

    // Readies the set-up before any look-up or connection; throws TFailure where the build's TLS
    // cannot be loaded or set up.
    void Prepare();

    // Makes stream, a connected tcp_stream, a TLS one: the handshake, the certificate checked for
    // host, by deadline. A refusal in TLS's own words (no check possible for host, a certificate
    // refused on Windows) throws TFailure; a step that failed returns its error, which the client
    // turns into text as it does every stream's.
    boost::asio::awaitable<boost::system::error_code> Secure(TStream& stream, const std::string& host,
                                                             std::chrono::steady_clock::time_point deadline);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// Bytes received but not yet read that sit in the TLS layer's buffers.
bool HasUnreadTlsBytes(TStream& stream);

}  // namespace velmora
