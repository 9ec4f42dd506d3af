// The Windows build has no TLS yet (Windows has no OpenSSL; its own TLS, Schannel, is not wired
// in): an https address fails before any look-up or connection.
#include "net/tls_stream.h"

#include "core/failure.h"

namespace velmora {

namespace {

inline constexpr const char* HttpsUnavailable = "https addresses are not supported by the Windows build";

}  // namespace

// Nothing to hold: no TLS set-up is ever made.
struct TTlsConnector::TImpl {};

TTlsConnector::TTlsConnector() = default;

TTlsConnector::~TTlsConnector() = default;

void TTlsConnector::Prepare() {
    throw TFailure(HttpsUnavailable);
}

boost::asio::awaitable<TStream> TTlsConnector::Secure(boost::beast::tcp_stream, const std::string&,
                                                      std::chrono::steady_clock::time_point) {
    throw TFailure(HttpsUnavailable);
}

bool HasUnreadTlsBytes(TStream&) {
    return false;
}

bool IsTlsTruncation(const boost::system::error_code&) {
    return false;
}

std::optional<std::string> TlsFailureMessage(const boost::system::error_code&, long) {
    return std::nullopt;
}

}  // namespace velmora
