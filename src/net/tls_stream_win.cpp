// The Windows build's TLS: Schannel behind an Asio stream (schannel_stream.h), the server's
// certificate checked by hand after the handshake.
#include "net/tls_stream.h"

#include "net/schannel_error.h"

namespace velmora {

struct TTlsConnector::TImpl {
    std::shared_ptr<TSchannelCredentials> credentials;
};

TTlsConnector::TTlsConnector() = default;

TTlsConnector::~TTlsConnector() = default;

void TTlsConnector::Prepare() {
    if (!impl_) impl_ = std::make_unique<TImpl>(TImpl{MakeSchannelCredentials()});
}

boost::asio::awaitable<TStream> TTlsConnector::Secure(boost::beast::tcp_stream tcp, const std::string& host,
                                                      std::chrono::steady_clock::time_point deadline) {
    Prepare();
    TTlsStream stream(std::move(tcp), impl_->credentials);
    stream.next_layer().expires_at(deadline);
    co_await stream.Handshake(host);
    co_return TStream(std::in_place_type<TTlsStream>, std::move(stream));
}

bool HasUnreadTlsBytes(TStream& stream) {
    const auto* tls = std::get_if<TTlsStream>(&stream);
    return tls && tls->HasUnreadBytes();
}

bool IsTlsTruncation(const boost::system::error_code& error) {
    return error == TlsTruncationError();
}

// The certificate's refusal comes with the handshake's own failure; verifyResult is OpenSSL's only.
std::optional<std::string> TlsFailureMessage(const boost::system::error_code& error, long) {
    if (error.category() != SchannelCategory()) return std::nullopt;
    return error.message();
}

}  // namespace velmora
