// Reading the final answer to one request from any Asio stream (a socket, a TLS stream, or
// bytes fed by a test or fuzzer).
#pragma once

#include "net/failure_message.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct TResponse {
    unsigned status = 0;
    std::string statusLine;                  // as received, without its line end
    std::optional<std::string> contentType;
    std::vector<std::string> setCookies;
    bool keepAlive = false;                  // the connection may carry the next request
    std::string body;
};

// The response taken out of a parsed final answer.
TResponse ToResponse(const boost::beast::http::response_parser<boost::beast::http::string_body>& parser);

// True for the interim answers that a final one follows (1xx, but 101 switches protocols).
bool IsInterim(unsigned status);

// Reads from stream until a final answer, running io until each read completes (bounds on time
// are the stream's own). Interim answers are skipped; a HEAD answer has no body; a body over
// kBodyLimit fails. Bytes read past the answer stay in buffer.
template <typename TStream>
boost::system::error_code ReadResponse(boost::asio::io_context& io, TStream& stream,
                                       boost::beast::flat_buffer& buffer, bool head, TResponse& response) {
    namespace http = boost::beast::http;
    for (;;) {
        http::response_parser<http::string_body> parser;
        parser.body_limit(kBodyLimit);
        // A HEAD answer announces the GET's body length but carries none.
        if (head) parser.skip(true);
        boost::system::error_code error = boost::asio::error::operation_aborted;
        bool done = false;
        http::async_read(stream, buffer, parser, [&](boost::system::error_code result, std::size_t) {
            error = result;
            done = true;
        });
        io.restart();
        while (!done && io.run_one()) {
        }
        if (error) return error;
        if (IsInterim(parser.get().result_int())) continue;
        response = ToResponse(parser);
        return {};
    }
}

}  // namespace velmora
