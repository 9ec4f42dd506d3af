// The real executable on a network whose way out is a proxy: Debian's squid, named by the
// variables as users set them; the program runs without a display, so a failure is its one line
// on standard error.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>

#include "loopback_server.h"
#include "program_run.h"
#include "squid_proxy.h"
#include "test_ca.h"
#include "update_files.h"

namespace velmora {
namespace {

using test::ExitTimeout;
using test::TEnvironment;

class ThroughAProxy : public test::ProgramRun {
protected:
    const test::TXvfb& Screen() const override { return xvfb; }

    // No display, the proxy variables set as given and every other one unset.
    static TEnvironment Headless(const TEnvironment& proxyVariables) {
        TEnvironment environment{
            {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                                 "no_proxy", "NO_PROXY"}) {
            environment[name] = std::nullopt;
        }
        for (const auto& [name, value] : proxyVariables) environment[name] = value;
        return environment;
    }

    std::string Squid() const { return "http://127.0.0.1:" + std::to_string(squid.OpenPort()); }

    test::TXvfb xvfb;
    test::TSquidProxy squid;
};

TEST_F(ThroughAProxy, ReachesAnHttpDescriptorThroughSquidAndEndsSilently) {
    ServeDescriptor("1.1.0.3");
    Install("1.1.0.3");

    auto velmora = StartVelmora(Headless({{"http_proxy", Squid()}}));

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
    const std::string address = "http://127.0.0.1:" + port + "/quaderno/version.xml";
    const std::string log = squid.AccessLogWith(" GET ");
    EXPECT_NE(log.find(" HEAD " + address + " "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET " + address + " "), std::string::npos) << log;
}

TEST_F(ThroughAProxy, TunnelsHttpsThroughSquidAndShowsTheSameNewerVersion) {
    const test::TTestCa ca;
    const test::TTrustScope trust(ca.CertificatePem());
    test::TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
    server.AnswerAll(test::Answer200(test::QuadernoDescriptor("1.2.0.0", "https://www.example.com/dl")));
    Install("");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", server.Url("/v.xml")));

    auto velmora = StartVelmora(Headless({{"https_proxy", Squid()}, {"http_proxy", "socks5://never.used"}}));

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    // What the window would show, as without a proxy.
    EXPECT_NE(ProgramErrors().find("1.2.0.0"), std::string::npos) << ProgramErrors();
    EXPECT_EQ(server.Requests().size(), 2u);
    const std::string log = squid.AccessLogWith("CONNECT");
    EXPECT_NE(log.find(" CONNECT 127.0.0.1:" + std::to_string(server.Port()) + " "), std::string::npos) << log;
}

TEST_F(ThroughAProxy, GoesDirectForAHostInNoProxy) {
    ServeDescriptor("1.1.0.3");
    Install("1.1.0.3");

    auto velmora = StartVelmora(Headless({{"http_proxy", Squid()}, {"NO_PROXY", "localhost, 127.0.0.1"}}));

    EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
    EXPECT_EQ(ProgramErrors(), "");
    EXPECT_EQ(squid.AccessLog().find("version.xml"), std::string::npos) << squid.AccessLog();
}

TEST_F(ThroughAProxy, NamesAProxyItCannotUseOrReachWithoutItsPassword) {
    test::TLoopbackServer server;
    Install("");
    app.Write("VelmoraConfig.xml", test::QuadernoConfig("1.1.0.3", server.Url("/v.xml")));
    std::uint16_t closed = 0;
    {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closed = acceptor.local_endpoint().port();
    }
    const std::string down = "127.0.0.1:" + std::to_string(closed);
    struct TCase {
        TEnvironment variables;
        std::string errors;
    };
    const TCase cases[] = {
        {{{"http_proxy", "socks5://bob:hunter2@proxy.corp:1080"}},
         "Velmora: The proxy setting http_proxy is not a proxy address Velmora can use: "
         "socks5://bob:***@proxy.corp:1080.\n"},
        {{{"all_proxy", "http://bob:hunter2@" + down}},
         "Velmora: Proxy " + down + ": Socket Error # 111\nConnection refused.\n"},
    };
    for (const auto& c : cases) {
        auto velmora = StartVelmora(Headless(c.variables));
        EXPECT_EQ(velmora->Wait(ExitTimeout), 0);
        EXPECT_EQ(ProgramErrors(), c.errors);
    }
    EXPECT_EQ(server.Connections(), 0u);
}

}  // namespace
}  // namespace velmora
