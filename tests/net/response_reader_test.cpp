/*
 * Feeds canned HTTP answers to the response reader and checks what comes out: the parsed fields on
 * success, the user's message on failure. Most tests go through ReadCannedResponse, which takes
 * the bytes, a read size and optionally whether the request was a HEAD, and yields an error
 * together with a response. The buffer test instead calls ReadResponse directly on a test stream,
 * since it needs two reads that share one buffer.
 */
#include "net/response_reader.h"

#include "canned_response.h"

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
        // Expected byte for byte, so the blank after an empty reason, and tabs or double blanks
        // within one, have to survive parsing.
        std::string statusLine;
        std::string body;
        // False where the answer says close, where HTTP/1.0 doesn't ask for keep-alive, and where
        // only the end of the connection marks the end of the body.
        bool keepAlive;
    };
    const TCase cases[] = {
        {"Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 200, "HTTP/1.1 200 OK",
         "hello", true},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n",
         false, 200, "HTTP/1.1 200 OK", "hello world", true},
        {"close", "HTTP/1.1 200 Fine\r\nContent-Type: text/plain\r\n\r\nuntil the end", false, 200,
         "HTTP/1.1 200 Fine", "until the end", false},
        {"Connection: close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok", false, 200,
         "HTTP/1.1 200 OK", "ok", false},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false, 200, "HTTP/1.0 200 OK", "ok", false},
        {"HTTP/1.0 keep-alive", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok", false,
         200, "HTTP/1.0 200 OK", "ok", true},
        {"100 then 200", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, 200,
         "HTTP/1.1 200 OK", "ok", true},
        {"102 and 103 then 200",
         "HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
         "HTTP/1.1 204 No Content\r\n\r\n",
         false, 204, "HTTP/1.1 204 No Content", "", true},
        {"101 is final", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n", false, 101,
         "HTTP/1.1 101 Switching Protocols", "", true},
        {"HEAD has no body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", true, 200, "HTTP/1.1 200 OK", "", true},
        {"404", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnot", false, 404, "HTTP/1.1 404 Not Found",
         "not", true},
        {"empty reason", "HTTP/1.1 500 \r\nContent-Length: 0\r\n\r\n", false, 500, "HTTP/1.1 500 ", "", true},
        {"odd reason", "HTTP/1.1 299 All\tgood  here \r\nContent-Length: 0\r\n\r\n", false, 299,
         "HTTP/1.1 299 All\tgood  here ", "", true},
        {"odd code", "HTTP/1.1 099 Low\r\nContent-Length: 0\r\n\r\n", false, 99, "HTTP/1.1 099 Low", "", true},
    };
    for (const auto& c : cases) {
        // Every read size from one byte up to the whole answer puts the boundaries between reads
        // in different places. The 43 bytes of the first case are read 43 times over, so line
        // ends, chunk sizes and bodies all get split somewhere.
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
    // The two cookie fields differ in case and have another field between them: names must match
    // whatever their case, and values must keep their order and attributes. A read size of 4096
    // exceeds the answer's length, so splitting plays no part here.
    const TRead read = ReadCannedResponse(
        "HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/\r\nContent-Type: text/xml; charset=utf-8\r\n"
        "Set-Cookie: b=2\r\nContent-Length: 0\r\n\r\n",
        4096);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.response.contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(read.response.setCookies, (std::vector<std::string>{"a=1; Path=/", "b=2"}));

    // Without a Content-Type field the value is unset.
    const TRead bare = ReadCannedResponse("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 4096);
    EXPECT_FALSE(bare.response.contentType);
}

// An answer to HEAD may declare a length but carries no body. If the reader took four bytes for
// one, it would swallow the "HTTP" that starts the second answer.
TEST(ReadResponse, LeavesTheNextAnswerInTheBuffer) {
    boost::asio::io_context io;
    boost::beast::test::stream stream(io,
                                      "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n"
                                      "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nbody");
    // Ends the stream after the canned bytes, so a reader that asks for more gets an end of file
    // instead of waiting.
    stream.close_remote();
    // Shared by both calls: bytes of the second answer that the first read takes in stay here, and
    // a fresh buffer would lose them.
    boost::beast::flat_buffer buffer;
    TResponse head;
    ASSERT_FALSE(ReadResponse(io, stream, buffer, true, head));
    TResponse get;
    ASSERT_FALSE(ReadResponse(io, stream, buffer, false, get));
    EXPECT_EQ(get.body, "body");
}

TEST(ReadResponse, FailsWithTheUsersMessage) {
    const std::string overLimit = std::to_string(kBodyLimit + 1);
    std::string chunkedOverLimit = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each chunk is 0x10000 = 65536 bytes. Because the loop includes sent == kBodyLimit, it adds
    // 17 chunks, 1114112 bytes against a bound of 1048576; 16 would only reach the bound. No
    // closing chunk follows, as the reader must fail before it needs one.
    for (std::size_t sent = 0; sent <= kBodyLimit; sent += 65536) chunkedOverLimit += "10000\r\n" + std::string(65536, 'x') + "\r\n";
    struct TCase {
        const char* label;
        std::string bytes;
        std::string message;
    };
    // The oversized Content-Length case sends no body at all, so the refusal has to come from the
    // header alone; waiting for the body would give the closed-connection message instead.
    const TCase cases[] = {
        {"nothing", "", "Connection Closed Gracefully."},
        {"cut in the header", "HTTP/1.1 200 OK\r\nContent-Len", "Connection Closed Gracefully."},
        {"cut in the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", "Connection Closed Gracefully."},
        {"cut in a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
         "Connection Closed Gracefully."},
        {"Content-Length over the bound", "HTTP/1.1 200 OK\r\nContent-Length: " + overLimit + "\r\n\r\n",
         "Response body exceeds 1048576 bytes"},
        {"chunks over the bound", chunkedOverLimit, "Response body exceeds 1048576 bytes"},
        {"close-framed over the bound", "HTTP/1.1 200 OK\r\n\r\n" + std::string(kBodyLimit + 1, 'x'),
         "Response body exceeds 1048576 bytes"},
        {"not HTTP", "hello\r\n\r\n", "Invalid HTTP response: bad version"},
        {"no reason separator", "HTTP/1.1 200\r\n\r\n", "Invalid HTTP response: bad status"},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n", "Invalid HTTP response: bad Content-Length"},
    };
    for (const auto& c : cases) {
        const TRead read = ReadCannedResponse(c.bytes, 65536);
        EXPECT_EQ(FailureMessage(read.error), c.message) << c.label;
    }
}

// The bound is inclusive: 1048576 bytes pass here, while one more with the same framing fails in
// the test above.
TEST(ReadResponse, TakesABodyOfExactlyTheBound) {
    const TRead read = ReadCannedResponse("HTTP/1.1 200 OK\r\n\r\n" + std::string(kBodyLimit, 'x'), 65536);
    ASSERT_FALSE(read.error) << read.error.message();
    EXPECT_EQ(read.response.body.size(), kBodyLimit);
}

}  // namespace
}  // namespace velmora
