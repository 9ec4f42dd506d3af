#include "http/response_reader.h"

#include "canned_response.h"
#include "http/body_limit.h"
#include "http/run_to_completion.h"

#include <boost/beast/_experimental/test/stream.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using TRead = test::TCannedRead;
using test::ReadCannedResponse;

TEST(ReadResponse, ReadsEachFramingSplitAnywhere) {
    struct TCase {
        const char* label;
        std::string bytes;
        bool head;
        unsigned status;
        std::string statusLine;
        std::string body;
        bool keepAlive;
    };
    const TCase cases[] = {
        {"Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 200, "HTTP/1.1 200 OK", "hello",
         true},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n",
         false, 200, "HTTP/1.1 200 OK", "hello world", true},
        {"close", "HTTP/1.1 200 Fine\r\nContent-Type: text/plain\r\n\r\nuntil the end", false, 200, "HTTP/1.1 200 Fine",
         "until the end", false},
        {"Connection: close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok", false, 200,
         "HTTP/1.1 200 OK", "ok", false},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false, 200, "HTTP/1.0 200 OK", "ok", false},
        {"HTTP/1.0 keep-alive", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok", false, 200,
         "HTTP/1.0 200 OK", "ok", true},
        {"100 then 200", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, 200,
         "HTTP/1.1 200 OK", "ok", true},
        {"102 and 103 then 200",
         "HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
         "HTTP/1.1 204 No Content\r\n\r\n",
         false, 204, "HTTP/1.1 204 No Content", "", true},
        {"101 is final", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n", false, 101,
         "HTTP/1.1 101 Switching Protocols", "", true},
        {"HEAD has no body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", true, 200, "HTTP/1.1 200 OK", "", true},
        {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnot", false, 404, "HTTP/1.1 404 Not Found", "not",
         true},
        {"empty reason", "HTTP/1.1 500 \r\nContent-Length: 0\r\n\r\n", false, 500, "HTTP/1.1 500 ", "", true},
        {"odd reason", "HTTP/1.1 299 All\tgood  here \r\nContent-Length: 0\r\n\r\n", false, 299,
         "HTTP/1.1 299 All\tgood  here ", "", true},
        {"odd code", "HTTP/1.1 099 Low\r\nContent-Length: 0\r\n\r\n", false, 99, "HTTP/1.1 099 Low", "", true},
        // Framing lines may end in a bare LF and the status line after its code; the body is as sent.
        {"no blank after the code", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", false, 200, "HTTP/1.1 200", "ok",
         true},
        {"bare LF, no reason", "HTTP/1.1 404\nContent-Length: 0\n\n", false, 404, "HTTP/1.1 404", "", true},
        {"bare LF, Content-Length counts the body as sent", "HTTP/1.1 200 OK\nContent-Length: 7\n\nab\ncd\r\n", false,
         200, "HTTP/1.1 200 OK", "ab\ncd\r\n", true},
        {"mixed line ends", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\nContent-Length: 3\r\n\n\n\r\n", false, 200,
         "HTTP/1.1 200 OK", "\n\r\n", true},
        {"bare LF, chunked",
         "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n5\nab\ncd\n3;x=1\r\n\n\r\n\n0\nX-Sum: 1\n\n", false, 200,
         "HTTP/1.1 200 OK", "ab\ncd\n\r\n", true},
        {"bare LF, until close", "HTTP/1.1 200 OK\n\nline\n\nmore\n", false, 200, "HTTP/1.1 200 OK", "line\n\nmore\n",
         false},
        {"bare LF, interim", "HTTP/1.1 100\n\nHTTP/1.1 200\nContent-Length: 2\n\nok", false, 200, "HTTP/1.1 200", "ok",
         true},
        {"bare LF, HEAD", "HTTP/1.1 200 OK\nContent-Length: 5\n\n", true, 200, "HTTP/1.1 200 OK", "", true},
    };
    for (const auto& c : cases) {
        for (std::size_t readSize = 1; readSize <= c.bytes.size(); ++readSize) {
            const TRead read = ReadCannedResponse(c.bytes, readSize, c.head);
            ASSERT_FALSE(read.error) << c.label << " in reads of " << readSize << ": " << read.error.message();
            EXPECT_EQ(read.response.status, c.status) << c.label;
            EXPECT_EQ(read.response.statusLine, c.statusLine) << c.label;
            EXPECT_EQ(read.response.body, c.body) << c.label;
            EXPECT_EQ(read.response.keepAlive, c.keepAlive) << c.label;
        }
    }
}

