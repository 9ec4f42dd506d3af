#include "squid_proxy.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <signal.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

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

std::string Configuration(const std::string& folder, const std::vector<std::uint16_t>& ports) {
    const std::string on = "http_port 127.0.0.1:";
    return on + std::to_string(ports[0]) + " name=open\n" + on + std::to_string(ports[1]) + " name=auth\n" + on +
           std::to_string(ports[2]) +
           " name=notunnel\n"
           "pid_filename none\n"
           "cache_log " +
           folder +
           "cache.log\n"
           "access_log stdio:" +
           folder +
           "access.log\n"
           "coredump_dir " +
           folder +
           "\n"
           "cache deny all\n"
           "cache_mem 0 MB\n"
           "netdb_filename none\n"
           "pinger_enable off\n"
           "visible_hostname velmora-test\n"
           "shutdown_lifetime 0 seconds\n"
           "auth_param basic program /usr/lib/squid/basic_ncsa_auth " +
           folder +
           "passwd\n"
           "auth_param basic children 1 startup=1 idle=1\n"
           "acl open myportname open\n"
           "acl auth myportname auth\n"
           "acl notunnel myportname notunnel\n"
           "acl CONNECT method CONNECT\n"
           "acl users proxy_auth REQUIRED\n"
           "http_access deny notunnel CONNECT\n"
           "http_access allow notunnel\n"
           "http_access allow open\n"
           "http_access allow auth users\n"
           "http_access deny all\n";
}

}  // namespace

TSquidProxy::TSquidProxy() {
    const std::string folder = folder_.Folder();
    // Squid started by root works as its own user, which writes the logs here.
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms::all);
    const auto hash = RunForOutput({"openssl", "passwd", "-apr1", SquidPassword}, {}, 10s);
    if (!hash) throw std::runtime_error("openssl passwd failed");
    folder_.Write("passwd", SquidUser + ":" + *hash);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::vector<std::uint16_t> ports = FreePorts(3);
        folder_.Write("squid.conf", Configuration(folder, ports));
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
