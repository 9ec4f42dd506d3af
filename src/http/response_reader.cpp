// GCC 12 with the sanitizers takes the empty optional of Beast's parser for an uninitialised one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "http/response_reader.h"

#include "http/body_limit.h"

#include <boost/asio/buffer.hpp>

#include <algorithm>

namespace velmora {

namespace http = boost::beast::http;
using TErrorCode = boost::system::error_code;

namespace {

// "HTTP/1.1 200": a status line that ends after its code.
constexpr std::size_t StatusLineWithoutReason = 12;

}  // namespace

bool IsInterim(unsigned status) {
    return status >= 100 && status < 200 && status != 101;
}

TResponseReader::TResponseReader(bool head, bool connect) : connect_(connect) {
    parser_.body_limit(BodyLimit);
    // The bound applies to the bytes received; the lines the parser sees may hold twice as many.
    parser_.header_limit(static_cast<std::uint32_t>(3 * HeaderLimit));
    // A HEAD answer announces the GET's body length but carries none.
    if (head) parser_.skip(true);
    parser_.on_chunk_header(chunkSize_);
}

void TResponseReader::Start(EPart part, std::size_t linesLeft) {
    part_ = part;
    partBytes_ = 0;
    linesLeft_ = linesLeft;
}

// Turns received bytes into framing lines up to the end of one line, the bytes at hand, or the
// bound; true when a line ended.
bool TResponseReader::TakeLine(boost::beast::flat_buffer& buffer) {
    const char* bytes = static_cast<const char*>(buffer.data().data());
    std::size_t taken = 0;
    bool ended = false;
    while (!ended && taken < buffer.size() && partBytes_ < HeaderLimit) {
        const char c = bytes[taken++];
        ++partBytes_;
        if (heldCr_) {
            heldCr_ = false;
            if (c == '\n') {
                EndLine();
                ended = true;
                continue;
            }
            // A CR alone is no line end: the parser refuses it.
            lines_ += '\r';
            ++lineLength_;
        }
        if (c == '\r') {
            heldCr_ = true;
        } else if (c == '\n') {
            EndLine();
            ended = true;
        } else {
            lines_ += c;
            ++lineLength_;
        }
    }
    buffer.consume(taken);
    return ended;
}

void TResponseReader::EndLine() {
    if (inStatusLine_) {
        // The parser has taken nothing of an unfinished status line, so it is the end of lines_.
        statusLine_.assign(lines_, lines_.size() - lineLength_, lineLength_);
        if (lineLength_ == StatusLineWithoutReason) lines_ += ' ';
        inStatusLine_ = false;
    }
    lines_ += "\r\n";
    lastLineLength_ = lineLength_;
    lineLength_ = 0;
}

// Gives the parser the lines taken so far; it keeps what it cannot judge yet.
TErrorCode TResponseReader::Put() {
    if (lines_.empty()) return http::error::need_more;
    TErrorCode error;
    lines_.erase(0, parser_.put(boost::asio::buffer(lines_), error));
    return error;
}

TErrorCode TResponseReader::Take(boost::beast::flat_buffer& buffer) {
    for (;;) {
        TErrorCode error;
        switch (part_) {
            case apHeader: {
                // All the lines at hand at once, so that the parser judges them as soon as it can.
                bool emptyLine = false;
                while (!emptyLine && TakeLine(buffer)) emptyLine = lastLineLength_ == 0;
                error = Put();
                if (error && error != http::error::need_more) return error;
                if (!parser_.is_header_done()) {
                    if (partBytes_ >= HeaderLimit) return http::error::header_limit;
                    if (emptyLine && buffer.size() > 0) continue;
                    return http::error::need_more;
                }
                if (parser_.is_done()) return {};
                // Whatever a tunnel's answer says of a body, the bytes after it are the tunnel's.
                if (connect_ && Status() / 100 == 2) return {};
                if (parser_.chunked()) {
                    Start(apChunkLines, 1);
                } else {
                    Start(apBody);
                }
                break;
            }
            case apBody: {
                if (buffer.size() == 0) return http::error::need_more;
                buffer.consume(parser_.put(buffer.data(), error));
                if (error && error != http::error::need_more) return error;
                if (parser_.is_done()) return {};
                return http::error::need_more;
            }
            case apChunkData: {
                const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(chunkLeft_, buffer.size()));
                if (size == 0) return http::error::need_more;
                const std::size_t used = parser_.put(boost::asio::buffer(buffer.data().data(), size), error);
                buffer.consume(used);
                chunkLeft_ -= used;
                if (error && error != http::error::need_more) return error;
                if (chunkLeft_ > 0) return http::error::need_more;
                // The empty line that ends the data, then the next chunk's size line.
                Start(apChunkLines, 2);
                break;
            }
            case apChunkLines: {
                while (linesLeft_ > 0 && TakeLine(buffer)) --linesLeft_;
                announced_.reset();
                error = Put();
                if (error && error != http::error::need_more) return error;
                if (announced_) {
                    chunkLeft_ = *announced_;
                    Start(apChunkData);
                } else if (linesLeft_ == 0) {
                    // The parser waits for more after a whole size line only when it was the last chunk's.
                    Start(apTrailer);
                } else {
                    if (partBytes_ >= HeaderLimit) return http::error::bad_chunk;
                    return http::error::need_more;
                }
                break;
            }
            case apTrailer: {
                bool emptyLine = false;
                while (!emptyLine && TakeLine(buffer)) emptyLine = lastLineLength_ == 0;
                error = Put();
                if (error && error != http::error::need_more) return error;
                if (parser_.is_done()) return {};
                if (partBytes_ >= HeaderLimit) return http::error::header_limit;
                return http::error::need_more;
            }
        }
    }
}

TErrorCode TResponseReader::End() {
    if (!parser_.got_some()) return http::error::end_of_stream;
    TErrorCode error;
    parser_.put_eof(error);
    return error;
}

TResponse TResponseReader::Response() const {
    const auto& message = parser_.get();
    TResponse response;
    response.status = message.result_int();
    response.statusLine = statusLine_;
    if (const auto type = message.find(http::field::content_type); type != message.end()) {
        response.contentType = std::string(type->value());
    }
    const auto [cookiesBegin, cookiesEnd] = message.equal_range(http::field::set_cookie);
    for (auto field = cookiesBegin; field != cookiesEnd; ++field) response.setCookies.emplace_back(field->value());
    const auto [challengesBegin, challengesEnd] = message.equal_range(http::field::proxy_authenticate);
    for (auto field = challengesBegin; field != challengesEnd; ++field) {
        response.proxyAuthenticate.emplace_back(field->value());
    }
    response.keepAlive = parser_.keep_alive();
    response.body = message.body();
    return response;
}

}  // namespace velmora
