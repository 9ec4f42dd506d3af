/*
 * Starts and stops squid through a build machine script, with files in one temporary folder as the
 * way back: the constructor waits for the ports the script reports, and AccessLogWith polls the
 * log there.
 */
#include "squid_peer_win.h"

#include "build_machine_win.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace velmora::test {

TSquidPeer::TSquidPeer(const std::vector<std::string>& names) : unixFolder_(UnixPath(folder_.Path())) {
    std::string hosts = "127.0.0.1";
    for (const std::string& name : names) hosts += " " + name;
    folder_.Write("hosts", hosts + "\n");
    StartBuildMachineScript(VELMORA_SQUID_PEER_SCRIPT, "start \"" + unixFolder_ + "\"");
    std::istringstream ports(AwaitFile(folder_.Path() / "ports", folder_.Path() / "squid_peer.log",
                                       [](const std::string&) { return true; }));
    // The configuration's auth port too, which no Windows test signs in to.
    std::uint16_t authPort = 0;
    ports >> openPort_ >> authPort >> noTunnelPort_;
}

TSquidPeer::~TSquidPeer() {
    // An exception must not leave a destructor. The wait keeps folder_, removed after this body,
    // in place until the stop is reported.
    try {
        StartBuildMachineScript(VELMORA_SQUID_PEER_SCRIPT, "stop \"" + unixFolder_ + "\"");
        AwaitFile(folder_.Path() / "stopped", folder_.Path() / "squid_peer.log",
                  [](const std::string&) { return true; });
    } catch (const std::exception&) {
    }
}

std::string TSquidPeer::AccessLogWith(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto log = folder_.Path() / "access.log";
    // A log not yet created counts as empty.
    std::string lines = std::filesystem::exists(log) ? ReadWholeFile(log) : std::string();
    while (lines.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::filesystem::exists(log)) lines = ReadWholeFile(log);
    }
    return lines;
}

}  // namespace velmora::test
