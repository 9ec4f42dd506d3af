#include "http/internet_proxy_settings.h"
#include "http/proxy_bypass_list.h"
#include "http/proxy_server_list.h"

#include "failure_of.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// The routes as "direct" and "host:port" words, for exact comparison.
std::vector<std::string> Words(const std::vector<std::optional<TProxy>>& routes) {
    std::vector<std::string> words;
    for (const auto& route : routes) {
        words.push_back(route ? route->Host + ":" + std::to_string(route->Port) : "direct");
    }
    return words;
}

std::vector<std::string> Words(const std::optional<std::vector<TProxy>>& proxies) {
    if (!proxies) return {"unusable"};
    std::vector<std::optional<TProxy>> routes(proxies->begin(), proxies->end());
    return Words(routes);
}

TEST(ProxyServersFor, TakesTheEntriesForTheScheme) {
    struct TCase {
        std::string list;
        std::string scheme;
        std::vector<std::string> proxies;
    };
    const TCase cases[] = {
        {"proxy.corp:3128", "http", {"proxy.corp:3128"}},
        {"proxy.corp:3128", "https", {"proxy.corp:3128"}},
        {"proxy.corp", "http", {"proxy.corp:80"}},
        {"http://proxy.corp:8080", "https", {"proxy.corp:8080"}},
        {"http=web:80;https=secure:8443;ftp=files:21", "http", {"web:80"}},
        {"http=web:80;https=secure:8443;ftp=files:21", "https", {"secure:8443"}},
        {"HTTPS=secure:8443", "https", {"secure:8443"}},
        {"https=secure:8443", "http", {}},
        {"socks=s:1080", "https", {}},
        {"ftp=files:port", "http", {}},
        {"", "http", {}},
        {"a:1;b:2 c:3\t;; d:4", "http", {"a:1", "b:2", "c:3", "d:4"}},
        {"[fd00::1]:3128", "http", {"fd00::1:3128"}},
        {"[fd00::1]", "http", {"fd00::1:80"}},
        {"10.0.0.1:65535", "http", {"10.0.0.1:65535"}},
        {"proxy:00080", "http", {"proxy:80"}},
        {"proxy:000080", "http", {"unusable"}},
        {"proxy:99999", "http", {"unusable"}},
        {"proxy:+8080", "http", {"unusable"}},
        {"proxy:-1", "http", {"unusable"}},
        {"proxy:0", "http", {"unusable"}},
        {"proxy:65536", "http", {"unusable"}},
        {"proxy:80x", "http", {"unusable"}},
        {"proxy:", "http", {"unusable"}},
        {":3128", "http", {"unusable"}},
        {"https://proxy:443", "http", {"unusable"}},
        {"socks5://proxy:1080", "https", {"unusable"}},
        {"user:secret@proxy:80", "http", {"unusable"}},
        {"[fd00::1", "http", {"unusable"}},
        {"[proxy]:80", "http", {"unusable"}},
        {"[fd00::1]x", "http", {"unusable"}},
        {"http=good:80;http=bad:port", "http", {"unusable"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(ProxyServersFor(c.list, c.scheme)), c.proxies) << c.list;
}

TEST(ProxyServersFor, ShowsNoPasswordInAList) {
    EXPECT_EQ(ProxyListWithoutPasswords("http=user:secret@web:80; https=http://u:p:q@secure:1"),
              "http=user:***@web:80; https=http://u:***@secure:1");
    EXPECT_EQ(ProxyListWithoutPasswords("user@web:80;web:80"), "user@web:80;web:80");
}

TEST(BypassListMatches, MatchesAsTheSystemDoes) {
    struct TCase {
        std::string list;
        std::string host;
        bool bypassed;
    };
    const TCase cases[] = {
        {"<local>", "intranet", true},
        {"<LOCAL>", "intranet", true},
        {"<local>", "updates.example.com", false},
        {"<local>", "fd00::1", false},
        {"*.corp.example", "updates.corp.example", true},
        {"*.corp.example", "UPDATES.Corp.Example", true},
        {"*.corp.example", "corp.example", false},
        {"*.corp.example", "badcorp.example", false},
        {"updates.example.com", "updates.example.com", true},
        {"updates.example.com", "a.updates.example.com", false},
        {"10.*", "10.1.2.3", true},
        {"10.*", "110.1.2.3", false},
        {"*", "anything.example", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbYcd", false},
        {"[fd00::1]", "fd00::1", true},
        {"one.example;two.example other.example", "other.example", true},
        {"one.example;two.example other.example", "three.example", false},
        {"", "updates.example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(BypassListMatches(c.list, c.host), c.bypassed) << c.list << " " << c.host;
}

TEST(IsLoopbackHost, KnowsTheMachineItself) {
    for (const char* host : {"localhost", "LocalHost", "app.localhost", "127.0.0.1", "127.8.9.10", "::1",
                             "0:0:0:0:0:0:0:1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"localhost.example", "128.0.0.1", "::2", "::ffff:10.0.0.1", "example.com"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

// The script's answers and the addresses it was asked about.
struct TScript {
    std::optional<std::string> answer;
    std::vector<std::string> asked;
    TProxyScript Ask() {
        return [this](const std::string& address) {
            asked.push_back(address);
            return answer;
        };
    }
};

TEST(RoutesFromInternetSettings, TakesTheScriptThenTheManualProxyThenDirect) {
    struct TCase {
        std::string name;
        TInternetProxySettings settings;
        std::optional<std::string> answer;
        std::string url;
        std::vector<std::string> routes;
    };
    const TInternetProxySettings script{false, "http://wpad/proxy.pac", "manual:8080", "*.corp"};
    const TInternetProxySettings detect{true, "", "", ""};
    const TCase cases[] = {
        {"nothing set", {}, "a:1", "http://updates.example.com/v.xml", {"direct"}},
        {"manual", {false, "", "manual:8080", ""}, "a:1", "https://updates.example.com/v.xml", {"manual:8080"}},
        {"manual, no pair for https",
         {false, "", "http=web:80", ""},
         "a:1",
         "https://updates.example.com/",
         {"direct"}},
        {"manual, bypassed",
         {false, "", "manual:8080", "*.example.com"},
         "a:1",
         "http://updates.example.com/",
         {"direct"}},
        {"script", script, "a:1;b:2", "http://updates.example.com/", {"a:1", "b:2"}},
        {"script says direct", script, "", "http://updates.example.com/", {"direct"}},
        {"script fails", script, std::nullopt, "http://updates.example.com/", {"manual:8080"}},
        {"script fails, bypassed", script, std::nullopt, "http://x.corp/", {"direct"}},
        {"script answers nonsense", script, "a:b:c", "http://updates.example.com/", {"manual:8080"}},
        {"script bypass list not applied", script, "a:1", "http://x.corp/", {"a:1"}},
        {"detection fails, nothing else", detect, std::nullopt, "http://updates.example.com/", {"direct"}},
        {"loopback", script, "a:1", "http://127.0.0.1:8080/", {"direct"}},
        {"loopback name", {false, "", "manual:8080", ""}, "a:1", "http://localhost/", {"direct"}},
        {"loopback v6", {false, "", "manual:8080", ""}, "a:1", "http://[::1]:81/", {"direct"}},
    };
    for (const auto& c : cases) {
        TScript asked{c.answer, {}};
        EXPECT_EQ(Words(RoutesFromInternetSettings(c.settings, ParseUrl(c.url), asked.Ask())), c.routes) << c.name;
    }
}

TEST(RoutesFromInternetSettings, AsksTheScriptForTheWholeAddressOnlyWhenOneIsSet) {
    TScript asked{"a:1", {}};
    RoutesFromInternetSettings({false, "", "manual:8080", ""}, ParseUrl("http://updates.example.com/v.xml"),
                               asked.Ask());
    EXPECT_TRUE(asked.asked.empty());
    RoutesFromInternetSettings({true, "", "", ""}, ParseUrl("HTTPS://Updates.example.com:8443/a/v.xml?x=1#top"),
                               asked.Ask());
    EXPECT_EQ(asked.asked, std::vector<std::string>{"https://Updates.example.com:8443/a/v.xml?x=1"});
}

TEST(RoutesFromInternetSettings, RefusesAManualProxyItCannotUse) {
    TScript asked{std::nullopt, {}};
    const auto routes = [&](const std::string& proxy) {
        return [&asked, proxy] {
            RoutesFromInternetSettings({false, "http://wpad/p.pac", proxy, ""}, ParseUrl("http://updates.example.com/"),
                                       asked.Ask());
        };
    };
    EXPECT_EQ(test::FailureOf(routes("proxy:99999")),
              "The proxy setting ProxyServer is not a proxy address Velmora can use: proxy:99999");
    EXPECT_EQ(test::FailureOf(routes("http=me:secret@proxy:80;https=x:1")),
              "The proxy setting ProxyServer is not a proxy address Velmora can use: http=me:***@proxy:80;https=x:1");
}

}  // namespace
}  // namespace velmora
