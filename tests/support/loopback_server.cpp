/*
 * Runs a small HTTP(S) server whose coroutines, one accepting and one for each connection, share a
 * single thread. A new connection takes the next queued script, if there is one, plays its steps
 * and then falls into a loop that gives the standard answer. The test's thread and the server's
 * exchange scripts, the answer and the records under one mutex. The port and the TLS context are
 * settled before the thread starts, so they are read without it. Destruction stops the event loop
 * and joins the thread before the shared state goes.
 */
#include "loopback_server.h"

#include "core/ascii_text.h"

#include <boost/asio.hpp>
// No OpenSSL for Windows: the Windows build's server speaks plain HTTP only.
#ifndef _WIN32
#include <boost/asio/ssl.hpp>
#endif

#include <charconv>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace velmora::test {

namespace asio = boost::asio;
using asio::ip::tcp;
using TErrorCode = boost::system::error_code;

TConnectionScript& TConnectionScript::Read() {
    steps_.push_back({skRead, {}, {}});
    return *this;
}

TConnectionScript& TConnectionScript::Send(std::string raw) {
    steps_.push_back({skSend, std::move(raw), {}});
    return *this;
}

// Adds two steps, a read and a send, so the bytes go out only once a whole request has arrived.
TConnectionScript& TConnectionScript::Answer(std::string raw) {
    return Read().Send(std::move(raw));
}

TConnectionScript& TConnectionScript::Stall(std::chrono::milliseconds duration) {
    steps_.push_back({skStall, {}, duration});
    return *this;
}

TConnectionScript& TConnectionScript::Close() {
    steps_.push_back({skClose, {}, {}});
    return *this;
}

TConnectionScript& TConnectionScript::Cut() {
    steps_.push_back({skCut, {}, {}});
    return *this;
}

TConnectionScript& TConnectionScript::Reset() {
    steps_.push_back({skReset, {}, {}});
    return *this;
}

namespace {

// Applies to each phase of a close by itself: the TLS shutdown and the wait for the peer's end may
// take 2 seconds each.
constexpr auto CloseWait = std::chrono::seconds(2);

// The header part of a raw message, its final empty line included.
std::string HeaderPart(const std::string& raw) {
    const auto end = raw.find("\r\n\r\n");
    return end == std::string::npos ? raw : raw.substr(0, end + 4);
}

// Gives 0 when the field is missing or its value is no number, since from_chars then leaves length
// untouched. The line break in the searched text keeps a field such as X-Content-Length from
// matching.
std::size_t ContentLength(const std::string& header) {
    const std::string lower = AsciiLower(header);
    const auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    // 17 is the length of the searched text: 2 for the line break, 14 for the name, 1 for the
    // colon.
    std::size_t start = at + 17;
    while (start < lower.size() && lower[start] == ' ') ++start;
    std::size_t length = 0;
    std::from_chars(lower.data() + start, lower.data() + lower.size(), length);
    return length;
}

// Looks at the header alone, so words in a body can't decide. "HTTP/1.1 200 OK" with no fields
// gives true: only the end of the connection can mark the end of its body.
bool EndsWithConnection(const std::string& rawResponse) {
    const std::string lower = AsciiLower(HeaderPart(rawResponse));
    return lower.find("\r\nconnection: close") != std::string::npos ||
           (lower.find("\r\ncontent-length:") == std::string::npos &&
            lower.find("\r\ntransfer-encoding:") == std::string::npos);
}

// These overloads let the templates below reach the socket under either kind of stream.
tcp::socket& Tcp(tcp::socket& stream) {
    return stream;
}
#ifndef _WIN32
tcp::socket& Tcp(asio::ssl::stream<tcp::socket>& stream) {
    return stream.next_layer();
}
#endif

// Runs while op is pending; closes the connection if it takes longer than CloseWait.
template <typename TStream>
class TCloseGuard {
public:
    // Closing the socket makes the pending operation finish with an error, which resumes the
    // coroutine waiting on it. The timer holds the stream weakly, so it neither prolongs the
    // stream's life nor touches one already gone.
    explicit TCloseGuard(const std::shared_ptr<TStream>& stream) : timer_(Tcp(*stream).get_executor(), CloseWait) {
        timer_.async_wait([weak = std::weak_ptr<TStream>(stream)](TErrorCode ec) {
            if (ec) return;
            if (auto alive = weak.lock()) Tcp(*alive).close(ec);
        });
    }
    // The cancelled wait reports an error to its handler, which then leaves the connection open.
    ~TCloseGuard() { timer_.cancel(); }

private:
    asio::steady_timer timer_;
};

}  // namespace

struct TLoopbackServer::TImpl {
#ifndef _WIN32
    // Declared first so that the TLS streams of unfinished connections, destroyed with io, go before it.
    std::optional<asio::ssl::context> tls;
#endif
    // Must precede the acceptor, which is built on it and has to be destroyed before it.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::uint16_t port = 0;
    std::thread thread;

