// The client through a proxy of the tests' own: the loopback server in the proxy's place records
// the exact bytes and plays what squid cannot (a silent, closing or hostile proxy).
#include "http/http_client.h"

#include "failure_of.h"
#include "loopback_server.h"
#include "socket_messages.h"
#include "update_files.h"

#ifndef _WIN32
#include "built_tls.h"
#endif

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::FailureOf;
using test::TConnectionScript;
using test::TLoopbackServer;
using namespace std::chrono_literals;

const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";
const std::string OkDescriptor = test::Answer200(Descriptor);
// No look-up of this name would succeed: through a proxy the client must make none.
const std::string Unresolvable = "updates.invalid";
const std::string HeaderLines =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
    "Accept-Encoding: identity\r\nUser-Agent: Mozilla/5.0\r\n";

std::uint16_t ClosedPort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

TProxy LoopbackProxy(std::uint16_t port, const std::string& user = "", const std::string& password = "") {
    return {"127.0.0.1", port, user, password};
}

TProxyRoutes Through(std::vector<std::optional<TProxy>> routes) {
    return [routes](const TUrl&) { return routes; };
}

std::string Named(std::uint16_t port) {
    return "Proxy 127.0.0.1:" + std::to_string(port) + ": ";
}

class ProxyClient : public ::testing::Test {
protected:
#ifndef _WIN32
    ProxyClient() {
        test::UseBuiltTlsModule();
    }
#endif
};

TEST_F(ProxyClient, SendsTheAbsoluteAddressAndTheCredentialsOnOneConnection) {
    struct TCase {
        std::string address;
        std::string user, password;
        std::string target, host, credentials;
    };
    const TCase cases[] = {
        {"http://" + Unresolvable + "/v.xml?app=demo", "", "", "http://" + Unresolvable + "/v.xml?app=demo",
         Unresolvable, ""},
        {"http://" + Unresolvable + ":8080\\app\\v.xml#top", "bob", "s3cr:t@",
         "http://" + Unresolvable + ":8080/app/v.xml", Unresolvable + ":8080",
         "Proxy-Authorization: Basic Ym9iOnMzY3I6dEA=\r\n"},
        {"http://[fd00::5]:81/", "bob", "", "http://[fd00::5]:81/", "[fd00::5]:81",
         "Proxy-Authorization: Basic Ym9iOg==\r\n"},
    };
    for (const auto& c : cases) {
        TLoopbackServer proxy;
        proxy.AnswerAll(OkDescriptor);
        THttpClient client(30s, Through({LoopbackProxy(proxy.Port(), c.user, c.password)}));
        client.Head(c.address);
        EXPECT_EQ(client.Get(c.address), Descriptor);
        const auto request = [&](const std::string& method) {
            return method + " " + c.target + " HTTP/1.1\r\nHost: " + c.host + "\r\n" + HeaderLines + c.credentials +
                   "\r\n";
        };
        EXPECT_EQ(proxy.Requests(), (std::vector<std::string>{request("HEAD"), request("GET")})) << c.address;
        EXPECT_EQ(proxy.RequestConnections(), (std::vector<std::size_t>{0, 0})) << c.address;
    }
}

TEST_F(ProxyClient, AsksForATunnelWithTheServersNameAndPort) {
    TLoopbackServer proxy;
    proxy.OnConnection(TConnectionScript().Answer("HTTP/1.1 403 Forbidden\r\nContent-Length: 4\r\n\r\nNope"));
    proxy.OnConnection(TConnectionScript().Answer("HTTP/1.1 502 Bad Gateway\r\n\r\n").Close());
    THttpClient client(30s, Through({LoopbackProxy(proxy.Port(), "bob", "s3cr:t@")}));
    EXPECT_EQ(FailureOf([&] { client.Head("https://" + Unresolvable + "/v.xml"); }),
              Named(proxy.Port()) + "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(FailureOf([&] { client.Head("https://[fd00::5]:8443/v.xml"); }),
              Named(proxy.Port()) + "HTTP/1.1 502 Bad Gateway");
    const std::string credentials = "Proxy-Authorization: Basic Ym9iOnMzY3I6dEA=\r\n\r\n";
    EXPECT_EQ(proxy.Requests(),
              (std::vector<std::string>{
                  "CONNECT " + Unresolvable + ":443 HTTP/1.1\r\nHost: " + Unresolvable + ":443\r\n" + credentials,
                  "CONNECT [fd00::5]:8443 HTTP/1.1\r\nHost: [fd00::5]:8443\r\n" + credentials}));
}

