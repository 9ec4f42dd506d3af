// Schannel's failures as error codes, in words of our own with the system's name for each.
#pragma once

#include <boost/system/error_code.hpp>

namespace velmora {

// An SSPI status (SECURITY_STATUS) that ended a TLS step.
boost::system::error_code SchannelError(long status);

}  // namespace velmora
