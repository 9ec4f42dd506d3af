// https in the Windows build, against a real TLS server (tls_peer_win.h). Wine's Schannel accepts
// any certificate by itself, so each refusal is proved by the request that never reached the server.
#include "http/http_client.h"

#include "failure_of.h"
#include "loopback_server.h"
#include "socket_messages.h"
#include "tls_peer_win.h"
#include "update_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using test::TConnectionScript;
using test::TLoopbackServer;
using test::TTlsRelay;

const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";
const std::string OkDescriptor = test::Answer200(Descriptor);

std::string GetFailureOf(THttpClient& client, const std::string& url) {
    return test::FailureOf([&] { client.Get(url); });
}

class HttpsWindows : public ::testing::Test {
protected:
    test::TTestCertificates certificates;
};

// The requests are byte for byte those sent in the clear, but for the port in Host.
TEST_F(HttpsWindows, FetchesOverOneVerifiedConnection) {
    TLoopbackServer server;
    server.AnswerAll(OkDescriptor);
    TTlsRelay relay(certificates, "address", server);
    THttpClient client;
    client.Head(relay.Url("/v.xml"));
    EXPECT_EQ(client.Get(relay.Url("/v.xml")), Descriptor);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(relay.Port()) + "\r\n";
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("HEAD /v.xml HTTP/1.1\r\n" + host)) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("GET /v.xml HTTP/1.1\r\n" + host)) << requests[1];
    EXPECT_EQ(server.RequestConnections(), (std::vector<std::size_t>{0, 0}));

    TLoopbackServer plain;
    plain.AnswerAll(OkDescriptor);
    THttpClient plainClient;
    plainClient.Head(plain.Url("/v.xml"));
    plainClient.Get(plain.Url("/v.xml"));
    const std::string plainHost = "Host: 127.0.0.1:" + std::to_string(plain.Port()) + "\r\n";
    auto plainRequests = plain.Requests();
    ASSERT_EQ(plainRequests.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        std::string& expected = plainRequests[i];
        expected.replace(expected.find(plainHost), plainHost.size(), host);
        EXPECT_EQ(requests[i], expected);
    }
}

TEST_F(HttpsWindows, VerifiesAHostNameAndAChainThroughASentIntermediate) {
    struct TCase {
        const char* pem;
        const char* host;
    };
    for (const TCase& c : {TCase{"named", "localhost"}, TCase{"with-intermediate", "127.0.0.1"}}) {
        TLoopbackServer server;
        server.AnswerAll(OkDescriptor);
        TTlsRelay relay(certificates, c.pem, server);
        THttpClient client;
        EXPECT_EQ(client.Get(relay.Url("/v.xml", c.host)), Descriptor) << c.pem;
    }
}

TEST_F(HttpsWindows, RefusesWhatCannotBeVerified) {
    struct TCase {
        const char* pem;
        const char* host;
        std::string message;
    };
    const TCase cases[] = {
        {"other-name", "127.0.0.1", "certificate verify failed: IP address mismatch"},
        {"address", "localhost", "certificate verify failed: hostname mismatch"},
        {"self-signed", "127.0.0.1", "certificate verify failed: self-signed certificate"},
        // The intermediate is neither sent nor in a store, though the root is trusted.
        {"by-intermediate", "127.0.0.1", "certificate verify failed: unable to get local issuer certificate"},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.AnswerAll(OkDescriptor);
        TTlsRelay relay(certificates, c.pem, server);
        THttpClient client;
        EXPECT_EQ(GetFailureOf(client, relay.Url("/v.xml", c.host)), c.message) << c.pem;
        EXPECT_TRUE(server.Requests().empty()) << c.pem;
    }
}

TEST_F(HttpsWindows, ReadsABodyThatEndsWithTheClosingOfTls) {
    TLoopbackServer server;
    server.AnswerAll("HTTP/1.1 200 OK\r\n\r\n" + Descriptor);
    TTlsRelay relay(certificates, "address", server);
    THttpClient client;
    EXPECT_EQ(client.Get(relay.Url("/v.xml")), Descriptor);
}

// Servers that fail before the handshake is done: each ends by the request's deadline at the latest.
TEST(HttpsWindowsHandshake, ReportsAServerThatFailsIt) {
    struct TCase {
        const char* label;
        TConnectionScript script;
        std::string message;
    };
    const TCase cases[] = {
        {"closes at once", TConnectionScript().Close(), "Connection Closed Gracefully."},
        // The start of a handshake record (type, version, length 80), then the close.
        {"closes inside a record", TConnectionScript().Send(std::string("\x16\x03\x03\x00\x50", 5)).Close(),
         "Connection Closed Gracefully."},
        {"never answers", TConnectionScript().Stall(), test::TimedOut},
        {"speaks no TLS", TConnectionScript().Send("HTTP/1.1 400 Bad Request\r\n\r\n").Close(), "wrong version number"},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.OnConnection(c.script);
        THttpClient client(std::chrono::milliseconds(500));
        EXPECT_EQ(GetFailureOf(client, "https://127.0.0.1:" + std::to_string(server.Port()) + "/v.xml"), c.message)
            << c.label;
    }
}

}  // namespace
}  // namespace velmora
