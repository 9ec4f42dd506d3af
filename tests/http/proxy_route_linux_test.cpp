#include "http/proxy_route.h"

#include "failure_of.h"
#include "proxy_variables.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace velmora {
namespace {

using test::FailureOf;
using test::TProxyVariables;

// "direct", or the one proxy's "HOST:PORT".
std::string WayOutFor(const std::string& address) {
    const auto routes = ProxyRoutesFor(ParseUrl(address));
    if (routes.size() != 1) return "(" + std::to_string(routes.size()) + " routes)";
    return routes.front() ? ProxyHostPort(*routes.front()) : "direct";
}

TEST(ProxyRouteLinux, ReadsTheVariablesInCurlsOrder) {
    struct TCase {
        std::map<std::string, std::string> variables;
        std::string http;   // for http://updates.example.com/v.xml
        std::string https;  // for https://updates.example.com/v.xml
    };
    const TCase cases[] = {
        {{}, "direct", "direct"},
        {{{"http_proxy", "h:1"}}, "h:1", "direct"},
        // A web server sets HTTP_PROXY for a CGI program from a request's header.
        {{{"HTTP_PROXY", "h:1"}}, "direct", "direct"},
        {{{"https_proxy", "s:2"}, {"HTTPS_PROXY", "S:3"}}, "direct", "s:2"},
        {{{"HTTPS_PROXY", "S:3"}}, "direct", "S:3"},
        {{{"all_proxy", "a:4"}, {"ALL_PROXY", "A:5"}}, "a:4", "a:4"},
        {{{"ALL_PROXY", "A:5"}}, "A:5", "A:5"},
        {{{"http_proxy", "h:1"}, {"https_proxy", "s:2"}, {"all_proxy", "a:4"}}, "h:1", "s:2"},
        {{{"http_proxy", ""}, {"https_proxy", ""}, {"all_proxy", "a:4"}}, "a:4", "a:4"},
        {{{"http_proxy", "h:1"}, {"no_proxy", "example.com"}}, "direct", "direct"},
        {{{"https_proxy", "s:2"}, {"no_proxy", "other.org"}, {"NO_PROXY", "example.com"}}, "direct", "s:2"},
        {{{"https_proxy", "s:2"}, {"NO_PROXY", "*"}}, "direct", "direct"},
        {{{"all_proxy", "a:4"}, {"no_proxy", ""}, {"NO_PROXY", "updates.example.com"}}, "direct", "direct"},
    };
    for (const auto& c : cases) {
        TProxyVariables variables(c.variables);
        EXPECT_EQ(WayOutFor("http://updates.example.com/v.xml"), c.http) << testing::PrintToString(c.variables);
        EXPECT_EQ(WayOutFor("https://updates.example.com/v.xml"), c.https) << testing::PrintToString(c.variables);
    }
}

TEST(ProxyRouteLinux, NamesTheSettingThatCannotBeUsed) {
    TProxyVariables variables({{"https_proxy", "socks5://bob:hunter2@proxy.corp:1080"}, {"http_proxy", "[::1"}});
    EXPECT_EQ(FailureOf([] { ProxyRoutesFor(ParseUrl("https://updates.example.com/v.xml")); }),
              "The proxy setting https_proxy is not a proxy address Velmora can use: socks5://bob:***@proxy.corp:1080");
    EXPECT_EQ(FailureOf([] { ProxyRoutesFor(ParseUrl("http://updates.example.com/v.xml")); }),
              "The proxy setting http_proxy is not a proxy address Velmora can use: [::1");
}

TEST(ProxyRouteLinux, KeepsTheCredentials) {
    TProxyVariables variables(
        std::map<std::string, std::string>{{"http_proxy", "http://bob:s3cr%3At%40@proxy.corp:3128"}});
    const auto routes = ProxyRoutesFor(ParseUrl("http://updates.example.com/v.xml"));
    ASSERT_EQ(routes.size(), 1u);
    ASSERT_TRUE(routes.front());
    EXPECT_EQ(routes.front()->User, "bob");
    EXPECT_EQ(routes.front()->Password, "s3cr:t@");
}

}  // namespace
}  // namespace velmora
