// The client's TLS seam: a connection's stream, plain or TLS, and what only TLS knows about it.
// The Linux build speaks TLS through the TLS module, loaded on the first https address
// (tls_stream_module.cpp, tls_channel.h); the Windows build through Schannel (tls_stream_win.cpp,
// schannel_stream.h).
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>
#ifdef _WIN32
#include "net/schannel_stream.h"
#else
#include <boost/asio/async_result.hpp>
#include <boost/beast/core/buffers_prefix.hpp>

#include "net/tls_channel.h"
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
// The module has its own copies of Asio's and Beast's error categories, and they compare unequal
// to the program's (the system's categories carry ids and compare equal): an end of file or a
// time-out met in the module is made the program's own here. The TLS layer's errors stay the
// module's, which knows them (IsTlsTruncation, TlsFailureMessage).
boost::system::error_code ErrorFromTlsModule(const boost::system::error_code& error);

// A TLS connection as an asynchronous stream over the module's channel.
class TTlsStream {
public:
    using executor_type = boost::beast::tcp_stream::executor_type;
    using next_layer_type = boost::beast::tcp_stream;

    explicit TTlsStream(std::unique_ptr<TTlsChannel> channel) : channel_(std::move(channel)) {}

    executor_type get_executor() { return channel_->Tcp().get_executor(); }
    next_layer_type& next_layer() { return channel_->Tcp(); }
    TTlsChannel& Channel() { return *channel_; }

    template <typename TToken>
    auto async_handshake(TToken&& token) {
        return boost::asio::async_initiate<TToken, void(boost::system::error_code)>(
            [](auto handler, TTlsChannel* channel) { channel->AsyncHandshake(FromChannel(std::move(handler))); },
            token, channel_.get());
    }

    // As the TLS layer itself does, a read fills the first buffer only.
    template <typename TBuffers, typename TToken>
    auto async_read_some(const TBuffers& buffers, TToken&& token) {
        return boost::asio::async_initiate<TToken, void(boost::system::error_code, std::size_t)>(
            [](auto handler, TTlsChannel* channel, boost::asio::mutable_buffer buffer) {
                channel->AsyncReadSome(buffer, FromChannel(std::move(handler)));
            },
            token, channel_.get(), boost::beast::buffers_front(buffers));
    }

    // All the buffers at once: the channel sends small ones in one TLS record.
    template <typename TBuffers, typename TToken>
    auto async_write_some(const TBuffers& buffers, TToken&& token) {
        return boost::asio::async_initiate<TToken, void(boost::system::error_code, std::size_t)>(
            [](auto handler, TTlsChannel* channel, std::vector<boost::asio::const_buffer> all) {
                channel->AsyncWriteSome(std::move(all), FromChannel(std::move(handler)));
            },
            token, channel_.get(),
            std::vector<boost::asio::const_buffer>(boost::asio::buffer_sequence_begin(buffers),
                                                   boost::asio::buffer_sequence_end(buffers)));
    }

private:
    template <typename THandler>
    static auto FromChannel(THandler handler) {
        return [handler = std::move(handler)](const boost::system::error_code& error, auto... transferred) mutable {
            std::move(handler)(ErrorFromTlsModule(error), transferred...);
        };
    }

    std::unique_ptr<TTlsChannel> channel_;
};

using TStream = std::variant<boost::beast::tcp_stream, TTlsStream>;

// Where the TLS library comes from: the program's entry sets the loader of its module beside it,
// tests theirs. It is called on the first https address and may raise TFailure; until it
// succeeds, each https address calls it again.
using TTlsLoader = const TTlsLibrary& (*)();
void SetTlsLoader(TTlsLoader loader);
#endif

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
