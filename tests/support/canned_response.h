// Canned bytes as a server's answer, through an in-memory stream into the response reader: for
// the reader's tests and its fuzz target, which must feed it the same way.
#pragma once

#include <boost/beast/_experimental/test/stream.hpp>

#include <cstddef>
#include <string_view>

#include "http/response_reader.h"
#include "http/run_to_completion.h"

namespace velmora::test {

struct TCannedRead {
    boost::system::error_code error;
    TResponse response;
};

// Reads one answer from bytes, delivered readSize bytes at a time, then the end of the stream as
// when the server closes the connection.
inline TCannedRead ReadCannedResponse(std::string_view bytes, std::size_t readSize, bool head = false) {
    boost::asio::io_context io;
    boost::beast::test::stream stream(io, bytes);
    stream.read_size(readSize);
    stream.close_remote();
    boost::beast::flat_buffer buffer;
    TCannedRead read;
    read.error = RunToCompletion(io, ReadResponse(stream, buffer, head, read.response));
    return read;
}

}  // namespace velmora::test