TEST_F(ProxyClient, NamesTheProxyInEveryFailureBeforeTheServer) {
    struct TCase {
        std::string label;
        TConnectionScript script;
        std::string message;  // after "Proxy 127.0.0.1:<port>: "
    };
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    const TCase cases[] = {
        {"closes", TConnectionScript().Read().Close(), "Connection Closed Gracefully."},
        {"silent", TConnectionScript().Read().Stall(), test::TimedOut},
        {"silent before the request", TConnectionScript().Stall(), test::TimedOut},
        {"not HTTP", TConnectionScript().Answer("SSH-2.0-OpenSSH_9.2\r\n\r\n"), "Invalid HTTP response: bad version"},
        {"asks for credentials",
         TConnectionScript().Answer("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic "
                                    "realm=\"corp\"\r\nProxy-Authenticate: Negotiate\r\nContent-Length: 0\r\n\r\n"),
         "HTTP/1.1 407 Proxy Authentication Required"},
        {"bytes after the tunnel's answer", TConnectionScript().Answer(established + "HELLO"),
         "Invalid HTTP response: data after the answer to CONNECT"},
        {"bytes after the tunnel's answer, a body it announced",
         TConnectionScript().Answer("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nHELLO"),
         "Invalid HTTP response: data after the answer to CONNECT"},
    };
    for (const auto& c : cases) {
        for (const std::string scheme : {"http", "https"}) {
            // The tunnel's own answers mean nothing to plain http.
            if (scheme == "http" && c.label.starts_with("bytes after")) continue;
            TLoopbackServer proxy;
            proxy.OnConnection(c.script);
            THttpClient client(300ms, Through({LoopbackProxy(proxy.Port())}));
            EXPECT_EQ(FailureOf([&] { client.Head(scheme + "://" + Unresolvable + "/v.xml"); }),
                      Named(proxy.Port()) + c.message)
                << c.label << " for " << scheme;
        }
    }
}

TEST_F(ProxyClient, ReportsTheServersAnswersAsWithoutAProxy) {
    TLoopbackServer proxy;
    proxy.AnswerAll("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    THttpClient client(30s, Through({LoopbackProxy(proxy.Port())}));
    EXPECT_EQ(FailureOf([&] { client.Get("http://" + Unresolvable + "/v.xml"); }), "HTTP/1.1 404 Not Found");
}

TEST_F(ProxyClient, NamesAProxyThatCannotBeReached) {
    const std::uint16_t closed = ClosedPort();
    for (const std::string scheme : {"http", "https"}) {
        THttpClient client(30s, Through({LoopbackProxy(closed)}));
        EXPECT_EQ(FailureOf([&] { client.Head(scheme + "://" + Unresolvable + "/v.xml"); }),
                  Named(closed) + test::ConnectionRefused);
        // A label over 63 characters fails in the resolver itself, without asking any name server.
        const std::string name = std::string(64, 'p') + ".invalid";
        THttpClient unnamed(30s, Through({TProxy{name, 3128, "bob", "hunter2"}}));
        EXPECT_EQ(FailureOf([&] { unnamed.Head(scheme + "://" + Unresolvable + "/v.xml"); }),
                  "Proxy " + name + ":3128: " + test::HostNotFound);
    }
}

TEST_F(ProxyClient, TriesTheRoutesInOrder) {
    const std::uint16_t closed = ClosedPort();
    TLoopbackServer proxy;
    proxy.AnswerAll(OkDescriptor);
    THttpClient viaSecond(30s, Through({LoopbackProxy(closed), LoopbackProxy(proxy.Port()), std::nullopt}));
    EXPECT_EQ(viaSecond.Get("http://" + Unresolvable + "/v.xml"), Descriptor);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_TRUE(proxy.Requests()[0].starts_with("GET http://" + Unresolvable + "/v.xml HTTP/1.1\r\n"));

    TLoopbackServer server;
    server.AnswerAll(OkDescriptor);
    THttpClient direct(30s, Through({LoopbackProxy(closed), std::nullopt}));
    EXPECT_EQ(direct.Get(server.Url("/v.xml")), Descriptor);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(server.Requests()[0].starts_with("GET /v.xml HTTP/1.1\r\n"));

    // The last way out's failure is the one reported.
    const std::uint16_t alsoClosed = ClosedPort();
    THttpClient none(30s, Through({LoopbackProxy(closed), LoopbackProxy(alsoClosed)}));
    EXPECT_EQ(FailureOf([&] { none.Head("http://" + Unresolvable + "/v.xml"); }),
              Named(alsoClosed) + test::ConnectionRefused);
}

TEST_F(ProxyClient, BoundsTheWholeExchangeThroughTheProxy) {
    // A proxy that answers slowly at every step must not stretch the bound.
    TLoopbackServer proxy;
    proxy.OnConnection(TConnectionScript()
                           .Read()
                           .Stall(200ms)
                           .Send("HTTP/1.1 200 OK\r\n")
                           .Stall(200ms)
                           .Send("Content-Length: 0\r\n\r\n"));
    THttpClient client(300ms, Through({LoopbackProxy(proxy.Port())}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FailureOf([&] { client.Head("http://" + Unresolvable + "/v.xml"); }),
              Named(proxy.Port()) + test::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

    // Past the tunnel's answer the server is reached: its silence is its own, within the same bound.
    TLoopbackServer tunnel;
    tunnel.OnConnection(
        TConnectionScript().Read().Stall(200ms).Send("HTTP/1.1 200 Connection established\r\n\r\n").Stall());
    THttpClient secure(300ms, Through({LoopbackProxy(tunnel.Port())}));
    const auto secureStart = std::chrono::steady_clock::now();
    EXPECT_EQ(FailureOf([&] { secure.Head("https://" + Unresolvable + "/v.xml"); }), test::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - secureStart, 2s);
}

}  // namespace
}  // namespace velmora
