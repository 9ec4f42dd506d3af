// Schannel's failures as error codes, in words of our own with the system's name for each.
#pragma once

#include <boost/system/error_code.hpp>

namespace velmora {

const boost::system::error_category& SchannelCategory();

// An SSPI status (SECURITY_STATUS) that ended a TLS step.
boost::system::error_code SchannelError(long status);

// The peer closed the connection without TLS's closing message (its close_notify).
boost::system::error_code TlsTruncationError();

}  // namespace velmora
