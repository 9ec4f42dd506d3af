/*
 * Runs the HTTP client over TLS against a loopback server whose certificates come from a CA
 * created for the test. The fixture holds that CA and a trust scope built from its certificate. A
 * test issues an identity for chosen names, scripts the server's answers, and only then lets the
 * client connect. It then compares either the returned body or the exact failure text. Where it
 * matters, the server's own record of requests and connections shows what really crossed the wire.
 */
#include "http/http_client.h"

#include "built_tls.h"
#include "failure_of.h"
#include "loopback_server.h"
#include "test_ca.h"
#include "update_files.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::TConnectionScript;
using test::TLoopbackServer;
using test::TTestCa;
using test::TTrustScope;

const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";
const std::string OkDescriptor = test::Answer200(Descriptor);

std::string GetFailureOf(THttpClient& client, const std::string& url) {
    return test::FailureOf([&] { client.Get(url); });
}

class HttpsTest : public ::testing::Test {
protected:
    // Members are initialised before a constructor's body runs, so the CA and the trust scope
    // exist before this call, and the call comes before any test body creates a client.
    HttpsTest() { test::UseBuiltTlsModule(); }

    TTestCa ca;
    // Must stay declared after ca: its initialiser reads the CA's certificate, and members are
    // built in declaration order.
    TTrustScope trust{ca.CertificatePem()};

    static std::string LocalhostUrl(const TLoopbackServer& server) {
        return "https://localhost:" + std::to_string(server.Port()) + "/v.xml";
    }
};

TEST_F(HttpsTest, FetchesOverOneVerifiedConnection) {
    TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
    server.AnswerAll(OkDescriptor);
    THttpClient client;
    client.Head(server.Url("/v.xml"));
    EXPECT_EQ(client.Get(server.Url("/v.xml")), Descriptor);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
    const auto requests = server.Requests();
    // An ASSERT, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("HEAD /v.xml HTTP/1.1\r\n" + host)) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("GET /v.xml HTTP/1.1\r\n" + host)) << requests[1];
    // Both requests arrived on connection 0, so the GET reused the connection the HEAD had opened.
    EXPECT_EQ(server.RequestConnections(), (std::vector<std::size_t>{0, 0}));
}

TEST_F(HttpsTest, VerifiesAHostName) {
    TLoopbackServer server(ca.IssueServer({"localhost"}));
    server.AnswerAll(OkDescriptor);
    THttpClient client;
    EXPECT_EQ(client.Get(LocalhostUrl(server)), Descriptor);
}

TEST_F(HttpsTest, RefusesWhatCannotBeVerified) {
    // This CA is never given to a trust scope, so a certificate it issues for the right address
    // still fails on its issuer.
    TTestCa stranger;
    struct TCase {
        const char* label;
        test::TTlsIdentity identity;
        bool byName;
        std::string message;
    };
    const TCase cases[] = {
        {"certificate for another name", ca.IssueServer({"updates.example.com"}), false,
         "certificate verify failed: IP address mismatch"},
        {"address certificate asked by name", ca.IssueServer({"127.0.0.1"}), true,
         "certificate verify failed: hostname mismatch"},
        {"untrusted issuer", stranger.IssueServer({"127.0.0.1"}), false,
         "certificate verify failed: unable to get local issuer certificate"},
    };
    for (const auto& c : cases) {
        TLoopbackServer server(c.identity);
        server.AnswerAll(OkDescriptor);
        THttpClient client;
        EXPECT_EQ(GetFailureOf(client, c.byName ? LocalhostUrl(server) : server.Url("/v.xml")), c.message) << c.label;
        // The refusal has to come before the request is sent, not merely before the answer is
        // used.
        EXPECT_TRUE(server.Requests().empty()) << c.label;
    }
}

// An address OpenSSL cannot take for the certificate check (an IPv6 address with a scope) fails
// the request once connected, before any byte is sent.
TEST_F(HttpsTest, FailsWhenTheCertificateCheckCannotBeSetUp) {
    boost::asio::io_context io;
    boost::system::error_code noIpv6;
    // Nothing ever accepts from this acceptor. Listening is enough for the system to complete the
    // client's TCP connection, which the failure under test needs.
    boost::asio::ip::tcp::acceptor acceptor(io);
    acceptor.open(boost::asio::ip::tcp::v6(), noIpv6);
    // Each step runs only if the one before succeeded, so noIpv6 keeps the first error for the
    // skip message. Port 0 lets the system choose a free port, read back below.
    if (!noIpv6) acceptor.bind({boost::asio::ip::make_address("::1"), 0}, noIpv6);
    if (!noIpv6) acceptor.listen(boost::asio::socket_base::max_listen_connections, noIpv6);
    if (noIpv6) GTEST_SKIP() << "no IPv6 loopback: " << noIpv6.message();
    THttpClient client(std::chrono::seconds(2));
    EXPECT_EQ(GetFailureOf(client, "https://[::1%1]:" + std::to_string(acceptor.local_endpoint().port()) + "/v.xml"),
              "TLS set-up failed: the server's identity cannot be checked for ::1%1");
}

TEST_F(HttpsTest, ReportsAServerThatSpeaksNoTls) {
    TLoopbackServer server;
    // The client takes the plain text for a TLS record header: "H" stands where the record type
    // belongs and "TT" where the version does, hence the message.
    server.OnConnection(TConnectionScript().Send("HTTP/1.1 400 Bad Request\r\n\r\n").Close());
    THttpClient client;
    EXPECT_EQ(GetFailureOf(client, "https://127.0.0.1:" + std::to_string(server.Port()) + "/v.xml"),
              "wrong version number");
}

TEST_F(HttpsTest, ReportsAClosedConnection) {
    TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
    server.OnConnection(TConnectionScript().Read().Close());
    THttpClient client;
    EXPECT_EQ(GetFailureOf(client, server.Url("/v.xml")), "Connection Closed Gracefully.");
}

// A TLS connection the server ends without TLS's closing message: a body without a length is not
// taken for a whole one, and a kept connection so ended is left for a new one.
TEST_F(HttpsTest, TellsACutConnectionFromAClosedOne) {
    {
        TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
        // With no length in the headers, only the end of the connection could mark the end of the
        // body. All of Descriptor is sent, yet the request must fail.
        server.OnConnection(TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\n\r\n" + Descriptor).Cut());
        THttpClient client;
        EXPECT_EQ(GetFailureOf(client, server.Url("/v.xml")), "Connection Closed Gracefully.");
    }
    {
        TLoopbackServer server(ca.IssueServer({"127.0.0.1"}));
        // Keeps the headers and the blank line that ends them: find gives the start of the four
        // characters, and adding 4 includes them. A HEAD is answered without a body.
        const std::string head = OkDescriptor.substr(0, OkDescriptor.find("\r\n\r\n") + 4);
        server.OnConnection(TConnectionScript().Answer(head).Cut());
        server.AnswerAll(OkDescriptor);
        THttpClient client;
        client.Head(server.Url("/v.xml"));
        EXPECT_EQ(client.Get(server.Url("/v.xml")), Descriptor);
        // One connection for the HEAD and a second for the GET, which succeeded although the kept
        // connection had been cut.
        EXPECT_EQ(server.Connections(), 2u);
    }
}

}  // namespace
}  // namespace velmora
