/*
 * Opens client TLS connections through a library that is loaded when first needed. Prepare obtains
 * the library and makes one context; Secure has that context turn a connected stream into a
 * channel, wraps it in a TTlsStream and runs the handshake. The questions about errors go through
 * LoadedLibrary instead, so they have an answer even when no library has been loaded.
 */
#include "net/tls_stream.h"

#include "core/failure.h"
#include "net/failure_message.h"
#include "net/module_library.h"
#include "net/url.h"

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
    const std::string_view category = error.category().name();
    const boost::system::error_category& misc = asio::error::get_misc_category();
    const boost::system::error_category& stream = beast::make_error_code(beast::error::timeout).category();
    // Names are compared because the module's category objects are not the program's. The value is
    // kept, so an end of file from the module becomes equal to asio::error::eof.
    if (category == misc.name()) return {error.value(), misc};
    if (category == stream.name()) return {error.value(), stream};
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
    // impl_ is set only once the context has been made, so a throw on the way leaves it empty and
    // the next call starts afresh.
    if (!impl_) impl_ = std::make_unique<TImpl>(TImpl{Library().MakeContext()});
}

asio::awaitable<TStream> TTlsConnector::Secure(beast::tcp_stream tcp, const std::string& host,
                                               std::chrono::steady_clock::time_point deadline) {
    Prepare();
    // Set before tcp is moved into the channel: the deadline travels with the stream and bounds
    // the reads and writes made through it.
    tcp.expires_at(deadline);
    std::unique_ptr<TTlsChannel> channel = impl_->context->Open(std::move(tcp), host, IsIpAddress(host));
    // Without a name to check the peer's certificate for, it would be checked for none: fail instead.
    if (!channel) throw TFailure("TLS set-up failed: the server's identity cannot be checked for " + host);
    TTlsStream stream(std::move(channel));
    const auto [error] = co_await stream.async_handshake(asio::as_tuple(asio::use_awaitable));
    // as_tuple hands the error back as a value, so the channel can still be asked why the
    // certificate was refused.
    if (error) throw TFailure(FailureMessage(error, stream.Channel().VerifyResult()));
    co_return TStream(std::in_place_type<TTlsStream>, std::move(stream));
}

bool HasUnreadTlsBytes(TStream& stream) {
    auto* tls = std::get_if<TTlsStream>(&stream);
    return tls && tls->Channel().HasUnreadBytes();
}

bool IsTlsTruncation(const boost::system::error_code& error) {
    const TTlsLibrary* library = LoadedLibrary();
    return library && library->IsTruncation(error);
}

std::optional<std::string> TlsFailureMessage(const boost::system::error_code& error, long verifyResult) {
    const TTlsLibrary* library = LoadedLibrary();
    if (!library) return std::nullopt;
    return library->FailureMessage(error, verifyResult);
}

}  // namespace velmora
