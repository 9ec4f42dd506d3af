#include "http/http_client.h"

#include "core/failure.h"
#include "charset/body_text.h"
#include "http/cookie_jar.h"
#include "http/failure_message.h"
#include "http/request.h"
#include "http/response_reader.h"
#include "http/run_to_completion.h"
#include "tls/host_address.h"
#include "tls/tls_stream.h"
#include "tls/tls_truncation.h"
#include "http/url.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>

#include <memory>
#include <optional>
#include <variant>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TErrorCode = boost::system::error_code;
using TDeadline = std::chrono::steady_clock::time_point;

namespace {

// One open connection, plain or TLS, and the address it was opened for.
struct TConnection {
    std::string host;
    std::uint16_t port = 0;
    bool secure = false;
    TStream stream;

    beast::tcp_stream& Tcp() {
        return std::visit([](auto& open) -> beast::tcp_stream& { return beast::get_lowest_layer(open); }, stream);
    }
    bool LeadsTo(const TUrl& url) const { return host == url.host && port == url.port && secure == url.secure; }

    // Bytes already received but not yet read: in the TLS layer's buffers or on the socket.
    bool HasUnreadBytes() {
        if (HasUnreadTlsBytes(stream)) return true;
        TErrorCode error;
        return Tcp().socket().available(error) > 0 || error;
    }
};

// What a request on a kept connection meets when the server has closed it since its last answer.
bool IsClosedByServer(const TErrorCode& error) {
    return error == http::error::end_of_stream || error == asio::error::eof ||
           error == asio::error::connection_reset || error == asio::error::connection_aborted ||
           error == asio::error::broken_pipe || error == TlsTruncationError();
}

constexpr auto Awaitable = asio::as_tuple(asio::use_awaitable);

}  // namespace

struct THttpClient::TImpl {
    // Room for a large read at a time: the body is copied out of the buffer as it comes, so the
    // buffer would otherwise stay at its first size and read a large body 512 bytes at a time.
    explicit TImpl(std::chrono::milliseconds requestTimeout) : timeout(requestTimeout) { buffer.reserve(ReadChunk); }

    std::chrono::milliseconds timeout;
    asio::io_context io;
    TTlsConnector tls;
    TCookieJar cookies;
    beast::flat_buffer buffer;
    std::optional<TConnection> connection;  // its streams use io and tls, so it is declared after them

    TResponse Request(http::verb method, const std::string& address) {
        const TUrl url = ParseUrl(address);
        // A TLS set-up that cannot be made fails an https address here, before any connection.
        if (url.secure) tls.Prepare();
        // An empty host would resolve to this machine.
        if (url.host.empty()) throw TFailure(FailureMessage(asio::error::host_not_found));
        return RunToCompletion(io, Exchange(method, url, std::chrono::steady_clock::now() + timeout));
    }

    // Every step, from the look-up to the last byte of the answer, ends by deadline.
    asio::awaitable<TResponse> Exchange(http::verb method, TUrl url, TDeadline deadline) {
        for (;;) {
            const bool reused = connection && connection->LeadsTo(url);
            if (!reused) {
                connection.reset();
                buffer.clear();
                connection.emplace(co_await Open(url, deadline));
            }
            TRequest request = MakeRequest(method, url, cookies.CookieLine(url));
            TResponse response;
            connection->Tcp().expires_at(deadline);
            asio::awaitable<TErrorCode> exchange = std::visit(
                [&](auto& stream) { return WriteAndRead(stream, request, method == http::verb::head, response); },
                connection->stream);
            const TErrorCode error = co_await std::move(exchange);
            if (error) {
                connection.reset();
                // The server may close a kept connection at any time; the request then goes on a new one.
                if (reused && IsClosedByServer(error)) continue;
                throw TFailure(FailureMessage(error));
            }
            // Bytes beyond the answer, such as a stray last chunk after a HEAD's answer, would be
            // taken as the answer to the next request: that one goes on a new connection.
            if (!response.keepAlive || buffer.size() > 0 || connection->HasUnreadBytes()) connection.reset();
            for (const auto& line : response.setCookies) cookies.Store(line, url);
            if (response.status / 100 != 2) throw TFailure(response.statusLine);
            co_return response;
        }
    }

    template <typename TStream>
    asio::awaitable<TErrorCode> WriteAndRead(TStream& stream, TRequest& request, bool head, TResponse& response) {
        const auto [error, sent] = co_await http::async_write(stream, request, Awaitable);
        if (error) co_return error;
        co_return co_await ReadResponse(stream, buffer, head, response);
    }

    asio::awaitable<TConnection> Open(const TUrl& url, TDeadline deadline) {
        const tcp::resolver::results_type endpoints = co_await Resolve(url, deadline);
        beast::tcp_stream tcpStream(io);
        tcpStream.expires_at(deadline);
        const auto [error, endpoint] = co_await tcpStream.async_connect(endpoints, Awaitable);
        if (error) throw TFailure(FailureMessage(error));
        TConnection connection{url.host, url.port, url.secure, std::move(tcpStream)};
        if (url.secure) {
            const TErrorCode handshake = co_await tls.Secure(connection.stream, url.host, deadline);
            if (handshake) throw TFailure(FailureMessage(handshake));
        }
        co_return connection;
    }

    asio::awaitable<tcp::resolver::results_type> Resolve(const TUrl& url, TDeadline deadline) {
        // A literal address is only parsed: no look-up, so no resolver thread and no wait.
        if (IsIpAddress(url.host)) {
            TErrorCode error;
            tcp::resolver::results_type endpoints = tcp::resolver(io).resolve(
                url.host, std::to_string(url.port), tcp::resolver::numeric_host | tcp::resolver::numeric_service, error);
            if (error) throw TFailure(FailureMessage(error));
            co_return endpoints;
        }
        // The system's look-up cannot be cancelled: past the deadline it is abandoned, not awaited,
        // so its result goes to this shared record, which also wakes the wait.
        struct TLookup {
            explicit TLookup(asio::io_context& io) : wake(io) {}
            asio::steady_timer wake;
            bool done = false;
            TErrorCode error;
            tcp::resolver::results_type endpoints;
        };
        auto lookup = std::make_shared<TLookup>(io);
        lookup->wake.expires_at(deadline);
        tcp::resolver resolver(io);
        resolver.async_resolve(url.host, std::to_string(url.port),
                               [lookup](TErrorCode error, tcp::resolver::results_type endpoints) {
                                   lookup->error = error;
                                   lookup->endpoints = std::move(endpoints);
                                   lookup->done = true;
                                   lookup->wake.cancel();
                               });
        co_await lookup->wake.async_wait(Awaitable);
        if (!lookup->done) throw TFailure(FailureMessage(beast::error::timeout));
        if (lookup->error) throw TFailure(FailureMessage(lookup->error));
        co_return lookup->endpoints;
    }
};

THttpClient::THttpClient(std::chrono::milliseconds timeout) : impl_(std::make_unique<TImpl>(timeout)) {}

THttpClient::~THttpClient() = default;

void THttpClient::Head(const std::string& url) {
    impl_->Request(http::verb::head, url);
}

std::string THttpClient::Get(const std::string& url) {
    const TResponse response = impl_->Request(http::verb::get, url);
    return BodyToText(response.contentType, response.body);
}

std::string THttpClient::GetBytes(const std::string& url) {
    return impl_->Request(http::verb::get, url).body;
}

}  // namespace velmora
