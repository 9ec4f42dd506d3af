// The Linux build's words for the system's errors: POSIX numbers and the resolver's.
#include "http/failure_message.h"

#include <boost/asio/error.hpp>

namespace velmora {

std::string SystemFailureMessage(const boost::system::error_code& error) {
    namespace asio = boost::asio;
    // The system's words for these lack the closing full stop the others have.
    if (error == asio::error::timed_out) return SocketErrorMessage(error.value(), "Connection timed out.");
    if (error.category() == asio::error::get_netdb_category())
        return SocketErrorMessage(error.value(), "Host not found.");
    if (error == asio::error::connection_refused) return SocketErrorMessage(error.value(), "Connection refused.");
    if (error.category() == boost::system::system_category()) return SocketErrorMessage(error.value(), error.message());
    return error.message();
}

}  // namespace velmora
