#include "http/http_client.h"

#include "core/failure.h"
#include "charset/body_text.h"
#include "http/cookie_jar.h"
#include "http/failure_message.h"
#include "http/proxy_challenge.h"
#include "http/proxy_request.h"
#include "http/request.h"
#include "http/response_reader.h"
#include "http/run_to_completion.h"
#include "http/url.h"
#include "tls/host_address.h"
#include "tls/tls_stream.h"
#include "tls/tls_truncation.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TErrorCode = boost::system::error_code;
using TDeadline = std::chrono::steady_clock::time_point;

namespace {

using TRoute = std::optional<TProxy>;

// One open connection, plain or TLS, the address it was opened for and the proxy it goes through.
struct TConnection {
    std::string host;
    std::uint16_t port = 0;
    bool secure = false;
    TRoute proxy;
    TStream stream;

    beast::tcp_stream& Tcp() {
        return std::visit([](auto& open) -> beast::tcp_stream& { return beast::get_lowest_layer(open); }, stream);
    }
    bool LeadsTo(const TUrl& url, const std::vector<TRoute>& routes) const {
        return host == url.host && port == url.port && secure == url.secure &&
               std::ranges::find(routes, proxy) != routes.end();
    }

    // Bytes already received but not yet read: in the TLS layer's buffers or on the socket.
    bool HasUnreadBytes() {
        if (HasUnreadTlsBytes(stream)) return true;
        TErrorCode error;
        return Tcp().socket().available(error) > 0 || error;
    }
};

// What a failure through a proxy begins with: "Proxy HOST:PORT: ".
std::string Through(const TRoute& route) {
    return route ? "Proxy " + ProxyHostPort(*route) + ": " : "";
}

// What a request on a kept connection meets when the server has closed it since its last answer.
bool IsClosedByServer(const TErrorCode& error) {
    return error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::connection_reset ||
           error == asio::error::connection_aborted || error == asio::error::broken_pipe ||
           error == TlsTruncationError();
}

constexpr auto Awaitable = asio::as_tuple(asio::use_awaitable);

constexpr unsigned ProxyAuthenticationRequired = 407;

}  // namespace

struct THttpClient::TImpl {
    // Room for a large read at a time: the body is copied out of the buffer as it comes, so the
    // buffer would otherwise stay at its first size and read a large body 512 bytes at a time.
    TImpl(std::chrono::milliseconds requestTimeout, TProxyRoutes proxyRoutes)
        : timeout(requestTimeout), routesFor(std::move(proxyRoutes)) {
        buffer.reserve(ReadChunk);
    }

