// The Linux build's TLS: the module's channel behind an Asio stream (tls_stream_module.h), the
// module loaded on the first https address.
#include "tls/tls_stream.h"

#include "core/failure.h"
#include "platform/module_library.h"
#include "tls/host_address.h"
#include "tls/tls_source.h"
#include "tls/tls_truncation.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <boost/asio/error.hpp>
#include <boost/beast/core/error.hpp>

#include <string_view>

namespace velmora {

namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {

TModuleLibrary<TTlsLibrary>& Source() {
    static TModuleLibrary<TTlsLibrary> source("TLS support", "TLS");
    return source;
}

// The library, loaded on first need.
const TTlsLibrary& Library() {
    return Source().Get();
}

// The library once loaded; none before, when no TLS error can have been met yet.
const TTlsLibrary* LoadedLibrary() {
    return Source().Loaded();
}

}  // namespace

boost::system::error_code ErrorFromTlsModule(const boost::system::error_code& error) {
    if (!error) return error;
    const std::string_view category = error.category().name();
    const boost::system::error_category& misc = asio::error::get_misc_category();
    const boost::system::error_category& stream = beast::make_error_code(beast::error::timeout).category();
    if (category == misc.name()) return {error.value(), misc};
    if (category == stream.name()) return {error.value(), stream};
    const TTlsLibrary* library = LoadedLibrary();
    if (library && library->IsTruncation(error)) return TlsTruncationError();
    return error;
}

void SetTlsLoader(TTlsLoader loader) {
    Source().SetLoader(loader);
}

struct TTlsConnector::TImpl {
    std::unique_ptr<TTlsContext> context;
};

TTlsConnector::TTlsConnector() = default;

TTlsConnector::~TTlsConnector() = default;

void TTlsConnector::Prepare() {
    if (!impl_) impl_ = std::make_unique<TImpl>(TImpl{Library().MakeContext()});
}

asio::awaitable<boost::system::error_code> TTlsConnector::Secure(TStream& stream, const std::string& host,
                                                                 std::chrono::steady_clock::time_point deadline) {
    Prepare();
    beast::tcp_stream& tcp = std::get<beast::tcp_stream>(stream);
    tcp.expires_at(deadline);
    std::unique_ptr<TTlsChannel> channel = impl_->context->Open(std::move(tcp), host, IsIpAddress(host));
    // Without a name to check the peer's certificate for, it would be checked for none: fail instead.
    if (!channel) throw TFailure("TLS set-up failed: the server's identity cannot be checked for " + host);
    TTlsStream& tls = stream.emplace<TTlsStream>(std::move(channel));
    const auto [error] = co_await tls.async_handshake(asio::as_tuple(asio::use_awaitable));
    co_return error;
}

bool HasUnreadTlsBytes(TStream& stream) {
    auto* tls = std::get_if<TTlsStream>(&stream);
    return tls && tls->Channel().HasUnreadBytes();
}

}  // namespace velmora
