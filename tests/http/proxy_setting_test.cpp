#include "http/no_proxy_list.h"
#include "http/proxy_address.h"

#include "failure_of.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using test::FailureOf;

TEST(ProxyAddress, ReadsCurlsForms) {
    struct TCase {
        std::string value;
        TProxy proxy;
    };
    const TCase cases[] = {
        {"proxy.corp:3128", {"proxy.corp", 3128, "", ""}},
        {"http://proxy.corp:3128", {"proxy.corp", 3128, "", ""}},
        {"HTTP://proxy.corp:8080/", {"proxy.corp", 8080, "", ""}},
        {"proxy.corp", {"proxy.corp", 1080, "", ""}},
        {"http://10.1.2.3", {"10.1.2.3", 1080, "", ""}},
        {"[::1]:3128", {"::1", 3128, "", ""}},
        {"http://[fd00::5]", {"fd00::5", 1080, "", ""}},
        {"bob:pw@proxy.corp:3128", {"proxy.corp", 3128, "bob", "pw"}},
        {"http://b%6Fb:s3cr%3At%40@[::1]:3128", {"::1", 3128, "bob", "s3cr:t@"}},
        {"http://bob@proxy.corp:3128", {"proxy.corp", 3128, "bob", ""}},
        {"http://p@ss:w@rd@proxy.corp:1", {"proxy.corp", 1, "p@ss", "w@rd"}},
        {"proxy.corp:65535", {"proxy.corp", 65535, "", ""}},
        {"proxy.corp:003128", {"proxy.corp", 3128, "", ""}},
        {"proxy.corp:000000000000000000003128", {"proxy.corp", 3128, "", ""}},
    };
    for (const auto& c : cases) {
        const TProxy proxy = ParseProxyAddress("http_proxy", c.value);
        EXPECT_EQ(proxy.Host, c.proxy.Host) << c.value;
        EXPECT_EQ(proxy.Port, c.proxy.Port) << c.value;
        EXPECT_EQ(proxy.User, c.proxy.User) << c.value;
        EXPECT_EQ(proxy.Password, c.proxy.Password) << c.value;
    }
}

TEST(ProxyAddress, RefusesOtherSchemesAndMalformedValuesWithoutShowingThePassword) {
    struct TCase {
        std::string value;
        std::string shown;
    };
    const TCase cases[] = {
        {"socks5://proxy.corp:1080", "socks5://proxy.corp:1080"},
        {"https://bob:hunter2@proxy.corp:443", "https://bob:***@proxy.corp:443"},
        {"socks5h://bob:p%40ss@proxy.corp", "socks5h://bob:***@proxy.corp"},
        {"://proxy.corp:3128", "://proxy.corp:3128"},
        {"proxy.corp:", "proxy.corp:"},
        {"proxy.corp:0", "proxy.corp:0"},
        {"proxy.corp:65536", "proxy.corp:65536"},
        {"proxy.corp:31x8", "proxy.corp:31x8"},
        {"proxy.corp:+3128", "proxy.corp:+3128"},
        {"proxy.corp:-1", "proxy.corp:-1"},
        {"proxy.corp: 3128", "proxy.corp: 3128"},
        {"proxy.corp:99999999999999999999", "proxy.corp:99999999999999999999"},
        {"bob:hunter2@:3128", "bob:***@:3128"},
        {"::1:3128", "::1:3128"},
        {"[::1:3128", "[::1:3128"},
        {"[not-v6]:3128", "[not-v6]:3128"},
        {"[::1]3128", "[::1]3128"},
        {"proxy corp:3128", "proxy corp:3128"},
        {"bob:hunter%2@proxy.corp", "bob:***@proxy.corp"},
        {"bob%0D%0A:pw@proxy.corp", "bob%0D%0A:***@proxy.corp"},
        {"proxy.corp:3128\r\nX: 1", "proxy.corp:3128\r\nX: 1"},
        {"http://bob:pa/ss@proxy.corp", "http://bob:***@proxy.corp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf([&] { ParseProxyAddress("https_proxy", c.value); }),
                  "The proxy setting https_proxy is not a proxy address Velmora can use: " + c.shown)
            << c.value;
    }
}

TEST(ProxyAddress, NamesTheProxyAsMessagesDo) {
    EXPECT_EQ(ProxyHostPort({"proxy.corp", 3128, "bob", "pw"}), "proxy.corp:3128");
    EXPECT_EQ(ProxyHostPort({"fd00::5", 8080, "", ""}), "[fd00::5]:8080");
}

TEST(NoProxyList, MatchesAsCurlDoes) {
    struct TCase {
        std::string list;
        std::string host;
        bool matches;
    };
    const TCase cases[] = {
        {"*", "updates.example.com", true},
        {" * ", "10.0.0.1", true},
        {"example.com", "updates.example.com", true},
        {".example.com", "updates.example.com", true},
        {".example.com", "example.com", true},
        {"example.com", "EXAMPLE.com", true},
        {"Example.COM.", "updates.example.com.", true},
        {"example.com", "badexample.com", false},
        {"updates.example.com", "example.com", false},
        {"other.org, example.com ,x", "example.com", true},
        {"other.org,,\texample.com\t", "a.example.com", true},
        {"example.com:8080", "example.com", true},
        {"localhost,*", "example.com", false},
        {"10.0.0.1", "10.0.0.1", true},
        {"10.0.0.1", "10.0.0.2", false},
        {"10.0.0.0/8", "10.200.3.4", true},
        {"10.0.0.0/8", "11.0.0.1", false},
        {"192.168.1.0/24:3128", "192.168.1.77", true},
        {"0.0.0.0/0", "8.8.8.8", true},
        {"10.0.0.0/33", "10.0.0.1", false},
        {"10.0.0.0/8", "fd00::1", false},
        {"fd00::/8", "fd12:3456::1", true},
        {"fd00::/8", "fe80::1", false},
        {"[fd00::]/8", "fd12::1", true},
        {"::1", "::1", true},
        {"[::1]", "::1", true},
        {"[::1]:8080", "::1", true},
        {"0:0:0:0:0:0:0:1", "::1", true},
        {"127.0.0.1", "localhost", false},
        {"10.0.0.0/8", "10.example.com", false},
        {"", "example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoProxyListMatches(c.list, c.host), c.matches) << "\"" << c.list << "\" for " << c.host;
    }
}

}  // namespace
}  // namespace velmora
