// Debian's squid as the Windows build's test proxy (squid_peer.sh), on the build machine, started
// from under Wine with the tests' configuration (squid.conf.in) and a cache and log folder of its
// own, and ended with the test.
// It resolves only the names it is given, so the tests' descriptor servers on loopback can be
// addressed by names that the program itself never resolves.
#pragma once

#include "temp_folder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

class TSquidPeer {
public:
    // Returns once its ports accept connections; names: host names squid resolves to 127.0.0.1.
    explicit TSquidPeer(const std::vector<std::string>& names = {"updates.example.com"});
    ~TSquidPeer();
    TSquidPeer(const TSquidPeer&) = delete;
    TSquidPeer& operator=(const TSquidPeer&) = delete;

    // Plain http and CONNECT for anyone.
    std::uint16_t OpenPort() const { return openPort_; }
    // Plain http for anyone; every CONNECT refused with 403.
    std::uint16_t NoTunnelPort() const { return noTunnelPort_; }

    // The access log's lines so far, once one of them holds text (waiting a little for squid,
    // which writes a line when a transaction ends); the lines as they are when none does in time.
    std::string AccessLogWith(const std::string& text) const;

private:
    TTempFolder folder_;
    std::string unixFolder_;
    std::uint16_t openPort_ = 0;
    std::uint16_t noTunnelPort_ = 0;
};

}  // namespace velmora::test
