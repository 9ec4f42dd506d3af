// The TLS module's entry and its channel over OpenSSL, for the client's TLS seam (net/tls_channel.h).
#include "tls/tls_module.h"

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

// OpenSSL's errors in its own words: the reason alone, without the library's name Asio adds.
class TTlsFailureCategory final : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "velmora.openssl"; }

    std::string message(int value) const override {
        const char* reason = ERR_reason_error_string(static_cast<unsigned long>(value));
        return reason ? reason : asio::error::get_ssl_category().message(value);
    }
};

// A certificate the verification refused, by its X509_V_ code: the handshake's reason and why.
class TCertificateRefusalCategory final : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "velmora.openssl.certificate"; }

    std::string message(int value) const override {
        return std::string(ERR_reason_error_string(ERR_PACK(ERR_LIB_SSL, 0, SSL_R_CERTIFICATE_VERIFY_FAILED))) + ": " +
               X509_verify_cert_error_string(value);
    }
};

// An error of a channel's step in the TLS layer's words; verifyResult, an X509_V_ code, says why a
// handshake refused the peer's certificate. The other errors (the socket's, the stream's) pass as
// they are.
boost::system::error_code InOwnWords(const boost::system::error_code& error, long verifyResult) {
    static const TTlsFailureCategory failures;
    static const TCertificateRefusalCategory refusals;
    if (error.category() != asio::error::get_ssl_category()) return error;
    if (verifyResult != X509_V_OK &&
        ERR_GET_REASON(static_cast<unsigned long>(error.value())) == SSL_R_CERTIFICATE_VERIFY_FAILED) {
        return {static_cast<int>(verifyResult), refusals};
    }
    return {error.value(), failures};
}

// A read's or write's handler, given the error in the TLS layer's words.
auto Transferred(TTlsChannel::TTransferHandler handler) {
    return [handler = std::move(handler)](boost::system::error_code error, std::size_t size) mutable {
        std::move(handler)(InOwnWords(error, X509_V_OK), size);
    };
}

class TOpensslChannel final : public TTlsChannel {
public:
    TOpensslChannel(beast::tcp_stream tcp, asio::ssl::context& context) : stream_(std::move(tcp), context) {}

    SSL* Handle() { return stream_.native_handle(); }

    beast::tcp_stream& Tcp() override { return stream_.next_layer(); }

    // The channel outlives its handshake: the stream that owns it awaits the handler.
    void AsyncHandshake(THandshakeHandler handler) override {
        stream_.async_handshake(asio::ssl::stream_base::client,
                                OnStream([this, handler = std::move(handler)](boost::system::error_code error) mutable {
                                    std::move(handler)(InOwnWords(error, SSL_get_verify_result(Handle())));
                                }));
    }

    void AsyncReadSome(asio::mutable_buffer buffer, TTransferHandler handler) override {
        stream_.async_read_some(buffer, OnStream(Transferred(std::move(handler))));
    }

    void AsyncWriteSome(std::vector<asio::const_buffer> buffers, TTransferHandler handler) override {
        stream_.async_write_some(buffers, OnStream(Transferred(std::move(handler))));
    }

    bool HasUnreadBytes() override { return SSL_has_pending(Handle()) || BIO_ctrl_pending(SSL_get_rbio(Handle())) > 0; }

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
        context_.set_verify_mode(asio::ssl::verify_peer);
    }

    std::unique_ptr<TTlsChannel> Open(beast::tcp_stream tcp, const std::string& host, bool hostIsAddress) override {
        auto channel = std::make_unique<TOpensslChannel>(std::move(tcp), context_);
        SSL* ssl = channel->Handle();
        const bool named =
            hostIsAddress ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1
                          : SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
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
};

}  // namespace
}  // namespace velmora

extern "C" __attribute__((visibility("default"))) const char velmora_tls_build[] = VELMORA_MODULE_BUILD;

extern "C" __attribute__((visibility("default"))) const velmora::TTlsLibrary* VELMORA_TLS_ENTRY() {
    static const velmora::TOpensslLibrary library;
    return &library;
}

static_assert(std::is_same_v<decltype(VELMORA_TLS_ENTRY), velmora::TTlsLibraryEntry>,
              "the entry must have the type the program looks it up as");
