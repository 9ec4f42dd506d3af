// TLS over a tcp_stream through Windows' own TLS (Schannel): an Asio stream, so the client writes
// and reads exactly the bytes it does over OpenSSL on Linux. Every step ends by the tcp_stream's
// expiry, as a plain read or write does.
#pragma once

#include <boost/asio/append.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/system/error_code.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace velmora {

// The client's Schannel credentials: shared by the connector and every stream it secured.
class TSchannelCredentials;
std::shared_ptr<TSchannelCredentials> MakeSchannelCredentials();

class TSchannelStream {
public:
    using executor_type = boost::beast::tcp_stream::executor_type;
    using next_layer_type = boost::beast::tcp_stream;

    TSchannelStream(boost::beast::tcp_stream tcp, std::shared_ptr<TSchannelCredentials> credentials);
    ~TSchannelStream();
    TSchannelStream(TSchannelStream&&) noexcept;
    TSchannelStream& operator=(TSchannelStream&&) = delete;

    executor_type get_executor() { return tcp_.get_executor(); }
    boost::beast::tcp_stream& next_layer() { return tcp_; }

    // The handshake, with host as the name sent (SNI, none for an address) and the server's
    // certificate checked for host. Throws TFailure for a refusal in our own words (no check
    // possible for host, no TLS answer, the certificate); returns the error of a step that failed.
    boost::asio::awaitable<boost::system::error_code> Handshake(const std::string& host);

    // Bytes received and not yet read: decrypted or still encrypted.
    bool HasUnreadBytes() const;

    template <typename TBuffers, typename TToken>
    auto async_read_some(const TBuffers& buffers, TToken&& token) {
        return boost::asio::async_compose<TToken, void(boost::system::error_code, std::size_t)>(
            TReadOp<TBuffers>{*this, buffers}, token, tcp_);
    }

    template <typename TBuffers, typename TToken>
    auto async_write_some(const TBuffers& buffers, TToken&& token) {
        return boost::asio::async_compose<TToken, void(boost::system::error_code, std::size_t)>(
            TWriteOp<TBuffers>{*this, buffers}, token, tcp_);
    }

private:
    struct TSession;

    enum EOpState { osStart, osWaiting, osDone };

    // Decrypted bytes first; else the next record decrypted from what was received; else more is read.
    template <typename TBuffers>
    struct TReadOp {
        TSchannelStream& stream;
        TBuffers buffers;
        EOpState state = osStart;

        template <typename TSelf>
        void operator()(TSelf& self, boost::system::error_code error = {}, std::size_t size = 0) {
            if (state == osDone) return self.complete(error, size);
            if (state == osWaiting) {
                if (error) return self.complete(stream.ReceiveFailure(error), 0);
                stream.Received(size);
            }
            if (boost::asio::buffer_size(buffers) == 0) return Finish(self, {}, 0);
            for (;;) {
                if (stream.HasPlaintext()) return Finish(self, {}, stream.TakePlaintext(buffers));
                bool needMore = false;
                error = stream.DecryptReceived(needMore);
                if (error) return Finish(self, error, 0);
                if (needMore) break;
            }
            state = osWaiting;
            stream.tcp_.async_read_some(stream.ReceiveRoom(), std::move(self));
        }

        // Completes through the executor when nothing was awaited, as Asio's own operations do.
        template <typename TSelf>
        void Finish(TSelf& self, boost::system::error_code error, std::size_t size) {
            if (state == osWaiting) return self.complete(error, size);
            state = osDone;
            boost::asio::post(stream.tcp_.get_executor(), boost::asio::append(std::move(self), error, size));
        }
    };

    // One record of the first bytes given, sent whole; completes with the plaintext bytes it holds.
    template <typename TBuffers>
    struct TWriteOp {
        TSchannelStream& stream;
        TBuffers buffers;
        EOpState state = osStart;
        std::size_t taken = 0;

        template <typename TSelf>
        void operator()(TSelf& self, boost::system::error_code error = {}, std::size_t = 0) {
            if (state == osDone) return self.complete(error, taken);
            if (state == osWaiting) return self.complete(error, error ? 0 : taken);
            taken = boost::asio::buffer_copy(stream.PlaintextRoom(), buffers);
            if (taken > 0) error = stream.EncryptPlaintext(taken);
            if (error || taken == 0) {
                state = osDone;
                return boost::asio::post(stream.tcp_.get_executor(),
                                         boost::asio::append(std::move(self), error, std::size_t{0}));
            }
            state = osWaiting;
            boost::asio::async_write(stream.tcp_, stream.Sendable(), std::move(self));
        }
    };

    bool HasPlaintext() const;
    template <typename TBuffers>
    std::size_t TakePlaintext(const TBuffers& buffers) {
        const std::size_t size = boost::asio::buffer_copy(buffers, Plaintext());
        ConsumePlaintext(size);
        return size;
    }
    boost::asio::const_buffer Plaintext() const;
    void ConsumePlaintext(std::size_t size);
    boost::system::error_code DecryptReceived(bool& needMore);
    boost::asio::mutable_buffer ReceiveRoom();
    void Received(std::size_t size);
    boost::system::error_code ReceiveFailure(const boost::system::error_code& error) const;
    // Room for one record's plaintext, between the room for its header and trailer.
    boost::asio::mutable_buffer PlaintextRoom();
    boost::system::error_code EncryptPlaintext(std::size_t size);
    boost::asio::const_buffer Sendable() const;

    boost::beast::tcp_stream tcp_;
    std::unique_ptr<TSession> session_;
};

using TTlsStream = TSchannelStream;

}  // namespace velmora
