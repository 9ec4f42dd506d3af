// The Windows build's client: the same requests, reuse and bounds over Winsock, without TLS
// (Windows has no OpenSSL; its own TLS, Schannel, is not wired in yet).
#include "net/http_client.h"

#include "core/failure.h"
#include "net/body_text.h"
#include "net/cookie_jar.h"
#include "net/failure_message.h"
#include "net/request.h"
#include "net/response_reader.h"
#include "net/run_to_completion.h"
#include "net/url.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>

#include <optional>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TErrorCode = boost::system::error_code;
using TDeadline = std::chrono::steady_clock::time_point;

namespace {

inline constexpr const char* HttpsUnavailable = "https addresses are not supported by the Windows build";

// One open connection and the address it was opened for.
struct TConnection {
    std::string host;
    std::uint16_t port = 0;
    beast::tcp_stream stream;

    bool LeadsTo(const TUrl& url) const { return host == url.host && port == url.port; }

    // Bytes already received on the socket but not yet read.
    bool HasUnreadBytes() {
        TErrorCode error;
        return stream.socket().available(error) > 0 || error;
    }
};

// What a request on a kept connection meets when the server has closed it since its last answer.
bool IsClosedByServer(const TErrorCode& error) {
    return error == http::error::end_of_stream || error == asio::error::eof ||
           error == asio::error::connection_reset || error == asio::error::connection_aborted ||
           error == asio::error::broken_pipe;
}

}  // namespace

struct THttpClient::TImpl {
    // Room for a large read at a time, as the body is copied out of the buffer as it comes.
    explicit TImpl(std::chrono::milliseconds requestTimeout) : timeout(requestTimeout) { buffer.reserve(ReadChunk); }

    std::chrono::milliseconds timeout;
    asio::io_context io;
    TCookieJar cookies;
    beast::flat_buffer buffer;
    std::optional<TConnection> connection;  // its stream uses io, so it is declared after it

    TResponse Request(http::verb method, const std::string& address) {
        const TUrl url = ParseUrl(address);
        if (url.secure) throw TFailure(HttpsUnavailable);
        // An empty host would resolve to this machine.
        if (url.host.empty()) throw TFailure(FailureMessage(asio::error::host_not_found));
        const TDeadline deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const bool reused = connection && connection->LeadsTo(url);
            if (!reused) {
                connection.reset();
                buffer.clear();
                Open(url, deadline);
            }
            TRequest request = MakeRequest(method, url, cookies.CookieLine(url));
            TResponse response;
            connection->stream.expires_at(deadline);
            const TErrorCode error = Exchange(request, method == http::verb::head, response);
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
            return response;
        }
    }

    TErrorCode Exchange(TRequest& request, bool head, TResponse& response) {
        TErrorCode error;
        bool done = false;
        http::async_write(connection->stream, request, [&](TErrorCode result, std::size_t) {
            error = result;
            done = true;
        });
        io.restart();
        while (!done && io.run_one()) {
        }
        if (error) return error;
        return RunToCompletion(io, ReadResponse(connection->stream, buffer, head, response));
    }

    void Open(const TUrl& url, TDeadline deadline) {
        const auto endpoints = Resolve(url, deadline);
        connection.emplace(TConnection{url.host, url.port, beast::tcp_stream(io)});
        connection->stream.expires_at(deadline);
        TErrorCode error;
        bool done = false;
        connection->stream.async_connect(endpoints, [&](TErrorCode result, const tcp::endpoint&) {
            error = result;
            done = true;
        });
        io.restart();
        while (!done && io.run_one()) {
        }
        if (error) {
            connection.reset();
            throw TFailure(FailureMessage(error));
        }
    }

    tcp::resolver::results_type Resolve(const TUrl& url, TDeadline deadline) {
        // A literal address is only parsed: no look-up, so no resolver thread and no wait.
        if (IsIpAddress(url.host)) {
            TErrorCode error;
            tcp::resolver::results_type endpoints = tcp::resolver(io).resolve(
                url.host, std::to_string(url.port), tcp::resolver::numeric_host | tcp::resolver::numeric_service, error);
            if (error) throw TFailure(FailureMessage(error));
            return endpoints;
        }
        // Shared with the handler: a look-up past the deadline is abandoned, not awaited.
        struct TLookup {
            bool done = false;
            TErrorCode error;
            tcp::resolver::results_type endpoints;
        };
        auto lookup = std::make_shared<TLookup>();
        tcp::resolver resolver(io);
        resolver.async_resolve(url.host, std::to_string(url.port),
                               [lookup](TErrorCode error, tcp::resolver::results_type endpoints) {
                                   lookup->error = error;
                                   lookup->endpoints = std::move(endpoints);
                                   lookup->done = true;
                               });
        io.restart();
        while (!lookup->done && io.run_one_until(deadline)) {
        }
        if (!lookup->done) throw TFailure(FailureMessage(beast::error::timeout));
        if (lookup->error) throw TFailure(FailureMessage(lookup->error));
        return lookup->endpoints;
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

}  // namespace velmora