    // Guards the fields below. It is never held across a co_await, so a waiting connection can't
    // block the test's thread.
    mutable std::mutex mutex;
    std::deque<TConnectionScript> scripts;
    std::optional<std::string> answerAll;
    // Grows in step with requestConnections: entry i of both belongs to the same request.
    std::vector<std::string> requests;
    std::vector<std::size_t> requestConnections;
    std::size_t connections = 0;

    // Needs tls set beforehand if the server is to speak TLS. Port 0 lets the system pick a free
    // one, which is then read back from the acceptor. As listening begins before the thread does,
    // a client may connect as soon as the constructor returns.
    void Start() {
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        // Spawned before run() is called, which would return at once if it found no work.
        asio::co_spawn(io, Accept(), asio::detached);
        thread = std::thread([this] { io.run(); });
    }

    asio::awaitable<void> Accept() {
        for (;;) {
            TErrorCode ec;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            // An accept error ends accepting for good; connections already open go on.
            if (ec) co_return;
            std::size_t number = 0;
            std::optional<TConnectionScript> script;
            {
                std::lock_guard lock(mutex);
                // Counted before any TLS handshake, so a connection whose handshake fails still
                // uses up a number and a script. The first connection is number 0.
                number = connections++;
                if (!scripts.empty()) {
                    script = std::move(scripts.front());
                    scripts.pop_front();
                }
            }
#ifndef _WIN32
            if (tls) {
                auto stream = std::make_shared<asio::ssl::stream<tcp::socket>>(std::move(socket), *tls);
                // Spawned rather than awaited, so that a stalled connection doesn't hold up the
                // next one.
                asio::co_spawn(io, ServeTls(stream, number, std::move(script)), asio::detached);
                continue;
            }
#endif
            auto stream = std::make_shared<tcp::socket>(std::move(socket));
            asio::co_spawn(io, Serve(stream, number, std::move(script)), asio::detached);
        }
    }

#ifndef _WIN32
    asio::awaitable<void> ServeTls(std::shared_ptr<asio::ssl::stream<tcp::socket>> stream, std::size_t number,
                                   std::optional<TConnectionScript> script) {
        TErrorCode ec;
        co_await stream->async_handshake(asio::ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
        // After a failed handshake the stream is simply dropped, and the socket closes with it.
        if (!ec) co_await Serve(stream, number, std::move(script));
    }
#endif

    template <typename TStream>
    asio::awaitable<void> Serve(std::shared_ptr<TStream> stream, std::size_t number,
                                std::optional<TConnectionScript> script) {
        // Lives as long as the connection, because a read may bring in the start of the next
        // request too.
        std::string buffer;
        if (script) {
            // The script is held in the coroutine's own frame, so its steps and their bytes stay
            // valid while a step waits.
            for (const auto& step : script->Steps()) {
                switch (step.kind) {
                    case TConnectionScript::skRead:
                        // If the peer leaves early, the remaining steps are dropped.
                        if (!co_await ReadRequest(*stream, buffer, number)) co_return;
                        break;
                    case TConnectionScript::skSend:
                        if (!co_await Write(*stream, step.bytes)) co_return;
                        break;
                    case TConnectionScript::skStall: {
                        // Suspends this connection alone; the thread goes on serving the others.
                        asio::steady_timer timer(io, step.duration);
                        TErrorCode ec;
                        co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                        break;
                    }
                    case TConnectionScript::skClose:
                    case TConnectionScript::skCut:
                        co_await CloseGracefully(stream, step.kind == TConnectionScript::skClose);
                        co_return;
                    case TConnectionScript::skReset:
                        ResetConnection(Tcp(*stream));
                        co_return;
                }
            }
        }
        for (;;) {
            const auto request = co_await ReadRequest(*stream, buffer, number);
            if (!request) co_return;
            std::optional<std::string> answer;
            {
                std::lock_guard lock(mutex);
                // Fetched anew for each request and copied, so a later AnswerAll also affects
                // connections already open, and the lock is released before writing.
                answer = answerAll;
            }
            if (!answer) continue;
            // A named value: GCC 12 destroys a conditional's temporary twice inside co_await.
            const std::string bytes = request->starts_with("HEAD ") ? HeaderPart(*answer) : *answer;
            if (!co_await Write(*stream, bytes)) co_return;
            if (EndsWithConnection(*answer)) {
                co_await CloseGracefully(stream);
                co_return;
            }
        }
    }

    // Reads and records one request; nothing when the peer closes or fails first.
    template <typename TStream>
    asio::awaitable<std::optional<std::string>> ReadRequest(TStream& stream, std::string& buffer, std::size_t number) {
        TErrorCode ec;
        // May read beyond the empty line; headerSize counts only up to its end.
        const std::size_t headerSize = co_await asio::async_read_until(stream, asio::dynamic_buffer(buffer), "\r\n\r\n",
                                                                       asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return std::nullopt;
        // A header of 60 bytes with a Content-Length of 5 gives 65. With 62 bytes buffered, 3 more
        // are read; with 130, the last 65 stay for the next call.
        const std::size_t total = headerSize + ContentLength(buffer.substr(0, headerSize));
        if (buffer.size() < total) {
            co_await asio::async_read(stream, asio::dynamic_buffer(buffer),
                                      asio::transfer_exactly(total - buffer.size()),
                                      asio::redirect_error(asio::use_awaitable, ec));
            // A request cut off in its body isn't recorded, nor is one cut off in its header.
            if (ec) co_return std::nullopt;
        }
        std::string request = buffer.substr(0, total);
        buffer.erase(0, total);
        {
            // Recorded before any answer is sent, so a test that has its response finds the
            // request in Requests().
            std::lock_guard lock(mutex);
            requests.push_back(request);
            requestConnections.push_back(number);
        }
        co_return request;
    }

    template <typename TStream>
    static asio::awaitable<bool> Write(TStream& stream, const std::string& bytes) {
        // The caller must keep bytes alive until the write ends, as the buffer only refers to
        // them. False means the connection is no longer usable.
        TErrorCode ec;
        co_await asio::async_write(stream, asio::buffer(bytes), asio::redirect_error(asio::use_awaitable, ec));
        co_return !ec;
    }

    // FIN, then reads until the peer closes too, so that no unread data turns the close into a reset.
    template <typename TStream>
    static asio::awaitable<void> CloseGracefully(std::shared_ptr<TStream> stream,
                                                 [[maybe_unused]] bool closeTls = true) {
        TErrorCode ec;
#ifndef _WIN32
        if constexpr (std::is_same_v<TStream, asio::ssl::stream<tcp::socket>>) {
            if (closeTls) {
                // The TLS shutdown also waits for the peer's close_notify, which may never come.
                TCloseGuard guard(stream);
                co_await stream->async_shutdown(asio::redirect_error(asio::use_awaitable, ec));
            }
        }
#endif
        tcp::socket& socket = Tcp(*stream);
        // Overwrites the result of the TLS shutdown. If the guard has closed the socket by then,
        // this fails and the loop below is skipped.
        socket.shutdown(tcp::socket::shutdown_send, ec);
        {
            TCloseGuard guard(stream);
            char sink[4096];
            // Ends at the peer's FIN, on an error, or when the guard closes the socket. What
            // arrives is thrown away, so TLS data needs no decrypting here.
            while (!ec) {
                co_await socket.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
            }
        }
        socket.close(ec);
    }

    static void ResetConnection(tcp::socket& socket) {
        TErrorCode ec;
        // With a linger time of zero, closing discards unsent data and sends a reset instead of a
        // FIN.
        socket.set_option(asio::socket_base::linger(true, 0), ec);
        socket.close(ec);
    }
};

TLoopbackServer::TLoopbackServer() : impl_(std::make_unique<TImpl>()) {
    impl_->Start();
}

#ifndef _WIN32
TLoopbackServer::TLoopbackServer(const TTlsIdentity& identity) : impl_(std::make_unique<TImpl>()) {
    // Must be in place before Start(), since the server's thread looks at tls to choose the
    // protocol.
    auto& context = impl_->tls.emplace(asio::ssl::context::tls_server);
    context.use_certificate_chain(asio::buffer(identity.certificatePem));
    context.use_private_key(asio::buffer(identity.privateKeyPem), asio::ssl::context::pem);
    impl_->Start();
}
#endif

// Joining first matters: the coroutines use the members of impl_, and destroying a joinable thread
// ends the program. Coroutines still waiting are destroyed along with io.
TLoopbackServer::~TLoopbackServer() {
    impl_->io.stop();
    impl_->thread.join();
}

std::uint16_t TLoopbackServer::Port() const {
    return impl_->port;
}

std::string TLoopbackServer::Url(const std::string& path) const {
#ifndef _WIN32
    if (impl_->tls) return "https://127.0.0.1:" + std::to_string(impl_->port) + path;
#endif
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void TLoopbackServer::AnswerAll(std::string rawResponse) {
    std::lock_guard lock(impl_->mutex);
    impl_->answerAll = std::move(rawResponse);
}

// Scripts are taken first in, first out, at the moment of acceptance, so queue one before the
// client connects.
void TLoopbackServer::OnConnection(TConnectionScript script) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back(std::move(script));
}

// Returns a snapshot, so the caller can go through it while more requests arrive.
std::vector<std::string> TLoopbackServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

// Locks separately from Requests(), so a request arriving between the two calls makes this list
// the longer one.
std::vector<std::size_t> TLoopbackServer::RequestConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requestConnections;
}

std::size_t TLoopbackServer::Connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connections;
}

}  // namespace velmora::test
