// A scripted HTTP(S) peer on 127.0.0.1 for tests: answers with raw bytes, stalls, closes or resets
// on cue, and records the raw bytes of every request it receives.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

// What a TLS server presents: its certificate (chain) and private key, both PEM.
struct TTlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;
};

// The steps the server takes on one connection, in order, built by chained calls:
//   TConnectionScript().Answer(headResponse).Answer(getResponse).Close()
// When the last step is none of Close, Cut and Reset, the connection goes on as an unscripted one.
class TConnectionScript {
public:
    static constexpr std::chrono::milliseconds Forever = std::chrono::hours(24);

    enum EStepKind { skRead, skSend, skStall, skClose, skCut, skReset };
    struct TStep {
        EStepKind kind;
        std::string bytes;
        std::chrono::milliseconds duration;
    };

    // Reads one request (its header and, when it has a Content-Length, its body) and records it.
    TConnectionScript& Read();
    // Sends the bytes as they stand.
    TConnectionScript& Send(std::string raw);
    // Read(), then Send(raw).
    TConnectionScript& Answer(std::string raw);
    // Does nothing for the duration (until the server stops, by default).
    TConnectionScript& Stall(std::chrono::milliseconds duration = Forever);
    // Graceful close: FIN (after a TLS close_notify), then a short wait for the peer to close.
    TConnectionScript& Close();
    // As Close, but without TLS's close_notify: the TLS connection is cut short.
    TConnectionScript& Cut();
    // Abortive close: the peer sees a connection reset.
    TConnectionScript& Reset();

    const std::vector<TStep>& Steps() const { return steps_; }

private:
    std::vector<TStep> steps_;
};

// Listens on 127.0.0.1 at a free port from construction on, serving in its own thread.
// Each accepted connection takes the next queued script; a connection without one (or past its
// script's end) answers every request with the AnswerAll response, or, when there is none, reads
// and records requests without answering until the peer closes.
// The destructor stops the server, ends every stall and joins its thread.
class TLoopbackServer {
public:
    // Plain HTTP.
    TLoopbackServer();
#ifndef _WIN32
    // HTTPS, presenting identity (see test_ca.h to make one). Not in the Windows build.
    explicit TLoopbackServer(const TTlsIdentity& identity);
#endif
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    std::uint16_t Port() const;
    // "http://127.0.0.1:<port>" + path ("https://..." for the TLS server).
    std::string Url(const std::string& path = "/") const;

    // The answer to every unscripted request. A HEAD request gets only its header part (up to the
    // first empty line, so script interim answers instead). The connection is closed after the
    // answer when it says "Connection: close" or has neither a Content-Length nor a
    // Transfer-Encoding (so its body ends with the connection).
    void AnswerAll(std::string rawResponse);
    // Queues a script for the next connection accepted.
    void OnConnection(TConnectionScript script);

    // Raw bytes of each request received, in order of arrival.
    std::vector<std::string> Requests() const;
    // For each request of Requests(), the 0-based number of the connection it came on.
    std::vector<std::size_t> RequestConnections() const;
    // Connections accepted so far.
    std::size_t Connections() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

}  // namespace velmora::test
