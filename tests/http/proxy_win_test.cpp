// The client through the proxy that the Wine prefix's Internet settings name: squid from the
// manual setting and from a configuration script on loopback, the failures named by the proxy,
// and a proxy of our own that asks for Negotiate or NTLM. The settings are read once per process,
// as in the program: each case is a process of its own (as ctest runs them), and runs alone.
#include "http/http_client.h"

#include "failure_of.h"
#include "internet_settings_win.h"
#include "loopback_server.h"
#include "socket_messages.h"
#include "squid_peer_win.h"
#include "tls_peer_win.h"

#include "core/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using test::FailureOf;
using test::TConnectionScript;
using test::TLoopbackServer;
using test::TScopedInternetSettings;
using test::TSquidPeer;

const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";
const std::string DescriptorResponse =
    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Descriptor.size()) + "\r\n\r\n" + Descriptor;

std::string Proxy(std::uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

// A port nothing listens on.
std::uint16_t ClosedPort() {
    const TLoopbackServer gone;
    return gone.Port();
}

std::string ScriptResponse(const std::string& script) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
           std::to_string(script.size()) + "\r\n\r\n" + script;
}

TEST(ProxyWin, ManualProxyCarriesHttpAndHttps) {
    const TSquidPeer squid;
    TLoopbackServer server;
    server.AnswerAll(DescriptorResponse);
    const TScopedInternetSettings settings(
        {false, "", "http=" + Proxy(squid.OpenPort()) + ";https=" + Proxy(squid.OpenPort()), "<local>"});
    const std::string address = "http://updates.example.com:" + std::to_string(server.Port()) + "/v.xml";
    THttpClient client;
    client.Head(address);
    EXPECT_EQ(client.Get(address), Descriptor);
    const std::string log = squid.AccessLogWith("GET " + address);
    EXPECT_NE(log.find("HEAD " + address), std::string::npos) << log;
    EXPECT_NE(log.find("GET " + address), std::string::npos) << log;

    const test::TTestCertificates certificates;
    const test::TTlsRelay relay(certificates, "other-name", server);
    const std::string secure = relay.Url("/v.xml", "updates.example.com");
    {
        THttpClient secureClient;
        secureClient.Head(secure);
        EXPECT_EQ(secureClient.Get(secure), Descriptor);
    }
    // Squid logs a tunnel once it is closed.
    const std::string tunnel = "CONNECT updates.example.com:" + std::to_string(relay.Port());
    EXPECT_NE(squid.AccessLogWith(tunnel).find(tunnel), std::string::npos);
}

TEST(ProxyWin, ConfigurationScriptOnLoopbackChoosesTheProxyOrDirect) {
    const TSquidPeer squid;
    TLoopbackServer server;
    server.AnswerAll(DescriptorResponse);
    TLoopbackServer scriptServer;
    scriptServer.AnswerAll(
        ScriptResponse("function FindProxyForURL(url, host) {\n"
                       "  if (host == \"updates.bypassed.invalid\") return \"DIRECT\";\n"
                       "  return \"PROXY " +
                       Proxy(squid.OpenPort()) +
                       "; DIRECT\";\n"
                       "}\n"));
    // The manual proxy is down: it would be used only if the script failed.
    const TScopedInternetSettings settings({false, scriptServer.Url("/proxy.pac"), Proxy(ClosedPort()), ""});
    const std::string address = "http://updates.example.com:" + std::to_string(server.Port()) + "/v.xml";
    THttpClient client;
    EXPECT_EQ(client.Get(address), Descriptor);
    EXPECT_NE(squid.AccessLogWith("GET " + address).find("GET " + address), std::string::npos);
    // Direct: the client looks the name up itself, and no proxy is named in the failure.
    EXPECT_EQ(FailureOf([&] { client.Head("http://updates.bypassed.invalid/v.xml"); }), test::HostNotFound);
    // The script was fetched once for the run.
    EXPECT_EQ(scriptServer.Requests().size(), 1u);
}

// A list of proxies is tried in order: the next one when the previous cannot be reached.
TEST(ProxyWin, SeveralProxiesAreTriedInOrder) {
    const TSquidPeer squid;
    TLoopbackServer server;
    server.AnswerAll(DescriptorResponse);
    const TScopedInternetSettings settings(
        {false, "", "http=" + Proxy(ClosedPort()) + ";http=" + Proxy(squid.OpenPort()), ""});
    const std::string address = "http://updates.example.com:" + std::to_string(server.Port()) + "/v.xml";
    THttpClient client;
    EXPECT_EQ(client.Get(address), Descriptor);
    EXPECT_NE(squid.AccessLogWith("GET " + address).find("GET " + address), std::string::npos);
}

TEST(ProxyWin, ProxyThatIsDownIsNamed) {
    const std::uint16_t down = ClosedPort();
    const TScopedInternetSettings settings({false, "", Proxy(down), ""});
    THttpClient client;
    for (const char* address : {"http://updates.example.com/v.xml", "https://updates.example.com/v.xml"}) {
        EXPECT_EQ(FailureOf([&] { client.Head(address); }), "Proxy " + Proxy(down) + ": " + test::ConnectionRefused)
            << address;
    }
}

TEST(ProxyWin, RefusedTunnelIsNamed) {
    const TSquidPeer squid;
    const TScopedInternetSettings settings({false, "", Proxy(squid.NoTunnelPort()), ""});
    THttpClient client;
    EXPECT_EQ(FailureOf([&] { client.Head("https://updates.example.com/v.xml"); }),
              "Proxy " + Proxy(squid.NoTunnelPort()) + ": HTTP/1.1 403 Forbidden");
}

