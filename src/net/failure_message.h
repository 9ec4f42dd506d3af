// The exact text a user reads for each way a request can fail.
#pragma once

#include <boost/system/error_code.hpp>

#include <cstddef>
#include <string>

namespace velmora {

inline constexpr std::size_t BodyLimit = 1048576;

// Socket errors as "Socket Error # <number>" CR LF and a one-line text ("Host not found.",
// "Connection refused.", "Connection timed out." for an expired bound, else the system's);
// "Connection Closed Gracefully." when the server closed first; TLS errors in the TLS layer's
// words, with the reason a certificate was refused when verifyResult (an X509_V_ code) gives one.
std::string FailureMessage(const boost::system::error_code& error, long verifyResult = 0);

// The form of every socket failure: "Socket Error # <number>" CR LF text.
std::string SocketErrorMessage(int number, const std::string& text);

// A system error (socket, resolver) in the build's own words: failure_message_posix.cpp on
// Linux, failure_message_win.cpp on Windows.
std::string SystemFailureMessage(const boost::system::error_code& error);

}  // namespace velmora
