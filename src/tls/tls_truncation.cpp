/*
 * Supplies one fixed error code, with its own category and message, for a connection cut short.
 */
#include "tls/tls_truncation.h"

#include <string>

namespace velmora {

namespace {

class TTlsTruncationCategory final : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "velmora.tls_truncation"; }

    std::string message(int) const override { return "the server closed the connection without closing TLS"; }
};

}  // namespace

boost::system::error_code TlsTruncationError() {
    // Categories without an id compare by address, so the codes returned must share this instance
    // to be equal.
    static const TTlsTruncationCategory category;
    // The value must be nonzero, or the code would test as success.
    return {1, category};
}

}  // namespace velmora
