// The user's Internet settings as the Wine prefix holds them, read through winhttp.dll, and its
// resolver running a configuration script served on loopback. Each case writes the prefix's
// settings, so the suite runs alone.
#include "http/winhttp_proxy_settings.h"

#include "internet_settings_win.h"
#include "loopback_server.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

std::string ScriptResponse(const std::string& script) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
           std::to_string(script.size()) + "\r\n\r\n" + script;
}

TEST(WinHttpProxySettings, ReadsTheManualProxyAndItsBypassList) {
    const test::TScopedInternetSettings written({false, "", "http=web:8080;https=secure:8443", "<local>;*.corp"});
    const TWinHttpProxySettings system;
    EXPECT_FALSE(system.Settings().autoDetect);
    EXPECT_EQ(system.Settings().scriptAddress, "");
    EXPECT_EQ(system.Settings().proxy, "http=web:8080;https=secure:8443");
    EXPECT_EQ(system.Settings().bypass, "<local>;*.corp");
}

// scripts/wine-ctest turns detection off in the prefix it makes: no WPAD look-up leaves the machine.
TEST(WinHttpProxySettings, ThePrefixOfTheTestsDetectsNothing) {
    const TWinHttpProxySettings system;
    EXPECT_FALSE(system.Settings().autoDetect);
    EXPECT_EQ(system.Settings().scriptAddress, "");
    EXPECT_EQ(system.Settings().proxy, "");
}

TEST(WinHttpProxySettings, ReadsDirectWithDetectionOff) {
    const test::TScopedInternetSettings written({});
    const TWinHttpProxySettings system;
    EXPECT_FALSE(system.Settings().autoDetect);
    EXPECT_EQ(system.Settings().proxy, "");
    EXPECT_EQ(system.Settings().scriptAddress, "");
}

TEST(WinHttpProxySettings, AsksTheConfigurationScriptForEachAddress) {
    test::TLoopbackServer scriptServer;
    scriptServer.AnswerAll(
        ScriptResponse("function FindProxyForURL(url, host) {\n"
                       "  if (dnsDomainIs(host, \".direct.example\")) return \"DIRECT\";\n"
                       "  return \"PROXY 127.0.0.1:3128; DIRECT\";\n"
                       "}\n"));
    const test::TScopedInternetSettings written({false, scriptServer.Url("/proxy.pac"), "manual:80", ""});
    TWinHttpProxySettings system;
    EXPECT_EQ(system.Settings().scriptAddress, scriptServer.Url("/proxy.pac"));
    EXPECT_EQ(system.AskScript("http://updates.example.com/v.xml"), "127.0.0.1:3128");
    EXPECT_EQ(system.AskScript("https://updates.direct.example/v.xml"), "");
    EXPECT_EQ(RoutesFromInternetSettings(system.Settings(), ParseUrl("http://updates.example.com/v.xml"),
                                         [&](const std::string& address) { return system.AskScript(address); })
                  .front()
                  ->Port,
              3128);
}

TEST(WinHttpProxySettings, AnswersNothingWhenTheScriptCannotBeHad) {
    std::string unreachable;
    {
        const test::TLoopbackServer gone;
        unreachable = gone.Url("/proxy.pac");
    }
    const test::TScopedInternetSettings written({false, unreachable, "", ""});
    TWinHttpProxySettings system;
    EXPECT_EQ(system.AskScript("http://updates.example.com/v.xml"), std::nullopt);

    test::TLoopbackServer broken;
    broken.AnswerAll(ScriptResponse("function FindProxyForURL(url, host) { return undefinedThing(); }"));
    const test::TScopedInternetSettings rewritten({false, broken.Url("/proxy.pac"), "", ""});
    TWinHttpProxySettings again;
    EXPECT_EQ(again.AskScript("http://updates.example.com/v.xml"), std::nullopt);
}

}  // namespace
}  // namespace velmora
