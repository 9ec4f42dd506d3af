// The update check's HEAD and GET against servers that misbehave on purpose: each ends within its
// bound with the exact message a user reads, and the client never holds much more than the body
// bound, whatever the server sends.
#include "http/http_client.h"

#include "allocation_meter.h"
#include "core/failure.h"
#include "loopback_server.h"
#include "socket_messages.h"
#ifndef _WIN32
#include "built_tls.h"
#include "test_ca.h"
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>

namespace velmora {
namespace {

using test::ConnectionReset;
using test::TConnectionScript;
using test::TimedOut;
using test::TLoopbackServer;
using namespace std::chrono_literals;

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
const std::string Cut = "Connection Closed Gracefully.";
const std::string OverBound = "Response body exceeds 1048576 bytes";
const std::string HeaderTooLong = "Invalid HTTP response: header limit exceeded";
const std::string HeadAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
const std::string Descriptor = "<AppVersAvailable>1.2.0.0</AppVersAvailable>";
const std::string Chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// How the check ended: its failure's message (none on success), how long it took, and the most
// the client held at once.
struct TOutcome {
    std::optional<std::string> message;
    std::string descriptor;
    std::chrono::steady_clock::duration elapsed;
    std::size_t peak = 0;
};

// The HEAD and then the GET of url, as the update check sends them, by a client bounded by timeout.
TOutcome Check(const std::string& url, std::chrono::milliseconds timeout) {
    TOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    const test::TAllocationMeter meter;
    try {
        THttpClient client(timeout);
        client.Head(url);
        outcome.descriptor = client.Get(url);
    } catch (const TFailure& failure) {
        outcome.message = failure.what();
    }
    outcome.peak = meter.Peak();
    outcome.elapsed = std::chrono::steady_clock::now() - start;
    return outcome;
}

// A connection whose HEAD is answered well, kept open for the GET.
TConnectionScript AfterHead() {
    return TConnectionScript().Answer(HeadAnswer);
}

// Sends piece count times, pause apart.
TConnectionScript& Repeat(TConnectionScript& script, const std::string& piece, int count,
                          std::chrono::milliseconds pause) {
    for (int i = 0; i < count; ++i) script.Send(piece).Stall(pause);
    return script;
}

std::string Garbage(std::size_t size) {
    std::mt19937 random(6);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() % 256);
    bytes[0] = '\x9c';  // whatever the draw, not the "H" of a status line
    return bytes;
}

// A server that misbehaves one way, the message the check must fail with and, where memory is
// the point, the most the client may hold meanwhile.
struct TFailureCase {
    const char* label;
    TConnectionScript script;
    std::string message;
    std::size_t peak = std::numeric_limits<std::size_t>::max();
};

// Each case fails with its message well before the client's 5 s bound.
void ExpectEachFailsAtOnce(std::span<const TFailureCase> cases) {
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.OnConnection(c.script);
        const TOutcome outcome = Check(server.Url("/v.xml"), 5s);
        EXPECT_EQ(outcome.message, c.message) << c.label;
        EXPECT_LT(outcome.elapsed, 4s) << c.label;
        EXPECT_LT(outcome.peak, c.peak) << c.label;
    }
}

