// The TLS module's entry and its channel over OpenSSL, for the client's TLS seam (net/tls_channel.h).
#include "net/tls_module.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <type_traits>

namespace velmora {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

// One TLS connection over a TCP stream it owns. The handshake must complete before reads and
// writes, and the host to check must be set on the handle before the handshake, as
// TOpensslContext::Open does.
class TOpensslChannel final : public TTlsChannel {
public:
    TOpensslChannel(beast::tcp_stream tcp, asio::ssl::context& context) : stream_(std::move(tcp), context) {}

    SSL* Handle() { return stream_.native_handle(); }

    // The TLS stream does its reads and writes through this one, so a deadline set here bounds
    // them too.
    beast::tcp_stream& Tcp() override { return stream_.next_layer(); }

    void AsyncHandshake(THandshakeHandler handler) override {
        stream_.async_handshake(asio::ssl::stream_base::client, OnStream(std::move(handler)));
    }

    void AsyncReadSome(asio::mutable_buffer buffer, TTransferHandler handler) override {
        stream_.async_read_some(buffer, OnStream(std::move(handler)));
    }

    // The bytes the buffers point to must live until the handler runs, and one call may send only
    // part of them.
    void AsyncWriteSome(std::vector<asio::const_buffer> buffers, TTransferHandler handler) override {
        stream_.async_write_some(buffers, OnStream(std::move(handler)));
    }

    // Counts what OpenSSL holds, decrypted or not, and encrypted bytes waiting in its input BIO.
    // Bytes still on the socket are not seen here.
    bool HasUnreadBytes() override { return SSL_has_pending(Handle()) || BIO_ctrl_pending(SSL_get_rbio(Handle())) > 0; }

    long VerifyResult() override { return SSL_get_verify_result(Handle()); }

private:
    // A handler completes on the stream's executor, the client's own: Boost 1.81's type-erased
    // executor of any_completion_handler cannot be asked never to block, which the TLS layer does.
    template <typename THandler>
    asio::executor_binder<THandler, asio::any_io_executor> OnStream(THandler handler) {
        return asio::bind_executor(stream_.get_executor(), std::move(handler));
    }

    beast::ssl_stream<beast::tcp_stream> stream_;
};

class TOpensslContext final : public TTlsContext {
public:
    TOpensslContext() {
        // The system's store, or the file SSL_CERT_FILE names; without one every peer fails to verify.
        boost::system::error_code ignored;
        context_.set_default_verify_paths(ignored);
        // Without this a client handshake would succeed even when the certificate does not verify.
        context_.set_verify_mode(asio::ssl::verify_peer);
    }

    // Ties the channel to the host its certificate must match, before any handshake can start.
    // Null means the host could not be set; the TCP stream was moved in by then, so it is closed
    // along with the channel.
    std::unique_ptr<TTlsChannel> Open(beast::tcp_stream tcp, const std::string& host, bool hostIsAddress) override {
        auto channel = std::make_unique<TOpensslChannel>(std::move(tcp), context_);
        SSL* ssl = channel->Handle();
        // An address is matched against the certificate's IP entries and sends no server name,
        // since SNI carries only DNS names. A name is both sent and checked.
        const bool named = hostIsAddress ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1
                                         : SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
                                               SSL_set1_host(ssl, host.c_str()) == 1;
        if (!named) return nullptr;
        return channel;
    }

private:
    asio::ssl::context context_{asio::ssl::context::tls_client};
};

class TOpensslLibrary final : public TTlsLibrary {
public:
    std::unique_ptr<TTlsContext> MakeContext() const override { return std::make_unique<TOpensslContext>(); }

    bool IsTruncation(const boost::system::error_code& error) const override {
        return error == asio::ssl::error::stream_truncated;
    }

    // Words only errors of the SSL category; nullopt leaves the others to the caller. A truncated
    // stream belongs to another category, so IsTruncation has to recognise it.
    std::optional<std::string> FailureMessage(const boost::system::error_code& error, long verifyResult) const override {
        if (error.category() != asio::error::get_ssl_category()) return std::nullopt;
        const char* reason = ERR_reason_error_string(static_cast<unsigned long>(error.value()));
        std::string message = reason ? reason : error.message();
        // The SSL reason alone says only that verification failed; this adds why, for instance
        // that the certificate has expired.
        if (verifyResult != X509_V_OK) message += std::string(": ") + X509_verify_cert_error_string(verifyResult);
        return message;
    }
};

}  // namespace
}  // namespace velmora

// A const at namespace scope is otherwise internal to its file; extern "C" gives it external
// linkage and an unmangled name to look up.
extern "C" __attribute__((visibility("default"))) const char velmora_tls_build[] = VELMORA_MODULE_BUILD;

extern "C" __attribute__((visibility("default"))) const velmora::TTlsLibrary* VELMORA_TLS_ENTRY() {
    // Made on the first call and shared by later ones, so the caller must not delete it.
    static const velmora::TOpensslLibrary library;
    return &library;
}

static_assert(std::is_same_v<decltype(VELMORA_TLS_ENTRY), velmora::TTlsLibraryEntry>,
              "the entry must have the type the program looks it up as");
