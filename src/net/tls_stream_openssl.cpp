/*
 * Turns a connected TCP stream into a verified TLS one with OpenSSL, and words the library's
 * errors. Secure calls Prepare itself, so the context is built once per connector and shared by
 * its later connections. The host is bound to the SSL object before the handshake, so that
 * verification covers the name as well as the chain. A handshake that fails leaves as a TFailure;
 * one that succeeds moves the stream into the variant HasUnreadTlsBytes inspects.
 */
#include "net/tls_stream.h"

#include "core/failure.h"
#include "net/failure_message.h"
#include "net/url.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;

struct TTlsConnector::TImpl {
    asio::ssl::context context{asio::ssl::context::tls_client};
};

TTlsConnector::TTlsConnector() = default;

TTlsConnector::~TTlsConnector() = default;

void TTlsConnector::Prepare() {
    if (impl_) return;
    impl_ = std::make_unique<TImpl>();
    // The system's store, or the file SSL_CERT_FILE names; without one every peer fails to verify.
    boost::system::error_code ignored;
    impl_->context.set_default_verify_paths(ignored);
    impl_->context.set_verify_mode(asio::ssl::verify_peer);
}

asio::awaitable<TStream> TTlsConnector::Secure(beast::tcp_stream tcp, const std::string& host,
                                               std::chrono::steady_clock::time_point deadline) {
    Prepare();
    TTlsStream stream(std::move(tcp), impl_->context);
    // An address is matched against the certificate's IP entries and sent as no server name, since
    // TLS allows only DNS names there.
    SSL* ssl = stream.native_handle();
    // Without these the peer's certificate would be checked for no name at all: fail instead.
    const bool named = IsIpAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1
                                         : SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
                                               SSL_set1_host(ssl, host.c_str()) == 1;
    if (!named) throw TFailure("TLS set-up failed: the server's identity cannot be checked for " + host);
    // The deadline sits on the TCP layer, whose reads and writes carry the handshake.
    beast::get_lowest_layer(stream).expires_at(deadline);
    const auto [error] =
        co_await stream.async_handshake(asio::ssl::stream_base::client, asio::as_tuple(asio::use_awaitable));
    if (error) throw TFailure(FailureMessage(error, SSL_get_verify_result(ssl)));
    co_return TStream(std::in_place_type<TTlsStream>, std::move(stream));
}

bool HasUnreadTlsBytes(TStream& stream) {
    auto* tls = std::get_if<TTlsStream>(&stream);
    if (!tls) return false;
    SSL* ssl = tls->native_handle();
    // Bytes may wait inside SSL or, still encrypted, in its read BIO; the socket need not turn
    // readable for either.
    return SSL_has_pending(ssl) || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0;
}

bool IsTlsTruncation(const boost::system::error_code& error) {
    return error == asio::ssl::error::stream_truncated;
}

std::optional<std::string> TlsFailureMessage(const boost::system::error_code& error, long verifyResult) {
    // Only this category's values are OpenSSL error numbers; for others the caller gets no text.
    if (error.category() != asio::error::get_ssl_category()) return std::nullopt;
    const char* reason = ERR_reason_error_string(static_cast<unsigned long>(error.value()));
    std::string message = reason ? reason : error.message();
    // The library's reason says only that verification failed; the verify result adds why, such as
    // an expired certificate.
    if (verifyResult != X509_V_OK) message += std::string(": ") + X509_verify_cert_error_string(verifyResult);
    return message;
}

}  // namespace velmora
