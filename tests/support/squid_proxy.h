// Debian's squid as the tests' proxy, on loopback at free ports, with the tests' configuration
// (squid.conf.in) and a password file, cache and log folder of its own; started by the test and
// ended with it, no system service.
#pragma once

#include "child_process.h"
#include "temp_folder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velmora::test {

// The one user the authenticating port knows, and his password "s3cr:t@" as an address carries it,
// percent-encoded; squid.passwd holds the password's hash (`openssl passwd -apr1`).
inline const std::string SquidUser = "bob";
inline const std::string SquidPasswordEncoded = "s3cr%3At%40";

class TSquidProxy {
public:
    // Returns once every port accepts connections.
    TSquidProxy();
    ~TSquidProxy();
    TSquidProxy(const TSquidProxy&) = delete;
    TSquidProxy& operator=(const TSquidProxy&) = delete;

    // Plain http and CONNECT for anyone.
    std::uint16_t OpenPort() const { return openPort_; }
    // The same, for SquidUser with SquidPassword only (Basic); 407 for anyone else.
    std::uint16_t AuthPort() const { return authPort_; }
    // Plain http for anyone; every CONNECT refused with 403.
    std::uint16_t NoTunnelPort() const { return noTunnelPort_; }

    // The access log's lines so far, once one of them holds text (waiting a little for squid,
    // which writes a line when a transaction ends); the lines as they are when none does in time.
    std::string AccessLogWith(const std::string& text) const;
    // The access log's lines at this moment.
    std::string AccessLog() const;

private:
    TTempFolder folder_;
    std::uint16_t openPort_ = 0;
    std::uint16_t authPort_ = 0;
    std::uint16_t noTunnelPort_ = 0;
    std::unique_ptr<TChildProcess> squid_;
};

}  // namespace velmora::test