TEST(ProxyWin, UnusableManualProxyIsNamedBeforeAnyConnection) {
    const TScopedInternetSettings settings({false, "", "http=proxy.corp:8o8o", ""});
    THttpClient client;
    EXPECT_EQ(FailureOf([&] { client.Head("http://updates.example.com/v.xml"); }),
              "The proxy setting ProxyServer is not a proxy address Velmora can use: http=proxy.corp:8o8o");
    // Another scheme's pair is no concern of this address, and the machine itself is always direct.
    TLoopbackServer server;
    server.AnswerAll(DescriptorResponse);
    EXPECT_EQ(client.Get(server.Url("/v.xml")), Descriptor);
}

std::string ProxyAuthenticationRequired(const std::string& challenges) {
    return "HTTP/1.1 407 Proxy Authentication Required\r\n" + challenges + "Content-Length: 0\r\n\r\n";
}

// The Proxy-Authorization value of a request's raw bytes; empty when it has none.
std::string ProxyAuthorization(const std::string& request) {
    const std::string name = "\r\nProxy-Authorization: ";
    const auto at = request.find(name);
    if (at == std::string::npos) return {};
    const auto start = at + name.size();
    return request.substr(start, request.find("\r\n", start) - start);
}

// A proxy of our own asks for Negotiate or NTLM; the logged-on user's NTLM negotiation goes on the
// same connection. Wine's NTLM (Samba's ntlm_auth, no winbind service) has no password of the user
// to answer the proxy's challenge with, so the exchange ends there: the 407 names the proxy.
TEST(ProxyWin, NtlmHandshakeWithTheProxyOnOneConnection) {
    TLoopbackServer proxy;
    // An NTLM challenge message: signature, type 2, no target name, flags, the server's challenge.
    std::string challenge(
        "NTLMSSP\0\2\0\0\0\0\0\0\0\x38\0\0\0\x05\x82\x89\xa2"
        "ABCDEFGH",
        32);
    challenge += std::string(8, '\0') + std::string("\0\0\0\0\x38\0\0\0", 8) + std::string("\x06\x01\0\0\0\0\0\x0f", 8);
    const TScopedInternetSettings settings({false, "", Proxy(proxy.Port()), ""});
    struct TCase {
        std::string address;
        std::string requestLine;
    };
    const TCase cases[] = {
        {"http://updates.example.com/v.xml", "HEAD http://updates.example.com/v.xml HTTP/1.1\r\n"},
        {"https://updates.example.com/v.xml", "CONNECT updates.example.com:443 HTTP/1.1\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.address);
        proxy.OnConnection(
            TConnectionScript()
                .Answer(ProxyAuthenticationRequired("Proxy-Authenticate: Negotiate\r\n"
                                                    "Proxy-Authenticate: NTLM\r\n"
                                                    "Proxy-Authenticate: Basic realm=\"corp\"\r\n"))
                .Answer(ProxyAuthenticationRequired("Proxy-Authenticate: NTLM " + EncodeBase64(challenge) + "\r\n"))
                .Answer(DescriptorResponse));
        const std::size_t before = proxy.Requests().size();
        THttpClient client;
        const std::string failure = FailureOf([&] { client.Head(c.address); });
        const std::vector<std::string> all = proxy.Requests();
        const std::vector<std::string> requests(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].rfind(c.requestLine, 0), 0u) << requests[0];
        EXPECT_EQ(ProxyAuthorization(requests[0]), "");
        // The negotiation, on the same connection: "NTLM" and the package's NEGOTIATE_MESSAGE.
        EXPECT_EQ(requests[1].rfind(c.requestLine, 0), 0u) << requests[1];
        const std::string negotiate = ProxyAuthorization(requests[1]);
        ASSERT_EQ(negotiate.rfind("NTLM ", 0), 0u) << negotiate;
        const std::optional<std::string> message = DecodeBase64(negotiate.substr(5));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->substr(0, 12), std::string("NTLMSSP\0\1\0\0\0", 12));
        const std::vector<std::size_t> connections = proxy.RequestConnections();
        EXPECT_EQ(connections[before], connections[before + 1]);
        EXPECT_EQ(failure, "Proxy " + Proxy(proxy.Port()) + ": HTTP/1.1 407 Proxy Authentication Required");
    }
}

TEST(ProxyWin, GivesUpWhereNoSchemeOfTheSystemIsOfferedOrTheTokenIsRefused) {
    TLoopbackServer proxy;
    proxy.OnConnection(
        TConnectionScript().Answer(ProxyAuthenticationRequired("Proxy-Authenticate: Basic realm=\"corp\"\r\n")));
    proxy.OnConnection(TConnectionScript()
                           .Answer(ProxyAuthenticationRequired("Proxy-Authenticate: NTLM\r\n"))
                           .Answer(ProxyAuthenticationRequired("Proxy-Authenticate: NTLM\r\n")));
    const TScopedInternetSettings settings({false, "", Proxy(proxy.Port()), ""});
    const std::string refused = "Proxy " + Proxy(proxy.Port()) + ": HTTP/1.1 407 Proxy Authentication Required";
    THttpClient client;
    EXPECT_EQ(FailureOf([&] { client.Head("http://updates.example.com/v.xml"); }), refused);
    EXPECT_EQ(proxy.Requests().size(), 1u);
    THttpClient again;
    EXPECT_EQ(FailureOf([&] { again.Head("http://updates.example.com/v.xml"); }), refused);
    EXPECT_EQ(proxy.Requests().size(), 3u);
}

}  // namespace
}  // namespace velmora
