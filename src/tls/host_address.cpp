/*
 * Lets Asio parse the text; the error_code overload reports a name without throwing.
 */
#include "tls/host_address.h"

#include <boost/asio/ip/address.hpp>

namespace velmora {

bool IsIpAddress(const std::string& host) {
    boost::system::error_code notAnAddress;
    boost::asio::ip::make_address(host, notAnAddress);
    return !notAnAddress;
}

}  // namespace velmora
