#include "http/url.h"

#include "failure_of.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(ParseUrl, TakesHostPortAndTargetAsWritten) {
    struct TCase {
        std::string text;
        bool secure;
        std::string host;
        std::uint16_t port;
        std::string hostField;
        std::string path;
        std::string target;
    };
    const TCase cases[] = {
        {"http://example.com/v.xml", false, "example.com", 80, "example.com", "/v.xml", "/v.xml"},
        {"HTTP://Example.com", false, "Example.com", 80, "Example.com", "/", "/"},
        {"http://example.com:8080/a/b?x=1&y=%20z", false, "example.com", 8080, "example.com:8080", "/a/b",
         "/a/b?x=1&y=%20z"},
        {"http://example.com:80/a", false, "example.com", 80, "example.com", "/a", "/a"},
        {"http://example.com:/a", false, "example.com", 80, "example.com", "/a", "/a"},
        {"http://example.com:0080/a", false, "example.com", 80, "example.com", "/a", "/a"},
        {"http://example.com:000000000000000000008080/a", false, "example.com", 8080, "example.com:8080", "/a", "/a"},
        {"http://example.com:65535/a", false, "example.com", 65535, "example.com:65535", "/a", "/a"},
        {"http://example.com/a b/\xC3\xA8", false, "example.com", 80, "example.com", "/a b/\xC3\xA8", "/a b/\xC3\xA8"},
        {"http://example.com\\dir\\file.xml?q=a\\b", false, "example.com", 80, "example.com", "/dir/file.xml",
         "/dir/file.xml?q=a\\b"},
        {"http://example.com/a#frag?x", false, "example.com", 80, "example.com", "/a", "/a"},
        {"http://example.com?x=1#f", false, "example.com", 80, "example.com", "/", "/?x=1"},
        {"http://user:secret@example.com/a", false, "example.com", 80, "example.com", "/a", "/a"},
        {"http://[::1]:8080/a", false, "::1", 8080, "[::1]:8080", "/a", "/a"},
        {"http://[::1]/a", false, "::1", 80, "[::1]", "/a", "/a"},
        {"HttpS://example.com/a", true, "example.com", 443, "example.com", "/a", "/a"},
        {"https://example.com:8443/a", true, "example.com", 8443, "example.com:8443", "/a", "/a"},
        {"https://example.com:80/a", true, "example.com", 80, "example.com:80", "/a", "/a"},
        // Another scheme with a port is spoken to as plain HTTP.
        {"ftp://example.com:2121/a", false, "example.com", 2121, "example.com:2121", "/a", "/a"},
    };
    for (const auto& c : cases) {
        const TUrl url = ParseUrl(c.text);
        EXPECT_EQ(url.secure, c.secure) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
        EXPECT_EQ(url.hostField, c.hostField) << c.text;
        EXPECT_EQ(url.path, c.path) << c.text;
        EXPECT_EQ(url.target, c.target) << c.text;
    }
}

TEST(ParseUrl, FailsWithExactMessages) {
    struct TCase {
        std::string text;
        std::string message;
    };
    const TCase cases[] = {
        {"", "Unknown Protocol"},
        {"example.com/v.xml", "Unknown Protocol"},
        {"http:/example.com/v.xml", "Unknown Protocol"},
        {"://example.com/", "Unknown Protocol"},
        {"ftp://example.com/a", "Unknown Protocol"},
        {"ftp://example.com:/a", "Unknown Protocol"},
        {"http://example.com:http/a", "Invalid port \"http\" in address"},
        {"http://example.com:65536/a", "Invalid port \"65536\" in address"},
        {"http://example.com:0/a", "Invalid port \"0\" in address"},
        {"http://example.com:-1/a", "Invalid port \"-1\" in address"},
        {"http://example.com:+80/a", "Invalid port \"+80\" in address"},
        {"http://example.com: 80/a", "Invalid port \" 80\" in address"},
        {"http://example.com:80 /a", "Invalid port \"80 \" in address"},
        {"http://example.com:99999999999999999999/a", "Invalid port \"99999999999999999999\" in address"},
        {"http://example.com/a\r\nX-Injected: 1", "The address contains a control character"},
        {"http://example.com/a\r\n", "The address contains a control character"},
        {std::string("http://example.com/a\0b", 22), "The address contains a control character"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::FailureOf([&] { ParseUrl(c.text); }), c.message) << c.text;
    }
}

}  // namespace
}  // namespace velmora