TEST(ReadResponse, KeepsTheHeaderFieldsTheClientUses) {
    const TRead read = ReadCannedResponse(
        "HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/\r\nContent-Type: text/xml; charset=utf-8\r\n"
        "Set-Cookie: b=2\r\nContent-Length: 0\r\n\r\n",
        4096);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.response.contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(read.response.setCookies, (std::vector<std::string>{"a=1; Path=/", "b=2"}));

    const TRead bare = ReadCannedResponse("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 4096);
    EXPECT_FALSE(bare.response.contentType);
}

TEST(ReadResponse, LeavesTheNextAnswerInTheBuffer) {
    boost::asio::io_context io;
    boost::beast::test::stream stream(io,
                                      "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n"
                                      "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody");
    stream.close_remote();
    boost::beast::flat_buffer buffer;
    TResponse head;
    ASSERT_FALSE(RunToCompletion(io, ReadResponse(stream, buffer, true, head)));
    TResponse get;
    ASSERT_FALSE(RunToCompletion(io, ReadResponse(stream, buffer, false, get)));
    EXPECT_EQ(get.body, "body");
}

TEST(ReadResponse, FailsWithTheUsersMessage) {
    const std::string overLimit = std::to_string(BodyLimit + 1);
    std::string chunkedOverLimit = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent <= BodyLimit; sent += 65536)
        chunkedOverLimit += "10000\r\n" + std::string(65536, 'x') + "\r\n";
    const auto repeated = [](const std::string& piece, int count) {
        std::string pieces;
        for (int i = 0; i < count; ++i) pieces += piece;
        return pieces;
    };
    struct TCase {
        const char* label;
        std::string bytes;
        std::string message;
    };
    const TCase cases[] = {
        {"nothing", "", "Connection Closed Gracefully."},
        {"cut in the header", "HTTP/1.1 200 OK\r\nContent-Len", "Connection Closed Gracefully."},
        {"cut in the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", "Connection Closed Gracefully."},
        {"cut in a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
         "Connection Closed Gracefully."},
        {"Content-Length over the bound", "HTTP/1.1 200 OK\r\nContent-Length: " + overLimit + "\r\n\r\n",
         "Response body exceeds 1048576 bytes"},
        {"chunks over the bound", chunkedOverLimit, "Response body exceeds 1048576 bytes"},
        {"close-framed over the bound", "HTTP/1.1 200 OK\r\n\r\n" + std::string(BodyLimit + 1, 'x'),
         "Response body exceeds 1048576 bytes"},
        {"not HTTP", "hello\r\n\r\n", "Invalid HTTP response: bad version"},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n", "Invalid HTTP response: bad Content-Length"},
        // What leniency leaves refused.
        {"body shorter than its length with bare LFs", "HTTP/1.1 200 OK\nContent-Length: 6\n\nab\ncd",
         "Connection Closed Gracefully."},
        {"a CR alone", "HTTP/1.1 200 OK\rContent-Length: 0\r\n\r\n", "Invalid HTTP response: bad line ending"},
        {"a code of two digits", "HTTP/1.1 20\n\n", "Invalid HTTP response: bad status"},
        {"a code of four digits", "HTTP/1.1 2000\n\n", "Invalid HTTP response: bad status"},
        {"not HTTP with bare LFs", "hello there\n\n", "Invalid HTTP response: bad version"},
        {"HTTP/0.9 with bare LFs", "HTTP/0.9 200 OK\n\n", "Invalid HTTP response: bad version"},
        {"two lengths with bare LFs", "HTTP/1.1 200 OK\nContent-Length: 3\nContent-Length: 4\n\nabcd",
         "Invalid HTTP response: multiple Content-Length"},
        {"bad chunk size with bare LFs", "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\nzz\nab\n0\n\n",
         "Invalid HTTP response: bad chunk"},
        {"chunk data longer than its size with bare LFs",
         "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n2\nabc\n0\n\n", "Invalid HTTP response: bad chunk"},
        {"header over the bound with bare LFs", "HTTP/1.1 200 OK\n" + repeated("X-Pad: y\n", 1000) + "\n",
         "Invalid HTTP response: header limit exceeded"},
        {"chunk line over the bound",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;" + std::string(HeaderLimit, 'x'),
         "Invalid HTTP response: bad chunk"},
        {"trailer over the bound",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + repeated("X-Pad: y\r\n", 1000),
         "Invalid HTTP response: header limit exceeded"},
    };
    for (const auto& c : cases) {
        const TRead read = ReadCannedResponse(c.bytes, 65536);
        EXPECT_EQ(FailureMessage(read.error), c.message) << c.label;
    }
}

TEST(ReadResponse, TakesABodyOfExactlyTheBound) {
    const TRead read = ReadCannedResponse("HTTP/1.1 200 OK\r\n\r\n" + std::string(BodyLimit, 'x'), 65536);
    ASSERT_FALSE(read.error) << read.error.message();
    EXPECT_EQ(read.response.body.size(), BodyLimit);
}

}  // namespace
}  // namespace velmora
