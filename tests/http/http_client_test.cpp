/*
 * Drives the HTTP client against scripted servers on the loopback address and checks both sides:
 * the exact bytes and connections the servers saw, and the text or failure message the caller got.
 * Most tests follow the client's usual sequence, a HEAD and then a GET of the same URL on one
 * client object, which carries cookies and possibly the open connection from the first request to
 * the second. A script governs a single connection, and the general answer serves requests that no
 * script covers. Failures are compared as whole messages, so a changed wording breaks these tests.
 */
#include "http/http_client.h"

#include "failure_of.h"
#include "loopback_server.h"
#include "socket_messages.h"
#include "update_files.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora {
namespace {

using test::ConnectionRefused;
using test::ConnectionReset;
using test::FailureOf;
using test::HostNotFound;
using test::TConnectionScript;
using test::TimedOut;
using test::TLoopbackServer;
using namespace std::chrono_literals;

// Having a length and no close header, this answer leaves the connection open for a next request.
const std::string EmptyOk = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";
const std::string OkDescriptor = test::Answer200(Descriptor);

// Builds a whole request, which the tests compare byte for byte, so header order, spacing and the
// final blank line all count. The Cookie line comes last and is left out entirely when there are
// no cookies.
std::string Expected(const std::string& method, const std::string& target, const std::string& host,
                     const std::string& cookieLine = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Encoding: identity\r\nUser-Agent: Mozilla/5.0\r\n" +
           (cookieLine.empty() ? "" : "Cookie: " + cookieLine + "\r\n") + "\r\n";
}

// A port on 127.0.0.1 that nothing listens on.
std::uint16_t ClosedPort() {
    boost::asio::io_context io;
    // Port 0 lets the system pick a free port. The acceptor closes on return, which leaves the
    // number unused but not reserved, so it should be used soon.
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

TEST(HttpClient, SendsExactlyTheRequestBytes) {
    struct TCase {
        std::string suffix;  // after "http://127.0.0.1:<port>"
        std::string target;
    };
    // Backslashes turn into slashes in the path but not in the query, the fragment is never sent,
    // and an empty path becomes a single slash. Percent sequences, spaces and raw UTF-8 bytes go
    // out as they are, with no second encoding.
    const TCase cases[] = {
        {"/app/v.xml", "/app/v.xml"},
        {"", "/"},
        {"/v.xml?app=demo&lang=it", "/v.xml?app=demo&lang=it"},
        {"\\app\\v.xml?path=a\\b", "/app/v.xml?path=a\\b"},
        {"/v.xml#section", "/v.xml"},
        {"/caff%C3%A8 x/\xC3\xA8.xml", "/caff%C3%A8 x/\xC3\xA8.xml"},
    };
    for (const auto& c : cases) {
        // A new server and client for each case keep the recorded requests to exactly two and let
        // no connection or cookie carry over.
        TLoopbackServer server;
        server.AnswerAll(OkDescriptor);
        THttpClient client;
        const std::string url = server.Url(c.suffix);
        client.Head(url);
        EXPECT_EQ(client.Get(url), Descriptor);
        const std::string host = "127.0.0.1:" + std::to_string(server.Port());
        EXPECT_EQ(server.Requests(),
                  (std::vector<std::string>{Expected("HEAD", c.target, host), Expected("GET", c.target, host)}))
            << c.suffix;
    }
}

TEST(HttpClient, SpeaksHttpToAnotherSchemeWithAPort) {
    TLoopbackServer server;
    server.AnswerAll(OkDescriptor);
    THttpClient client;
    // The port is what makes the foreign scheme usable; the mailto URL without one, further down,
    // fails as an unknown protocol.
    const std::string url = "Gopher://127.0.0.1:" + std::to_string(server.Port()) + "/v.xml";
    EXPECT_EQ(client.Get(url), Descriptor);
    EXPECT_EQ(server.Requests(),
              std::vector<std::string>{Expected("GET", "/v.xml", "127.0.0.1:" + std::to_string(server.Port()))});
}

TEST(HttpClient, SendsTheCookiesOfTheHeadAnswerOnTheGet) {
    TLoopbackServer server;
    // Six cookies, of which two may return: other has a path that doesn't match, foreign names
    // another domain, gone expires at once and secure needs https. The cookie lang has no Path, so
    // it takes the folder of /app/v.xml.
    server.OnConnection(TConnectionScript().Answer(
        "HTTP/1.1 200 OK\r\nSet-Cookie: sid=abc123; Path=/; HttpOnly\r\nSet-Cookie: lang=it\r\n"
        "Set-Cookie: other=1; Path=/elsewhere\r\nSet-Cookie: foreign=1; Domain=example.com\r\n"
        "Set-Cookie: gone=1; Max-Age=0\r\nSet-Cookie: secure=1; Secure\r\nContent-Length: 0\r\n\r\n"));
    // Takes over once the script has given its one answer, and so serves the GET.
    server.AnswerAll(OkDescriptor);
    THttpClient client;
    client.Head(server.Url("/app/v.xml"));
    EXPECT_EQ(client.Get(server.Url("/app/v.xml")), Descriptor);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // lang has the longer default path, /app, so it comes first.
    EXPECT_EQ(requests[1],
              Expected("GET", "/app/v.xml", "127.0.0.1:" + std::to_string(server.Port()), "lang=it; sid=abc123"));
}

TEST(HttpClient, ReusesTheHeadConnectionUnlessItEnded) {
    struct TCase {
        const char* label;
        TConnectionScript first;
        // For each request in order, the number of the connection it came on: {0, 0} means the GET
        // reused the HEAD's connection, {0, 1} that it opened a second one.
        std::vector<std::size_t> connections;
    };
    // An answer to HEAD has no body even when it gives a length, so the client must not wait for
    // these 3 bytes.
    const std::string keepAlive = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n";
    const TCase cases[] = {
        {"kept alive", TConnectionScript().Answer(keepAlive), {0, 0}},
        {"Connection: close", TConnectionScript().Answer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"), {0, 1}},
        {"HTTP/1.0", TConnectionScript().Answer("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"), {0, 1}},
        {"closed by the server", TConnectionScript().Answer(keepAlive).Close(), {0, 1}},
        {"reset by the server", TConnectionScript().Answer(keepAlive).Stall(100ms).Reset(), {0, 1}},
        // Bytes after an answer are no answer to the next request.
        {"a stray last chunk after the answer", TConnectionScript().Answer(keepAlive + "0\r\n\r\n"), {0, 1}},
        {"a stray last chunk after a chunked answer",
         TConnectionScript().Answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"),
         {0, 1}},
        {"a whole answer sent before the GET",
         TConnectionScript().Answer(keepAlive + "HTTP/1.1 200 OK\r\nContent-Length: 44\r\n\r\n"
                                                "<AppVersAvailable>9.9.9.9</AppVersAvailable>"),
         {0, 1}},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.OnConnection(c.first);
        server.AnswerAll(OkDescriptor);
        THttpClient client;
        client.Head(server.Url("/v.xml"));
        // The GET must succeed in each case: losing the old connection is not an error the caller
        // sees.
        EXPECT_EQ(client.Get(server.Url("/v.xml")), Descriptor) << c.label;
        EXPECT_EQ(server.RequestConnections(), c.connections) << c.label;
    }
}

TEST(HttpClient, OpensANewConnectionForAnotherHost) {
    TLoopbackServer first;
    TLoopbackServer second;
    first.AnswerAll(EmptyOk);
    second.AnswerAll(OkDescriptor);
    THttpClient client;
    client.Head(first.Url("/v.xml"));
    EXPECT_EQ(client.Get(second.Url("/v.xml")), Descriptor);
    EXPECT_EQ(first.Requests().size(), 1u);
    EXPECT_EQ(second.Requests().size(), 1u);
}

TEST(HttpClient, SkipsAnInterimAnswer) {
    TLoopbackServer server;
    const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
    // The final answer follows the interim one in the same bytes. A single connection for both
    // requests shows that the interim header was neither taken as the answer nor left behind as
    // stray data.
    server.OnConnection(TConnectionScript().Answer(interim + EmptyOk).Answer(interim + OkDescriptor));
    THttpClient client;
    client.Head(server.Url("/v.xml"));
    EXPECT_EQ(client.Get(server.Url("/v.xml")), Descriptor);
    EXPECT_EQ(server.Connections(), 1u);
}

TEST(HttpClient, FailsWithTheStatusLineOutside2xx) {
    struct TCase {
        std::string answer;
        std::string message;
    };
    // Redirects are not followed; they fail like any other status. The message is the status line
    // as received, without its line ending but with double and trailing spaces kept, and a bare LF
    // ends it too. Status 101 fails here, although 100 is skipped as interim.
    const TCase cases[] = {
        {"HTTP/1.1 301 Moved Permanently\r\nLocation: http://127.0.0.1/elsewhere\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 301 Moved Permanently"},
        {"HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 302 Found"},
        {"HTTP/1.1 304 Not Modified\r\n\r\n", "HTTP/1.1 304 Not Modified"},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", "HTTP/1.1 404 Not Found"},
        {"HTTP/1.0 503 Service  Unavailable \r\n\r\n", "HTTP/1.0 503 Service  Unavailable "},
        {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\n", "HTTP/1.1 101 Switching Protocols"},
        {"HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404"},
        {"HTTP/1.1 503 Busy\nContent-Length: 0\n\n", "HTTP/1.1 503 Busy"},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.AnswerAll(c.answer);
        THttpClient client;
        EXPECT_EQ(FailureOf([&] { client.Head(server.Url("/v.xml")); }), c.message);
        // The same client is used again after the failed HEAD, so a failure must leave it able to
        // send another request.
        EXPECT_EQ(FailureOf([&] { client.Get(server.Url("/v.xml")); }), c.message);
    }
}

TEST(HttpClient, ReadsEachBodyFramingAndDecodesIt) {
    struct TCase {
        const char* label;
        std::string answer;
        std::string text;
    };
    // Chunks of 3 and 2 bytes join into hello. In windows-1252 the byte 80 is the euro sign and E8
    // an accented e, and the text comes out as UTF-8; E8 reads the same without a Content-Type.
    // With bare LF header lines, the line feeds inside the 6-byte body must survive.
    const TCase cases[] = {
        {"Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", "hello"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2\r\nlo\r\n0\r\n\r\n", "hello"},
        {"until close", "HTTP/1.1 200 OK\r\n\r\nhello", "hello"},
        {"charset",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=windows-1252\r\nContent-Length: 4\r\n\r\n\x80 \xE8!",
         "\xE2\x82\xAC \xC3\xA8!"},
        {"no Content-Type", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n\xE8!", "\xC3\xA8!"},
        {"bare LF, no reason", "HTTP/1.1 200\nContent-Length: 6\n\nhe\nlo\n", "he\nlo\n"},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.AnswerAll(c.answer);
        THttpClient client;
        client.Head(server.Url("/v.xml"));
        EXPECT_EQ(client.Get(server.Url("/v.xml")), c.text) << c.label;
    }
}

TEST(HttpClient, FailsWithTheExactSocketMessages) {
    struct TCase {
        const char* label;
        TConnectionScript script;
        std::string message;
    };
    // A body cut short is a failure, so the abc already received is not returned. The oversized
    // case declares one byte more than the bound but sends only 4096 bytes, so the declared length
    // alone has to bring the refusal.
    const TCase cases[] = {
        {"closed before answering", TConnectionScript().Read().Close(), "Connection Closed Gracefully."},
        {"closed unread", TConnectionScript().Close(), "Connection Closed Gracefully."},
        {"closed in the header", TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\nContent-").Close(),
         "Connection Closed Gracefully."},
        {"closed in the body",
         TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc").Close(),
         "Connection Closed Gracefully."},
#ifndef _WIN32
        // Wine reports an abortive close that comes before any byte of the answer as a graceful
        // one now and then; Linux and Windows itself report the reset.
        {"reset", TConnectionScript().Read().Reset(), ConnectionReset},
#endif
        {"reset in the body",
         TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc").Stall(100ms).Reset(),
         ConnectionReset},
        {"body over the bound",
         TConnectionScript().Answer("HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n" + std::string(4096, 'x')),
         "Response body exceeds 1048576 bytes"},
        {"not HTTP", TConnectionScript().Answer("SSH-2.0-OpenSSH_9.2\r\n\r\n"), "Invalid HTTP response: bad version"},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        // Only this one connection is scripted, with no general answer behind it, so the message
        // must come from the first attempt.
        server.OnConnection(c.script);
        THttpClient client;
        EXPECT_EQ(FailureOf([&] { client.Get(server.Url("/v.xml")); }), c.message) << c.label;
    }
}

TEST(HttpClient, FailsWhenNoServerIsReached) {
    // One client goes through all the failures, so none of them may stop the next URL from being
    // judged on its own.
    THttpClient client;
    EXPECT_EQ(FailureOf([&] { client.Head("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/v.xml"); }),
              ConnectionRefused);
    // A label over 63 characters fails in the resolver itself, without asking any name server.
    EXPECT_EQ(FailureOf([&] { client.Head("http://" + std::string(64, 'a') + ".invalid/v.xml"); }), HostNotFound);
    // An empty host counts as a name that can't be found, while the empty URL below already fails
    // for want of a scheme.
    EXPECT_EQ(FailureOf([&] { client.Head("http:///v.xml"); }), HostNotFound);
    EXPECT_EQ(FailureOf([&] { client.Head(""); }), "Unknown Protocol");
    EXPECT_EQ(FailureOf([&] { client.Get("mailto://127.0.0.1/v.xml"); }), "Unknown Protocol");
}

TEST(HttpClient, BoundsEachRequestInTime) {
    struct TCase {
        const char* label;
        TConnectionScript script;
    };
    TConnectionScript trickle;
    trickle.Read();
    // The 17 bytes take about 1.7 seconds, each arriving long before a second has passed. A limit
    // that started again with every byte would not end the request at 1 second; the bound has to
    // cover the request as a whole.
    for (const char byte : std::string("HTTP/1.1 200 OK\r\n")) trickle.Send(std::string(1, byte)).Stall(100ms);
    const TCase cases[] = {
        {"silent", TConnectionScript().Read().Stall()},
        {"silent in the body",
         TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc").Stall()},
        {"trickling", trickle},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.OnConnection(c.script);
        THttpClient client(1s);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(FailureOf([&] { client.Get(server.Url("/v.xml")); }), TimedOut) << c.label;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // The lower limit shows that the client really waited, with 100 ms of slack for timing;
        // the upper one leaves a slow machine 2 seconds beyond the bound.
        EXPECT_GE(elapsed, 900ms) << c.label;
        EXPECT_LT(elapsed, 3s) << c.label;
    }
}

TEST(HttpClient, GivesEachRequestItsOwnBound) {
    TLoopbackServer server;
    // Each answer takes 600 ms, within the 1 second bound, but the two together take 1200 ms. The
    // GET succeeds only if its time starts anew, even though it runs on the connection the HEAD
    // opened.
    server.OnConnection(TConnectionScript().Read().Stall(600ms).Send(EmptyOk).Read().Stall(600ms).Send(OkDescriptor));
    THttpClient client(1s);
    client.Head(server.Url("/v.xml"));
    EXPECT_EQ(client.Get(server.Url("/v.xml")), Descriptor);
}

}  // namespace
}  // namespace velmora
