// The TLS layer the client speaks through on Linux: what the TLS module (tls_module.h) implements
// with OpenSSL. The client knows TLS only through these, so it links no TLS library.
#pragma once

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// One TLS connection over a connected TCP stream. Its steps complete through the handler as an
// asynchronous stream's do; the TCP stream's deadline bounds each of them. The TLS layer's own
// errors come in its own words (their message), a refused certificate's with the reason.
class TTlsChannel {
public:
    using THandshakeHandler = boost::asio::any_completion_handler<void(boost::system::error_code)>;
    using TTransferHandler = boost::asio::any_completion_handler<void(boost::system::error_code, std::size_t)>;

    virtual ~TTlsChannel() = default;

    virtual boost::beast::tcp_stream& Tcp() = 0;

    // The client's handshake, the peer's certificate checked for the host the channel was opened for.
    virtual void AsyncHandshake(THandshakeHandler handler) = 0;
    virtual void AsyncReadSome(boost::asio::mutable_buffer buffer, TTransferHandler handler) = 0;
    virtual void AsyncWriteSome(std::vector<boost::asio::const_buffer> buffers, TTransferHandler handler) = 0;

    // Bytes received but not yet read that sit in the TLS layer's buffers.
    virtual bool HasUnreadBytes() = 0;
};

// One client's TLS set-up: the trust store (the system's, or the file SSL_CERT_FILE names when the
// set-up is made) and the peer's verification.
class TTlsContext {
public:
    virtual ~TTlsContext() = default;

    // A channel over tcp whose peer must prove to be host (an address when hostIsAddress); none
    // when the certificate check cannot be set up for host.
    virtual std::unique_ptr<TTlsChannel> Open(boost::beast::tcp_stream tcp, const std::string& host,
                                              bool hostIsAddress) = 0;
};

// The module's whole: one for the process, never unloaded.
class TTlsLibrary {
public:
    virtual std::unique_ptr<TTlsContext> MakeContext() const = 0;

    // The peer closed a channel without TLS's closing message.
    virtual bool IsTruncation(const boost::system::error_code& error) const = 0;

protected:
    ~TTlsLibrary() = default;
};

}  // namespace velmora
