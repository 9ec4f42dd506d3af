// The one error both builds' TLS streams return when the peer closed the connection without TLS's
// closing message (its close_notify): the client reads it as a closed connection, not as an end of
// the answer, so a body cut short there is never taken for a whole one.
#pragma once

#include <boost/system/error_code.hpp>

namespace velmora {

boost::system::error_code TlsTruncationError();

}  // namespace velmora
