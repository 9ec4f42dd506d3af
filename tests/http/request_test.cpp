#include "http/request.h"

#include <boost/beast/http/write.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace velmora {
namespace {

const std::string FixedLines =
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
    "Accept-Encoding: identity\r\n"
    "User-Agent: Mozilla/5.0\r\n";

std::string Bytes(boost::beast::http::verb method, const std::string& url, const std::string& cookieLine = "") {
    std::ostringstream bytes;
    bytes << MakeRequest(method, ParseUrl(url), cookieLine);
    return bytes.str();
}

TEST(MakeRequest, WritesExactlyTheRequestLineAndTheFixedHeaderLines) {
    using boost::beast::http::verb;
    struct TCase {
        verb method;
        std::string url;
        std::string cookieLine;
        std::string expected;
    };
    const TCase cases[] = {
        {verb::head, "http://updates.example.com/app/v.xml", "",
         "HEAD /app/v.xml HTTP/1.1\r\nHost: updates.example.com\r\n" + FixedLines + "\r\n"},
        {verb::get, "http://updates.example.com", "",
         "GET / HTTP/1.1\r\nHost: updates.example.com\r\n" + FixedLines + "\r\n"},
        {verb::get, "http://updates.example.com:8080/v.xml?a=1#top", "",
         "GET /v.xml?a=1 HTTP/1.1\r\nHost: updates.example.com:8080\r\n" + FixedLines + "\r\n"},
        {verb::get, "https://updates.example.com/v.xml", "",
         "GET /v.xml HTTP/1.1\r\nHost: updates.example.com\r\n" + FixedLines + "\r\n"},
        {verb::get, "https://updates.example.com:80/v.xml", "",
         "GET /v.xml HTTP/1.1\r\nHost: updates.example.com:80\r\n" + FixedLines + "\r\n"},
        {verb::get, "http://updates.example.com/v.xml", "a=1; b=2",
         "GET /v.xml HTTP/1.1\r\nHost: updates.example.com\r\n" + FixedLines + "Cookie: a=1; b=2\r\n\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Bytes(c.method, c.url, c.cookieLine), c.expected) << c.url;
}

}  // namespace
}  // namespace velmora
