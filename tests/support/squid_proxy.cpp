#include "squid_proxy.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <signal.h>

#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

namespace velmora::test {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Ports free at the moment of asking; another program may take one before squid does, and then
// squid ends and is started again on others.
std::vector<std::uint16_t> FreePorts(std::size_t count) {
    asio::io_context io;
    std::vector<tcp::acceptor> acceptors;
    std::vector<std::uint16_t> ports;
    for (std::size_t i = 0; i < count; ++i) {
        acceptors.emplace_back(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        ports.push_back(acceptors.back().local_endpoint().port());
    }
    return ports;
}

bool Accepts(std::uint16_t port) {
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({asio::ip::make_address("127.0.0.1"), port}, error);
    return !error;
}

// The tests' one configuration (squid.conf.in), filled in: ports open, auth and notunnel, in order.
std::string Configuration(const std::string& folder, const std::vector<std::uint16_t>& ports) {
    std::string text = ReadWholeFile(VELMORA_SQUID_SUPPORT "/squid.conf.in");
    const std::pair<std::string, std::string> values[] = {
        {"@OPEN_PORT@", std::to_string(ports[0])},
        {"@AUTH_PORT@", std::to_string(ports[1])},
        {"@NOTUNNEL_PORT@", std::to_string(ports[2])},
        {"@HOSTS_FILE@", "/etc/hosts"},
        {"@FOLDER@", folder},
    };
    for (const auto& [name, value] : values) {
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
            text.replace(at, name.size(), value);
        }
    }
    return text;
}

}  // namespace

TSquidProxy::TSquidProxy() {
    const std::string folder = folder_.Folder();
    // Squid started by root works as its own user, which writes the logs here.
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    folder_.Write("passwd", ReadWholeFile(VELMORA_SQUID_SUPPORT "/squid.passwd"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::vector<std::uint16_t> ports = FreePorts(3);
        folder_.Write("squid.conf", Configuration(folder_.Path().string(), ports));
        squid_ = std::make_unique<TChildProcess>(std::vector<std::string>{"squid", "-N", "-f", folder + "squid.conf"},
                                                 TEnvironment{}, folder + "squid.out", folder + "squid.err");
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!squid_->Wait(0ms) && std::chrono::steady_clock::now() < deadline) {
            if (Accepts(ports[0]) && Accepts(ports[1]) && Accepts(ports[2])) {
                openPort_ = ports[0];
                authPort_ = ports[1];
                noTunnelPort_ = ports[2];
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        squid_.reset();
    }
    throw std::runtime_error("squid did not start: " + ReadWholeFile(folder_.Path() / "squid.err") +
                             ReadWholeFile(folder_.Path() / "cache.log"));
}

// Ended at once: squid takes seconds over a graceful end, and its helpers end with their pipes.
TSquidProxy::~TSquidProxy() {
    kill(squid_->Pid(), SIGKILL);
    squid_->Wait(std::chrono::seconds(3));
}

std::string TSquidProxy::AccessLog() const {
    return ReadWholeFile(folder_.Path() / "access.log");
}

std::string TSquidProxy::AccessLogWith(const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::string log = AccessLog();
    while (log.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        log = AccessLog();
    }
    return log;
}

}  // namespace velmora::test
