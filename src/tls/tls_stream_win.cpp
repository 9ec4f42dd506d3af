// The Windows build's TLS: Schannel behind an Asio stream (schannel_stream.h), the server's
// certificate checked by hand after the handshake.
#include "tls/tls_stream.h"

namespace velmora {

struct TTlsConnector::TImpl {
    std::shared_ptr<TSchannelCredentials> credentials;
};

TTlsConnector::TTlsConnector() = default;

TTlsConnector::~TTlsConnector() = default;

void TTlsConnector::Prepare() {
    if (!impl_) impl_ = std::make_unique<TImpl>(TImpl{MakeSchannelCredentials()});
}

boost::asio::awaitable<boost::system::error_code> TTlsConnector::Secure(
    TStream& stream, const std::string& host, std::chrono::steady_clock::time_point deadline) {
    Prepare();
    // Taken out first: the variant's alternative is destroyed before the new one is made.
    boost::beast::tcp_stream tcp = std::get<boost::beast::tcp_stream>(std::move(stream));
    TTlsStream& tls = stream.emplace<TTlsStream>(std::move(tcp), impl_->credentials);
    tls.next_layer().expires_at(deadline);
    co_return co_await tls.Handshake(host);
}

bool HasUnreadTlsBytes(TStream& stream) {
    const auto* tls = std::get_if<TTlsStream>(&stream);
    return tls && tls->HasUnreadBytes();
}

}  // namespace velmora
