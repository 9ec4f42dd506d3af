// The Linux build's TLS stream: an asynchronous stream over the channel of the TLS module, loaded
// on the first https address (tls_channel.h, tls_source.h).
#pragma once

#include <boost/asio/async_result.hpp>
#include <boost/beast/core/buffers_prefix.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>

#include "tls/tls_channel.h"

#include <memory>
#include <vector>

namespace velmora {

// The module has its own copies of Asio's and Beast's error categories, and they compare unequal
// to the program's (the system's categories carry ids and compare equal): an end of file or a
// time-out met in the module is made the program's own here, and a truncation TlsTruncationError.
// The TLS layer's other errors stay the module's, which gives their text.
boost::system::error_code ErrorFromTlsModule(const boost::system::error_code& error);

// A TLS connection as an asynchronous stream over the module's channel.
class TModuleTlsStream {
public:
    using executor_type = boost::beast::tcp_stream::executor_type;
    using next_layer_type = boost::beast::tcp_stream;

    explicit TModuleTlsStream(std::unique_ptr<TTlsChannel> channel) : channel_(std::move(channel)) {}

    executor_type get_executor() { return channel_->Tcp().get_executor(); }
    next_layer_type& next_layer() { return channel_->Tcp(); }
    TTlsChannel& Channel() { return *channel_; }

    template <typename TToken>
    auto async_handshake(TToken&& token) {
        return boost::asio::async_initiate<TToken, void(boost::system::error_code)>(
            [](auto handler, TTlsChannel* channel) { channel->AsyncHandshake(FromChannel(std::move(handler))); }, token,
            channel_.get());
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

using TTlsStream = TModuleTlsStream;

}  // namespace velmora
