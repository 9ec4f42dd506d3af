// Reading the final answer to one request from any Asio stream (a socket, a TLS stream, or
// bytes fed by a test or fuzzer).
#pragma once

#include "http/failure_message.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/read_size.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Beast's bound on a header, applied to the bytes received: a header, a chunk's framing lines or a
// trailer longer than this fails.
inline constexpr std::size_t HeaderLimit = 8192;

// The most one read asks of a stream.
inline constexpr std::size_t ReadChunk = 64 * 1024;

struct TResponse {
    unsigned status = 0;
    std::string statusLine;  // as received, without its line end
    std::optional<std::string> contentType;
    std::vector<std::string> setCookies;
    std::vector<std::string> proxyAuthenticate;  // a 407's challenges, in order
    bool keepAlive = false;                      // the connection may carry the next request
    std::string body;
};

// True for the interim answers that a final one follows (1xx, but 101 switches protocols).
bool IsInterim(unsigned status);

// One answer parsed as leniently as RFC 9112 lets a recipient be: a line of the header or of the
// chunked framing may end in a bare LF, and the status line may end right after the code. Those
// lines reach Beast's parser with CR LF ends; the body's bytes reach it untouched, and the parser
// keeps every other rule (lengths, chunk sizes, field syntax, versions) and the body bound.
class TResponseReader {
public:
    // head: the answer to a HEAD, which has no body; connect: the answer to a CONNECT, whose 2xx
    // ends with its header, the tunnel's bytes after it.
    explicit TResponseReader(bool head, bool connect = false);
    TResponseReader(const TResponseReader&) = delete;
    TResponseReader& operator=(const TResponseReader&) = delete;

    // Takes from buffer what the answer needs: no error once the answer is complete (the bytes
    // after it stay in buffer), http::error::need_more when it needs more, else the fault.
    boost::system::error_code Take(boost::beast::flat_buffer& buffer);
    // The stream has ended: no error when that completes the answer.
    boost::system::error_code End();

    unsigned Status() const { return parser_.get().result_int(); }
    TResponse Response() const;

private:
    enum EPart { apHeader, apBody, apChunkLines, apChunkData, apTrailer };

    // Reports each chunk's announced size.
    struct TChunkSize {
        std::optional<std::uint64_t>* announced;
        void operator()(std::uint64_t size, boost::beast::string_view, boost::system::error_code&) const {
            *announced = size;
        }
    };

    void Start(EPart part, std::size_t linesLeft = 0);
    bool TakeLine(boost::beast::flat_buffer& buffer);
    void EndLine();
    boost::system::error_code Put();

    boost::beast::http::response_parser<boost::beast::http::string_body> parser_;
    std::optional<std::uint64_t> announced_;
    TChunkSize chunkSize_{&announced_};
    bool connect_ = false;
    EPart part_ = apHeader;
    std::string lines_;           // framing lines with CR LF ends, not yet taken by the parser
    bool heldCr_ = false;         // a CR that may begin a line end
    std::size_t lineLength_ = 0;  // of the line being taken, line end aside
    std::size_t lastLineLength_ = 0;
    std::size_t partBytes_ = 0;  // received bytes taken for the header, a chunk's lines or the trailer
    std::size_t linesLeft_ = 0;  // framing lines before the next chunk's data
    std::uint64_t chunkLeft_ = 0;
    bool inStatusLine_ = true;
    std::string statusLine_;
};

// Reads from stream until a final answer (bounds on time are the stream's own). Interim answers
// are skipped; a HEAD answer has no body, nor a 2xx answer to a CONNECT; a body over BodyLimit
// fails. Bytes read past the answer stay in buffer.
template <typename TStream>
boost::asio::awaitable<boost::system::error_code> ReadResponse(TStream& stream, boost::beast::flat_buffer& buffer,
                                                               bool head, TResponse& response, bool connect = false) {
    namespace asio = boost::asio;
    for (;;) {
        TResponseReader answer(head, connect);
        for (;;) {
            const boost::system::error_code taken = answer.Take(buffer);
            if (!taken) break;
            if (taken != boost::beast::http::error::need_more) co_return taken;
            const auto [error, received] = co_await stream.async_read_some(
                buffer.prepare(boost::beast::read_size(buffer, ReadChunk)), asio::as_tuple(asio::use_awaitable));
            buffer.commit(received);
            if (error == asio::error::eof) {
                const boost::system::error_code ended = answer.End();
                if (ended) co_return ended;
                break;
            }
            if (error) co_return error;
        }
        if (IsInterim(answer.Status())) continue;
        response = answer.Response();
        co_return boost::system::error_code();
    }
}

}  // namespace velmora