TEST(HostileServer, ASilentOrSlowServerEndsAtTheBound) {
    struct TCase {
        const char* label;
        TConnectionScript script;
    };
    TConnectionScript drip = TConnectionScript().Read();
    for (const char byte : HeadAnswer) drip.Send(std::string(1, byte)).Stall(1s);
    TConnectionScript padding = TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\n");
    TConnectionScript chunks = AfterHead().Read().Send(Chunked);
    TConnectionScript interims = TConnectionScript().Read();
    const TCase cases[] = {
        {"accepts and never reads", TConnectionScript().Stall()},
        {"reads and never answers", TConnectionScript().Read().Stall()},
        {"drips a byte a second", drip},
        {"status line without end", TConnectionScript().Read().Send("HTTP/1.1 200 OK").Stall()},
        {"header section without end", TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\nServer: x\r\n").Stall()},
        {"header lines that never end", Repeat(padding, "X-Pad: y\r\n", 100, 100ms)},
        {"chunks that never end", Repeat(chunks, "1\r\nx\r\n", 100, 100ms)},
        {"interim answers that never end", Repeat(interims, "HTTP/1.1 100 Continue\r\n\r\n", 1000, 10ms)},
        {"Content-Length larger than what comes",
         AfterHead().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc").Stall()},
    };
    for (const auto& c : cases) {
        TLoopbackServer server;
        server.OnConnection(c.script);
        const TOutcome outcome = Check(server.Url("/v.xml"), 1500ms);
        EXPECT_EQ(outcome.message, TimedOut) << c.label;
        EXPECT_GE(outcome.elapsed, 1400ms) << c.label;
        EXPECT_LT(outcome.elapsed, 3s) << c.label;
        EXPECT_LT(outcome.peak, 256 * KiB) << c.label;
    }
}

TEST(HostileServer, AnOversizedAnswerFailsWithinTheBounds) {
    // A body of unknown length grows as a string doubles: on its last step to the bound it holds
    // the old half and the new double at once.
    constexpr std::size_t GrownBody = 3 * MiB + 256 * KiB;
    std::string chunkedBody = Chunked;
    for (std::size_t sent = 0; sent < 4 * MiB; sent += 64 * KiB) {
        chunkedBody += "10000\r\n" + std::string(64 * KiB, 'x') + "\r\n";
    }
    const TFailureCase cases[] = {
        {"status line of megabytes",
         TConnectionScript().Read().Send("HTTP/1.1 200 " + std::string(4 * MiB, 'x')).Stall(), HeaderTooLong,
         256 * KiB},
        {"header line of megabytes",
         TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\nX-Big: " + std::string(8 * MiB, 'a') + "\r\n\r\n").Stall(),
         HeaderTooLong, 256 * KiB},
        {"endless header lines at once",
         [] {
             std::string lines = "HTTP/1.1 200 OK\r\n";
             while (lines.size() < 4 * MiB) lines += "X-Pad: y\r\n";
             return TConnectionScript().Read().Send(lines).Stall();
         }(),
         HeaderTooLong, 256 * KiB},
        {"body over the bound with Content-Length",
         AfterHead().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(8 * MiB) + "\r\n\r\n" +
                                 std::string(8 * MiB, 'x')),
         OverBound, 256 * KiB},
        {"body over the bound until close",
         AfterHead().Read().Send("HTTP/1.1 200 OK\r\n\r\n" + std::string(8 * MiB, 'x')).Close(), OverBound, GrownBody},
        {"body over the bound in chunks", AfterHead().Read().Send(chunkedBody).Stall(), OverBound, GrownBody},
        {"chunk over the bound", AfterHead().Read().Send(Chunked + "fffffffffffffff\r\nxyz").Stall(), OverBound,
         256 * KiB},
        {"Content-Length at the bound, then a close",
         AfterHead().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n\r\nabc").Close(), Cut,
         MiB + 256 * KiB},
    };
    ExpectEachFailsAtOnce(cases);
}

TEST(HostileServer, MalformedFramingFailsWithItsMessage) {
    const TFailureCase cases[] = {
        {"chunk size larger than the chunk, then a close", AfterHead().Read().Send(Chunked + "10\r\nabc").Close(), Cut},
        {"chunk size smaller than the chunk", AfterHead().Read().Send(Chunked + "3\r\nabcdef\r\n0\r\n\r\n").Stall(),
         "Invalid HTTP response: bad chunk"},
        {"chunk size overflowing 64 bits",
         AfterHead().Read().Send(Chunked + "10000000000000000\r\nabc\r\n0\r\n\r\n").Stall(),
         "Invalid HTTP response: bad chunk"},
        {"chunk size not a number", AfterHead().Read().Send(Chunked + "-1\r\nabc\r\n0\r\n\r\n").Stall(),
         "Invalid HTTP response: bad chunk"},
        {"chunks without their last, then a close", AfterHead().Read().Send(Chunked + "3\r\nabc\r\n").Close(), Cut},
        {"Content-Length overflowing 64 bits",
         AfterHead().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551616\r\n\r\nabc").Stall(),
         "Invalid HTTP response: bad Content-Length"},
        {"two Content-Lengths that differ",
         AfterHead().Read().Send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd").Stall(),
         "Invalid HTTP response: multiple Content-Length"},
    };
    ExpectEachFailsAtOnce(cases);
}

TEST(HostileServer, WhatIsNotHttpFailsAtOnce) {
    const TFailureCase cases[] = {
        {"binary garbage", TConnectionScript().Read().Send(Garbage(64 * KiB)).Stall(),
         "Invalid HTTP response: bad version"},
        {"binary garbage after a status line",
         TConnectionScript().Read().Send("HTTP/1.1 200 OK\r\n" + Garbage(4 * KiB)).Stall(),
         "Invalid HTTP response: bad field"},
        {"HTTP/0.9: the document alone", TConnectionScript().Read().Send(Descriptor).Close(),
         "Invalid HTTP response: bad version"},
        // Too short to be judged a status line: only cut short.
        {"HTTP/0.9: a document shorter than a status line", TConnectionScript().Read().Send("1.2\n").Close(), Cut},
        {"HTTP/0.9 status line", TConnectionScript().Read().Send("HTTP/0.9 200 OK\r\n\r\n" + Descriptor).Close(),
         "Invalid HTTP response: bad version"},
    };
    ExpectEachFailsAtOnce(cases);
}

TEST(HostileServer, AThousandInterimAnswersAreSkipped) {
    std::string interims;
    for (int i = 0; i < 1000; ++i) interims += "HTTP/1.1 100 Continue\r\n\r\n";
    TLoopbackServer server;
    server.OnConnection(TConnectionScript()
                            .Answer(interims + HeadAnswer)
                            .Answer(interims + "HTTP/1.1 200 OK\r\nContent-Length: " +
                                    std::to_string(Descriptor.size()) + "\r\n\r\n" + Descriptor));
    const TOutcome outcome = Check(server.Url("/v.xml"), 5s);
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(outcome.descriptor, Descriptor);
    EXPECT_EQ(server.Connections(), 1u);
}

// A kept connection that fails is tried once more on a new one, and no more.
TEST(HostileServer, AResetInTheBodyOfAKeptConnectionIsRetriedOnce) {
    TLoopbackServer server;
    const std::string cutShort = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<AppVers";
    server.OnConnection(AfterHead().Read().Send(cutShort).Stall(100ms).Reset());
    server.OnConnection(TConnectionScript().Read().Send(cutShort).Stall(100ms).Reset());
    const TOutcome outcome = Check(server.Url("/v.xml"), 5s);
    EXPECT_EQ(outcome.message, ConnectionReset);
    EXPECT_EQ(server.Connections(), 2u);
}

// TLS is the Linux build's only.
#ifndef _WIN32
TEST(HostileServer, TheWrongProtocolOnEitherSideFails) {
    test::UseBuiltTlsModule();
    test::TTestCa ca;
    const test::TTrustScope trust(ca.CertificatePem());
    {
        // https to a server that answers in plain text and keeps the connection open.
        TLoopbackServer plain;
        plain.OnConnection(TConnectionScript().Send(HeadAnswer).Stall());
        const TOutcome outcome = Check("https://127.0.0.1:" + std::to_string(plain.Port()) + "/v.xml", 5s);
        EXPECT_EQ(outcome.message, "wrong version number");
        EXPECT_LT(outcome.elapsed, 4s);
    }
    {
        // https to a server that never answers the handshake.
        TLoopbackServer silent;
        silent.OnConnection(TConnectionScript().Stall());
        const TOutcome outcome = Check("https://127.0.0.1:" + std::to_string(silent.Port()) + "/v.xml", 1500ms);
        EXPECT_EQ(outcome.message, TimedOut);
        EXPECT_LT(outcome.elapsed, 3s);
    }
    {
        // Plain http to a TLS server.
        TLoopbackServer tls(ca.IssueServer({"127.0.0.1"}));
        tls.AnswerAll(HeadAnswer);
        const TOutcome outcome = Check("http://127.0.0.1:" + std::to_string(tls.Port()) + "/v.xml", 5s);
        EXPECT_EQ(outcome.message, Cut);
        EXPECT_LT(outcome.elapsed, 4s);
    }
}
#endif

}  // namespace
}  // namespace velmora
