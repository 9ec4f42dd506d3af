// The exact text a user reads for each way a request can fail.
#pragma once

#include <boost/system/error_code.hpp>

#include <cstddef>
#include <string>

namespace velmora {

// Socket errors as "Socket Error # <number>" CR LF and a one-line text ("Host not found.",
// "Connection refused.", "Connection timed out." for an expired bound, else the system's);
// "Connection Closed Gracefully." when the server closed first; the TLS layer's errors in its own
// words, which their error category gives.
std::string FailureMessage(const boost::system::error_code& error);

// The form of every socket failure: "Socket Error # <number>" CR LF text.
std::string SocketErrorMessage(int number, const std::string& text);

// A system error (socket, resolver) in the build's own words: failure_message_posix.cpp on
// Linux, failure_message_win.cpp on Windows; any other error in its category's words.
std::string SystemFailureMessage(const boost::system::error_code& error);

}  // namespace velmora
