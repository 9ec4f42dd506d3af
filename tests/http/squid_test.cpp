// The client through Debian's squid, its proxy named by the variables as users set them.
#include "http/http_client.h"

#include "built_tls.h"
#include "failure_of.h"
#include "loopback_server.h"
#include "proxy_variables.h"
#include "socket_messages.h"
#include "squid_proxy.h"
#include "test_ca.h"
#include "update_files.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using test::FailureOf;
using test::TLoopbackServer;
using test::TProxyVariables;
using test::TSquidProxy;

const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";

std::string At(std::uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

class Squid : public ::testing::Test {
protected:
    Squid() {
        test::UseBuiltTlsModule();
        plain.AnswerAll(test::Answer200(Descriptor));
        secure.AnswerAll(test::Answer200(Descriptor));
    }

    // HEAD then GET of both servers' descriptor; "ok" or the first failure.
    std::string Check(const std::string& url) {
        return FailureOf([&] {
            THttpClient client;
            client.Head(url);
            if (client.Get(url) != Descriptor) throw TFailure("wrong descriptor");
        });
    }

    test::TTestCa ca;
    test::TTrustScope trust{ca.CertificatePem()};
    TSquidProxy squid;
    TLoopbackServer plain;
    // For its name alone: through the tunnel the name checked is the server's, never the proxy's.
    TLoopbackServer secure{ca.IssueServer({"localhost"})};

    std::string SecureUrl() const { return "https://localhost:" + std::to_string(secure.Port()) + "/v.xml"; }
};

TEST_F(Squid, CarriesHttpAndTunnelsHttps) {
    TProxyVariables variables(
        {{"http_proxy", "http://" + At(squid.OpenPort())}, {"https_proxy", At(squid.OpenPort())}});
    EXPECT_EQ(Check(plain.Url("/v.xml")), "(no failure)");
    EXPECT_EQ(Check(SecureUrl()), "(no failure)");
    const std::string log = squid.AccessLogWith("CONNECT");
    EXPECT_NE(log.find(" HEAD http://" + At(plain.Port()) + "/v.xml "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET http://" + At(plain.Port()) + "/v.xml "), std::string::npos) << log;
    EXPECT_NE(log.find(" CONNECT localhost:" + std::to_string(secure.Port()) + " "), std::string::npos) << log;
    // Through the tunnel the server is spoken to as without a proxy, both requests on one connection.
    ASSERT_EQ(secure.Requests().size(), 2u);
    EXPECT_TRUE(secure.Requests()[0].starts_with(
        "HEAD /v.xml HTTP/1.1\r\nHost: localhost:" + std::to_string(secure.Port()) + "\r\n"));
    EXPECT_EQ(secure.RequestConnections(), (std::vector<std::size_t>{0, 0}));
}

TEST_F(Squid, AuthenticatesWithTheAddresssCredentials) {
    const std::string proxy = At(squid.AuthPort());
    const std::string name = "Proxy " + proxy + ": ";
    const std::string refused = name + "HTTP/1.1 407 Proxy Authentication Required";
    struct TCase {
        std::string proxyAddress;
        std::string result;
    };
    const TCase cases[] = {
        {"http://" + test::SquidUser + ":" + test::SquidPasswordEncoded + "@" + proxy, "(no failure)"},
        {proxy, refused},
        {test::SquidUser + ":wrong@" + proxy, refused},
    };
    for (const auto& c : cases) {
        TProxyVariables variables({{"http_proxy", c.proxyAddress}, {"https_proxy", c.proxyAddress}});
        EXPECT_EQ(Check(plain.Url("/v.xml")), c.result) << c.proxyAddress;
        EXPECT_EQ(Check(SecureUrl()), c.result) << c.proxyAddress;
    }
}

TEST_F(Squid, RefusingATunnelOrDownIsNamed) {
    boost::asio::io_context io;
    std::uint16_t closed = 0;
    {
        boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closed = acceptor.local_endpoint().port();
    }
    {
        TProxyVariables variables(std::map<std::string, std::string>{{"all_proxy", At(squid.NoTunnelPort())}});
        EXPECT_EQ(Check(plain.Url("/v.xml")), "(no failure)");
        EXPECT_EQ(Check(SecureUrl()), "Proxy " + At(squid.NoTunnelPort()) + ": HTTP/1.1 403 Forbidden");
    }
    TProxyVariables variables(std::map<std::string, std::string>{{"all_proxy", "http://bob:hunter2@" + At(closed)}});
    EXPECT_EQ(Check(SecureUrl()), "Proxy " + At(closed) + ": " + test::ConnectionRefused);
}

TEST_F(Squid, NoProxyGoesDirect) {
    TProxyVariables variables({{"http_proxy", At(squid.OpenPort())},
                               {"https_proxy", At(squid.OpenPort())},
                               {"no_proxy", "example.com, 127.0.0.0/8, LOCALHOST"}});
    EXPECT_EQ(Check(plain.Url("/v.xml")), "(no failure)");
    EXPECT_EQ(Check(SecureUrl()), "(no failure)");
    ASSERT_EQ(plain.Requests().size(), 2u);
    EXPECT_TRUE(plain.Requests()[0].starts_with("HEAD /v.xml HTTP/1.1\r\n")) << plain.Requests()[0];
    EXPECT_EQ(squid.AccessLog().find("v.xml"), std::string::npos) << squid.AccessLog();
}

}  // namespace
}  // namespace velmora
