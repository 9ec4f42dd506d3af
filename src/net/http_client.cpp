#include "net/http_client.h"

#include "core/failure.h"
#include "net/body_text.h"
#include "net/cookie_jar.h"
#include "net/failure_message.h"
#include "net/request.h"
#include "net/response_reader.h"
#include "net/url.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <optional>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TErrorCode = boost::system::error_code;
using TDeadline = std::chrono::steady_clock::time_point;
using TTlsStream = beast::ssl_stream<beast::tcp_stream>;

namespace {

// One open connection and the address it was opened for.
struct TConnection {
    std::string host;
    std::uint16_t port = 0;
    bool secure = false;
    std::unique_ptr<beast::tcp_stream> plain;
    std::unique_ptr<TTlsStream> tls;

    beast::tcp_stream& Tcp() { return tls ? beast::get_lowest_layer(*tls) : *plain; }
    bool LeadsTo(const TUrl& url) const { return host == url.host && port == url.port && secure == url.secure; }

    // Bytes already received but not yet read: in the TLS layer's buffers or on the socket.
    bool HasUnreadBytes() {
        if (tls) {
            SSL* ssl = tls->native_handle();
            if (SSL_has_pending(ssl) || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0) return true;
        }
        TErrorCode error;
        return Tcp().socket().available(error) > 0 || error;
    }
};

// What a request on a kept connection meets when the server has closed it since its last answer.
bool IsClosedByServer(const TErrorCode& error) {
    return error == http::error::end_of_stream || error == asio::error::eof ||
           error == asio::error::connection_reset || error == asio::error::broken_pipe ||
           error == asio::ssl::error::stream_truncated;
}

}  // namespace

struct THttpClient::TImpl {
    // Room for a large read at a time: the body is copied out of the buffer as it comes, so the
    // buffer would otherwise stay at its first size and read a large body 512 bytes at a time.
    explicit TImpl(std::chrono::milliseconds requestTimeout) : timeout(requestTimeout) { buffer.reserve(ReadChunk); }

    static constexpr std::size_t ReadChunk = 64 * 1024;

    std::chrono::milliseconds timeout;
    asio::io_context io;
    std::optional<asio::ssl::context> tlsContext;
    TCookieJar cookies;
    beast::flat_buffer buffer;
    std::optional<TConnection> connection;  // its streams use io and tlsContext, so it is declared after them

    void RunUntil(const bool& done) {
        io.restart();
        while (!done && io.run_one()) {
        }
    }

    TResponse Request(http::verb method, const std::string& address) {
        const TUrl url = ParseUrl(address);
        // An empty host would resolve to this machine.
        if (url.host.empty()) throw TFailure(FailureMessage(asio::error::host_not_found));
        const TDeadline deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const bool reused = connection && connection->LeadsTo(url);
            if (!reused) {
                connection.reset();
                buffer.clear();
                connection = Open(url, deadline);
            }
            TRequest request = MakeRequest(method, url, cookies.CookieLine(url));
            const bool head = method == http::verb::head;
            TResponse response;
            connection->Tcp().expires_at(deadline);
            const TErrorCode error = connection->tls ? Exchange(*connection->tls, request, head, response)
                                                     : Exchange(*connection->plain, request, head, response);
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

    template <typename TStream>
    TErrorCode Exchange(TStream& stream, TRequest& request, bool head, TResponse& response) {
        TErrorCode error;
        bool done = false;
        http::async_write(stream, request, [&](TErrorCode result, std::size_t) {
            error = result;
            done = true;
        });
        RunUntil(done);
        if (error) return error;
        return ReadResponse(io, stream, buffer, head, response);
    }

    TConnection Open(const TUrl& url, TDeadline deadline) {
        const auto endpoints = Resolve(url, deadline);
        TConnection opened{url.host, url.port, url.secure, std::make_unique<beast::tcp_stream>(io), nullptr};
        opened.plain->expires_at(deadline);
        TErrorCode error;
        bool done = false;
        opened.plain->async_connect(endpoints, [&](TErrorCode result, const tcp::endpoint&) {
            error = result;
            done = true;
        });
        RunUntil(done);
        if (error) throw TFailure(FailureMessage(error));
        if (url.secure) {
            opened.tls = std::make_unique<TTlsStream>(std::move(*opened.plain), TlsContext());
            opened.plain.reset();
            Handshake(*opened.tls, url.host, deadline);
        }
        return opened;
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

    asio::ssl::context& TlsContext() {
        if (!tlsContext) {
            tlsContext.emplace(asio::ssl::context::tls_client);
            // The system's store, or the file SSL_CERT_FILE names; without one every peer fails to verify.
            TErrorCode ignored;
            tlsContext->set_default_verify_paths(ignored);
            tlsContext->set_verify_mode(asio::ssl::verify_peer);
        }
        return *tlsContext;
    }

    void Handshake(TTlsStream& stream, const std::string& host, TDeadline deadline) {
        SSL* ssl = stream.native_handle();
        // Without these the peer's certificate would be checked for no name at all: fail instead.
        const bool named = IsIpAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1
                                             : SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
                                                   SSL_set1_host(ssl, host.c_str()) == 1;
        if (!named) throw TFailure(TlsSetUpFailure(host));
        beast::get_lowest_layer(stream).expires_at(deadline);
        TErrorCode error;
        bool done = false;
        stream.async_handshake(asio::ssl::stream_base::client, [&](TErrorCode result) {
            error = result;
            done = true;
        });
        RunUntil(done);
        if (error) throw TFailure(FailureMessage(error, SSL_get_verify_result(ssl)));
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
