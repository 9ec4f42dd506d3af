// The socket layer's failures as the user reads them: the same texts on both builds, with each
// system's own error numbers.
#pragma once

#include <string>

namespace velmora::test {

#ifdef _WIN32
inline const std::string ConnectionRefused = "Socket Error # 10061\r\nConnection refused.";
inline const std::string ConnectionReset = "Socket Error # 10054\r\nConnection reset by peer.";
inline const std::string HostNotFound = "Socket Error # 11001\r\nHost not found.";
inline const std::string TimedOut = "Socket Error # 10060\r\nConnection timed out.";
#else
inline const std::string ConnectionRefused = "Socket Error # 111\r\nConnection refused.";
inline const std::string ConnectionReset = "Socket Error # 104\r\nConnection reset by peer";
inline const std::string HostNotFound = "Socket Error # 1\r\nHost not found.";
inline const std::string TimedOut = "Socket Error # 110\r\nConnection timed out.";
#endif

}  // namespace velmora::test