    std::chrono::milliseconds timeout;
    TProxyRoutes routesFor;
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
        // A proxy setting that cannot be used fails here too.
        const std::vector<TRoute> routes = routesFor(url);
        return RunToCompletion(io, Exchange(method, url, routes, std::chrono::steady_clock::now() + timeout));
    }

    // Every step, from the look-up to the last byte of the answer, ends by deadline.
    asio::awaitable<TResponse> Exchange(http::verb method, TUrl url, std::vector<TRoute> routes, TDeadline deadline) {
        std::string authorization;  // a proxy's challenge answered, in place of its address's credentials
        std::unique_ptr<TProxyChallenge> challenge;
        for (;;) {
            const bool reused = connection && connection->LeadsTo(url, routes);
            if (!reused) {
                connection.reset();
                buffer.clear();
                connection.emplace(co_await Open(url, routes, deadline));
            }
            // Through a proxy, plain http goes to the proxy itself, and so do its failures.
            const TRoute proxy = url.secure ? std::nullopt : connection->proxy;
            TRequest request = MakeRequest(method, url, cookies.CookieLine(url));
            if (proxy)
                ToProxyForm(request, url, authorization.empty() ? BasicProxyAuthorization(*proxy) : authorization);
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
                throw TFailure(Through(proxy) + FailureMessage(error));
            }
            // Bytes beyond the answer, such as a stray last chunk after a HEAD's answer, would be
            // taken as the answer to the next request: that one goes on a new connection.
            if (!response.keepAlive || buffer.size() > 0 || connection->HasUnreadBytes()) connection.reset();
            for (const auto& line : response.setCookies) cookies.Store(line, url);
            if (proxy && response.status == ProxyAuthenticationRequired) {
                if (!challenge) challenge = std::make_unique<TProxyChallenge>(*proxy);
                authorization = challenge->Next(response.proxyAuthenticate);
                if (!authorization.empty()) continue;
                throw TFailure(Through(proxy) + response.statusLine);
            }
            if (response.status / 100 != 2) throw TFailure(response.statusLine);
            co_return response;
        }
    }

    template <typename TStream>
    asio::awaitable<TErrorCode> WriteAndRead(TStream& stream, TRequest& request, bool head, TResponse& response,
                                             bool connect = false) {
        const auto [error, sent] = co_await http::async_write(stream, request, Awaitable);
        if (error) co_return error;
        co_return co_await ReadResponse(stream, buffer, head, response, connect);
    }

    asio::awaitable<TConnection> Open(const TUrl& url, const std::vector<TRoute>& routes, TDeadline deadline) {
        TConnection connection = co_await Reach(url, routes, deadline);
        if (url.secure) {
            if (connection.proxy) {
                const std::string refused =
                    co_await Tunnel(std::get<beast::tcp_stream>(connection.stream), url, *connection.proxy, deadline);
                if (!refused.empty()) throw TFailure(Through(connection.proxy) + refused);
            }
            const TErrorCode handshake = co_await tls.Secure(connection.stream, url.host, deadline);
            if (handshake) throw TFailure(FailureMessage(handshake));
        }
        co_return connection;
    }

    // A connection on the first of routes that can be reached: a proxy that cannot be gives way to
    // the next; the last one's failure is the one reported.
    asio::awaitable<TConnection> Reach(const TUrl& url, const std::vector<TRoute>& routes, TDeadline deadline) {
        std::string unreachable;
        for (const TRoute& route : routes) {
            TErrorCode error;
            beast::tcp_stream tcpStream =
                co_await Connect(route ? route->Host : url.host, route ? route->Port : url.port, deadline, error);
            if (!error) co_return TConnection{url.host, url.port, url.secure, route, std::move(tcpStream)};
            unreachable = Through(route) + FailureMessage(error);
        }
        throw TFailure(unreachable);
    }

    // A connection to host, unless error says why none could be made.
    asio::awaitable<beast::tcp_stream> Connect(const std::string& host, std::uint16_t port, TDeadline deadline,
                                               TErrorCode& error) {
        beast::tcp_stream tcpStream(io);
        const tcp::resolver::results_type endpoints = co_await Resolve(host, port, deadline, error);
        if (error) co_return tcpStream;
        tcpStream.expires_at(deadline);
        const auto [connectError, endpoint] = co_await tcpStream.async_connect(endpoints, Awaitable);
        error = connectError;
        co_return tcpStream;
    }

    // Asks proxy for a tunnel to url's server, for TLS to go through to the server; answers why
    // there is none, or nothing. It answers rather than throws: with an awaitable<void> awaited in
    // Open, mingw's gcc 12 ended the program (std::terminate) on a TLS refusal thrown after it.
    asio::awaitable<std::string> Tunnel(beast::tcp_stream& proxyStream, const TUrl& url, const TProxy& proxy,
                                        TDeadline deadline) {
        std::string authorization = BasicProxyAuthorization(proxy);
        std::unique_ptr<TProxyChallenge> challenge;
        for (;;) {
            TRequest request = MakeConnectRequest(url, authorization);
            TResponse answer;
            proxyStream.expires_at(deadline);
            const TErrorCode error = co_await WriteAndRead(proxyStream, request, false, answer, true);
            if (error) co_return FailureMessage(error);
            if (answer.status / 100 == 2) break;
            // A handshake with the proxy goes on on the same connection, after the whole answer.
            if (answer.status == ProxyAuthenticationRequired && answer.keepAlive && buffer.size() == 0) {
                if (!challenge) challenge = std::make_unique<TProxyChallenge>(proxy);
                authorization = challenge->Next(answer.proxyAuthenticate);
                if (!authorization.empty()) continue;
            }
            co_return answer.statusLine;
        }
        // The server speaks only after the client's hello: bytes before it are the proxy's own.
        TErrorCode error;
        if (buffer.size() > 0 || proxyStream.socket().available(error) > 0) {
            co_return "Invalid HTTP response: data after the answer to CONNECT";
        }
        co_return "";
    }

    asio::awaitable<tcp::resolver::results_type> Resolve(const std::string& host, std::uint16_t port,
                                                         TDeadline deadline, TErrorCode& error) {
        // A literal address is only parsed: no look-up, so no resolver thread and no wait.
        if (IsIpAddress(host)) {
            co_return tcp::resolver(io).resolve(host, std::to_string(port),
                                                tcp::resolver::numeric_host | tcp::resolver::numeric_service, error);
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
        resolver.async_resolve(host, std::to_string(port),
                               [lookup](TErrorCode lookupError, tcp::resolver::results_type endpoints) {
                                   lookup->error = lookupError;
                                   lookup->endpoints = std::move(endpoints);
                                   lookup->done = true;
                                   lookup->wake.cancel();
                               });
        co_await lookup->wake.async_wait(Awaitable);
        error = lookup->done ? lookup->error : beast::error::timeout;
        co_return lookup->endpoints;
    }
};

THttpClient::THttpClient(std::chrono::milliseconds timeout, TProxyRoutes routes)
    : impl_(std::make_unique<TImpl>(timeout, std::move(routes))) {}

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
